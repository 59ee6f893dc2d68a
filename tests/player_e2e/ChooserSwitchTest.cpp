// The road of one channel switch through the channel chooser, from the click on the bar's
// channel button to the new channel's first picture on the root window: a cancelled chooser, a
// pictorial channel picked from the thumbnail list, and a shared album picked on the web page
// inside the chooser.

// The fixture first: cpp-httplib's names clash with Xlib's macros unless it comes before them.
#include "PlayerFixture.h"

#include "ChooserWindow.h"
#include "NoticePicture.h"

#include "files/IniFile.h"
#include "files/TempFolder.h"
#include "net/NetConfig.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

namespace palvina::e2e {
namespace {

constexpr int kPictures = 3;
// Starting the web engine and loading the page take a while on a busy machine.
constexpr std::chrono::seconds kSharePageTimeout{90};

bool Contains(const std::vector<std::string>& list, const std::string& item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

std::string Joined(const std::vector<std::string>& list)
{
    std::string text;
    for (const std::string& item : list) {
        text += " " + item;
    }
    return text.empty() ? " (none)" : text;
}

class ChooserTest : public PlayerTestBase {
protected:
    void SetUp() override { setUpSession(false); }

    // Where the pointer rests between clicks: on the other program's window, left of the
    // chooser. Not the bare desktop, so that the play timer does not step when the chooser closes.
    int restX() const { return otherPlace_->x + 10; }
    int restY() const { return otherPlace_->y + otherPlace_->height / 2; }

    // Plays pictorial channel 0 (resumed at start) with the user's wallpaper saved, a long play
    // interval and no quick-start window; returns once its first picture is the wallpaper and the
    // catalogue with its thumbnails has arrived.
    void startPlayingChannel0()
    {
        const std::string own = folder_->scratch("own.bmp");
        setUserWallpaper(own);
        channel0_ = ServeDemoContent(*site_, mirror_.get(), folder_->scratch("content/"), 0, kPictures);
        playing_ = expectedPlayOrder(channel0_)[0];
        startPlayer({{"PlayTime", "600000"}, {"ClassId", "0"}, {"ItemIndex", "0"}, {"PlayModeRandom", "0"},
                     {"IsShow", "1"}, {"IsHint", "0"}, {"IsRun", "0"}, {"isIns", "1"}, {"IsWall", "1"},
                     {"Wallpaper", own}, {"TileWallpaper", "1"}, {"WallpaperStyle", "0"}});
        const auto bar = waitForBar();
        ASSERT_TRUE(bar.has_value()) << "no bar window titled " << kBarCaption;
        bar_ = *bar;
        ASSERT_TRUE(waitForWallpaper(playing_, kStartTimeout)) << "channel 0 does not play: "
                                                               << describeWallpaper({playing_});
        // The catalogue refresh writes the day once the catalogue and its thumbnails are in.
        ASSERT_TRUE(test::WaitUntil([&] { return !folder_->setting("Date").empty(); }, kStartTimeout))
            << "the catalogue refresh did not finish";
    }

    // Clicks the bar's channel button; the chooser once it is on screen, with the pointer resting
    // beside it.
    std::optional<ChooserWindow> openChooser()
    {
        clickOnBar(bar_, kChannelButton);
        auto chooser = ChooserWindow::waitFor(x_, player_->pid(), kStepTimeout);
        if (chooser) {
            const auto place = chooser->place();
            EXPECT_TRUE(place && place->width == kChooserWidth && place->height == kChooserHeight)
                << "the chooser is " << (place ? place->width : 0) << " x " << (place ? place->height : 0);
            EXPECT_TRUE(place && place->x > restX()) << "the chooser covers the pointer's resting place";
            x_.movePointer(restX(), restY());
        }
        return chooser;
    }

    bool clickInChooser(const ChooserWindow& chooser, const ScreenRect& rect)
    {
        return chooser.click(rect, restX(), restY());
    }

    // Waits until every pictorial channel's thumbnail shows in the list; their places.
    std::vector<ScreenRect> waitForThumbnails(const ChooserWindow& chooser)
    {
        std::vector<ScreenRect> places;
        const bool filled = test::WaitUntil(
            [&] {
                places.clear();
                for (int n = 0; n < kDemoPictorialChannels; ++n) {
                    const auto place = chooser.findThumbnail(kChooserPictorialList, DemoThumbnailColour(n));
                    if (!place) {
                        return false;
                    }
                    places.push_back(*place);
                }
                return true;
            },
            kStepTimeout, std::chrono::milliseconds(100));
        EXPECT_TRUE(filled) << "only " << places.size() << " of " << kDemoPictorialChannels
                            << " thumbnails show in the pictorial list";
        return filled ? places : std::vector<ScreenRect>{};
    }

    // Waits until one of the player's notice windows, fully out, shows exactly `text`.
    bool waitForNotice(const std::string& text, std::string& problem)
    {
        const SkinPixels expected = RenderSlideNotice(text);
        if (expected.pixels.empty()) {
            problem = "the expected notice could not be drawn";
            return false;
        }
        int notices = 0;
        std::size_t fewestWrong = expected.pixels.size();
        const bool shown = test::WaitUntil(
            [&] {
                const auto windows = x_.findWindows(kNoticeCaption, player_->pid());
                notices = std::max(notices, static_cast<int>(windows.size()));
                for (Window window : windows) {
                    const auto place = x_.placeOf(window);
                    if (!place || place->width != expected.width || place->height != expected.height) {
                        continue;
                    }
                    const auto pixels = x_.screenPixels(*place);
                    if (pixels.size() != expected.pixels.size()) {
                        continue;
                    }
                    std::size_t wrong = 0;
                    for (std::size_t i = 0; i < pixels.size(); ++i) {
                        wrong += pixels[i] != expected.pixels[i] ? 1 : 0;
                    }
                    fewestWrong = std::min(fewestWrong, wrong);
                    if (wrong == 0) {
                        return true;
                    }
                }
                return false;
            },
            kStepTimeout, std::chrono::milliseconds(100));
        if (!shown) {
            problem = "at most " + std::to_string(notices) + " notice windows were up; the closest differs from "
                      "the expected notice in " + std::to_string(fewestWrong) + " pixels";
        }
        return shown;
    }

    bool waitForRequests(const ContentServer& server, const std::vector<std::string>& paths,
                         std::chrono::milliseconds timeout)
    {
        return test::WaitUntil(
            [&] {
                const auto requests = server.requests();
                return std::all_of(paths.begin(), paths.end(),
                                   [&](const std::string& path) { return Contains(requests, path); });
            },
            timeout);
    }

    DemoChannel channel0_;
    std::vector<std::uint32_t> playing_;
    Window bar_ = 0;
};

TEST_F(ChooserTest, CancelKeepsTheChannelAndAPictorialChannelPickedFromTheListBecomesTheWallpaper)
{
    ASSERT_NO_FATAL_FAILURE(startPlayingChannel0());
    const DemoChannel channel1 = ServeDemoChannel(*site_, mirror_.get(), folder_->scratch("content1/"), 1, kPictures);
    const auto order1 = expectedPlayOrder(channel1);
    const std::string folder0 = folder_->file("Images/Illustrated/0/");
    ASSERT_EQ(folder_->setting("PlayPath"), folder0);

    // "取消": the chooser closes and nothing changes.
    {
        const std::string settingsBefore = test::ReadBytes(folder_->file("config.ini"));
        const auto chooser = openChooser();
        ASSERT_TRUE(chooser.has_value()) << "no chooser window titled " << kChooserCaption;
        ASSERT_FALSE(waitForThumbnails(*chooser).empty());
        ASSERT_TRUE(clickInChooser(*chooser, kChooserCancelButton));
        ASSERT_TRUE(chooser->waitUntilGone(kStepTimeout)) << "取消 did not close the chooser";
        EXPECT_TRUE(wallpaperStays(playing_, std::chrono::milliseconds(1500))) << describeWallpaper({playing_});
        EXPECT_EQ(test::ReadBytes(folder_->file("config.ini")), settingsBefore) << "取消 changed the settings";
        EXPECT_FALSE(Contains(site_->requests(), "/PalvinaDown/Images/Illustrated/1/config.dll"));
    }

    // The second entry, then "播放".
    const auto chooser = openChooser();
    ASSERT_TRUE(chooser.has_value()) << "no chooser window titled " << kChooserCaption;
    const auto thumbnails = waitForThumbnails(*chooser);
    ASSERT_EQ(thumbnails.size(), static_cast<std::size_t>(kDemoPictorialChannels));
    // Catalogue order: the first entry before the second, left to right or top to bottom.
    EXPECT_TRUE(thumbnails[0].y < thumbnails[1].y || thumbnails[0].x < thumbnails[1].x);
    ASSERT_TRUE(clickInChooser(*chooser, thumbnails[1]));
    ASSERT_TRUE(clickInChooser(*chooser, kChooserPlayButton));
    ASSERT_TRUE(chooser->waitUntilGone(kStepTimeout)) << "播放 did not close the chooser (a warning box instead?)";

    EXPECT_TRUE(test::WaitUntil([&] { return folder_->setting("ItemIndex") == "1"; }, kStepTimeout))
        << "App/ItemIndex is \"" << folder_->setting("ItemIndex") << "\"";
    EXPECT_EQ(folder_->setting("ClassId"), "0");
    EXPECT_EQ(folder_->setting("PlayPath"), folder_->file("Images/Illustrated/1/"));

    std::string problem;
    EXPECT_TRUE(waitForNotice("频道切换到：    \r\n“网络画报->测试画报1”\r\n正在下载……请稍等", problem)) << problem;

    std::vector<std::string> channel1Paths = {"/PalvinaDown/Images/Illustrated/1/config.dll"};
    for (const std::string& picture : channel1.pictures) {
        channel1Paths.push_back("/PalvinaDown/Images/Illustrated/1/" + std::filesystem::path(picture).filename().string());
    }
    EXPECT_TRUE(waitForRequests(*site_, channel1Paths, kStepTimeout))
        << "the site was asked for:" << Joined(site_->requests());

    EXPECT_TRUE(waitForWallpaper(order1[0], kStepTimeout)) << describeWallpaper(order1);
}

TEST_F(ChooserTest, SharedAlbumPickedOnTheWebPageIsFetchedFromItsOwnAddressesAndBecomesTheWallpaper)
{
    // The demo tree's shared albums, on the site where their addresses point.
    const std::string demo = folder_->scratch("demo/");
    ASSERT_NO_THROW(MakeDemoTree(demo, SiteUrl()));
    const std::string pageFile = demo + "share/index.html";
    ASSERT_TRUE(std::filesystem::exists(pageFile)) << "palvina-make-demo wrote no share/index.html";
    site_->serveFolder("/PalvinaDown/Share/", demo + "PalvinaDown/Share/");

    // The shared-albums page on port 8080 of the site's host, with one addition of this test:
    // once loaded, it follows the link of the second album as a user's click would.
    const std::string address = SiteUrl() + "PalvinaDown/Share/1/config.dll";
    const std::string page = test::ReadBytes(pageFile);
    ASSERT_NE(page.find(address), std::string::npos) << "the page does not offer " << address;
    ASSERT_EQ(SiteUrl().rfind("http://127.0.0.1:", 0), 0u) << "the site is not on this machine: " << SiteUrl();
    // The page's port is fixed: another server on it (a demo page served by hand) must go first.
    std::unique_ptr<ContentServer> sharePageServer;
    ASSERT_NO_THROW(sharePageServer = std::make_unique<ContentServer>("http://127.0.0.1:8080/"))
        << "the shared-albums page must be served on 127.0.0.1:8080";
    ContentServer& sharePage = *sharePageServer;
    sharePage.serveFolder("/", demo + "share/");
    sharePage.serve("/",
                    page + "\n<script>window.addEventListener('load', function () {"
                           " document.getElementById('share1').click(); });</script>\n",
                    "text/html; charset=utf-8");

    const std::string albumFolder = demo + "PalvinaDown/Share/1/";
    const std::string albumList = albumFolder + "config.dll";
    const std::string webSite = ReadIniValue("PlayList", "WebSite", albumList);
    ASSERT_EQ(webSite, SiteUrl() + "PalvinaDown/Share/1/");
    std::vector<std::string> albumPictures;
    std::vector<std::string> albumPaths = {"/PalvinaDown/Share/1/config.dll"};
    const int count = std::stoi(ReadIniValue("PlayList", "Count", albumList));
    for (int entry = 0; entry < count; ++entry) {
        albumPictures.push_back(ReadIniValue("PlayList", "F" + std::to_string(entry) + "_Img", albumList));
        albumPaths.push_back("/PalvinaDown/Share/1/" + albumPictures.back());
    }
    ASSERT_GE(albumPictures.size(), 2u);
    const auto firstPicture = ScreenPixelsOf(
        ExpectedWallpaper(3, albumFolder + albumPictures[0], x_.width(), x_.height(), folder_->scratch("")),
        x_.width(), x_.height());

    ASSERT_NO_FATAL_FAILURE(startPlayingChannel0());
    const auto chooser = openChooser();
    ASSERT_TRUE(chooser.has_value()) << "no chooser window titled " << kChooserCaption;
    ASSERT_TRUE(clickInChooser(*chooser, kChooserSharedAlbumsButton));
    ASSERT_TRUE(chooser->waitUntilGone(kSharePageTimeout))
        << "the chooser did not close with the album; the page server was asked for:"
        << Joined(sharePage.requests());
    EXPECT_TRUE(Contains(sharePage.requests(), "/")) << "the page server was asked for:" << Joined(sharePage.requests());

    EXPECT_TRUE(test::WaitUntil([&] { return folder_->setting("ClassId") == "3"; }, kStepTimeout))
        << "App/ClassId is \"" << folder_->setting("ClassId") << "\"";
    EXPECT_EQ(folder_->setting("ShareConUrl"), address);
    const std::string item = folder_->setting("ItemIndex");
    ASSERT_TRUE(!item.empty() && item.size() <= 3 && item.find_first_not_of("0123456789") == std::string::npos
                && (item == "0" || item[0] != '0'))
        << "App/ItemIndex is \"" << item << "\", not a number 0-999";
    EXPECT_EQ(folder_->setting("PlayPath"), folder_->file("Images/Share/" + item + "/"));

    std::string problem;
    EXPECT_TRUE(waitForNotice("频道切换到：“共享相册”，正在下载……请稍等", problem)) << problem;

    // The page itself shows each album's first picture: the player's own download is told by the
    // play list's request and by the copies in the album's folder.
    EXPECT_TRUE(waitForRequests(*site_, albumPaths, kStepTimeout)) << "the site was asked for:"
                                                                  << Joined(site_->requests());
    for (const std::string& picture : albumPictures) {
        const std::string copy = folder_->file("Images/Share/" + item + "/" + picture);
        EXPECT_TRUE(test::WaitUntil([&] { return test::ReadBytes(copy) == test::ReadBytes(albumFolder + picture); },
                                    kStepTimeout))
            << copy << " is not the album's picture";
    }
    EXPECT_TRUE(waitForWallpaper(firstPicture, kStepTimeout)) << describeWallpaper({firstPicture});
}

} // namespace
} // namespace palvina::e2e
