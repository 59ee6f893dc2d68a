// The road of an own album from the user's pictures to the root window: the album list of the
// chooser opens the album builder, the pictures of the user's pictures folder are added, the
// look is chosen on the second page and saved, and the album, started from the list, becomes
// the wallpaper, composed as the saved play list says.

// The fixture first: cpp-httplib's names clash with Xlib's macros unless it comes before them.
#include "PlayerFixture.h"

#include "AlbumBuilderPictures.h"
#include "AlbumBuilderWindow.h"
#include "ChooserWindow.h"

#include "compose/BmpFile.h"
#include "compose/ComposeContext.h"
#include "compose/Composers.h"
#include "files/ColorText.h"
#include "files/IniFile.h"

#include <algorithm>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace palvina::e2e {
namespace {

// The user's pictures, in two formats and three shapes (the portrait one is scaled by height in
// the thumbnails).
constexpr UserPicture kPictures[] = {
    {"lake.png", 400, 300, 0x3070D0}, {"forest.jpg", 360, 480, 0x40A040}, {"dunes.jpg", 500, 280, 0xE09030}};
// The album pictures they become.
const std::set<std::string> kAlbumPictures = {"lake.jpg", "forest.jpg", "dunes.jpg"};

// Frame pictures, each of its own colour.
struct FramePicture {
    const char* name;
    std::uint32_t rgb;
};
constexpr FramePicture kFrames[] = {{"plum.jpg", 0xA040C0}, {"sand.jpg", 0xC0B060}};

// Thumbnails of the pictures hold thousands of pixels of their colour; the frame preview
// (64 x 64) is mostly the frame's centre.
constexpr int kThumbnailPixels = 1500;
constexpr int kPreviewPixels = 2048;

// Places in the chooser window's coordinates: the page button "我的桌面" in the title band; on
// the albums page (at (16, 95)) the link "添加图片集" of the group box at (1, 48), and the rows of
// the album list at (8, 20) of the group box, below its 19-pixel header, 18 pixels apart.
constexpr ScreenRect kChooserAlbumsButton{204, 35, 89, 57};
constexpr ScreenRect kLinkAddAlbum{kChooserPageX + 1 + 16, kChooserPageY + 48 + 321, 56, 14};
constexpr ScreenRect AlbumRow(int row)
{
    return ScreenRect{kChooserPageX + 1 + 8 + 20, kChooserPageY + 48 + 20 + 20 + 18 * row, 260, 16};
}

void EmptyFolder(const std::string& folder)
{
    fs::create_directories(folder);
    for (const auto& entry : fs::directory_iterator(folder)) {
        fs::remove_all(entry.path());
    }
}

std::vector<std::string> SubFolders(const std::string& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.is_directory()) {
            names.push_back(entry.path().filename().string());
        }
    }
    return names;
}

std::set<std::string> FilesWithExtension(const std::string& folder, const std::string& extension)
{
    std::set<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file() && entry.path().extension() == extension) {
            names.insert(entry.path().filename().string());
        }
    }
    return names;
}

class AlbumBuilderTest : public PlayerTestBase {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(setUpSession(false));
        // The user's pictures folder: the builder's folder tree starts there ($HOME/Pictures,
        // HOME being the scratch folder for the player).
        const std::string pictures = folder_->scratch("Pictures/");
        fs::create_directories(pictures);
        for (const UserPicture& picture : kPictures) {
            ASSERT_NO_THROW(WriteUserPicture(picture, pictures)) << picture.name;
        }
        // One mask only, so that the random choice of the masked composition has one outcome;
        // the frames of this test instead of the delivered ones.
        EmptyFolder(folder_->file("Images/Mask/"));
        WriteMask(folder_->file("Images/Mask/oval.jpg"));
        EmptyFolder(folder_->file("Images/Iframe/"));
        for (const FramePicture& frame : kFrames) {
            WriteFramePicture(folder_->file("Images/Iframe/") + frame.name, frame.rgb);
        }
    }

    // Where the pointer rests between clicks: on the other program's window, left of the
    // chooser and the builder.
    int restX() const { return otherPlace_->x + 10; }
    int restY() const { return otherPlace_->y + otherPlace_->height / 2; }

    // Starts the player on the own albums (class 2) with no album yet, the user's wallpaper
    // saved and a long play interval: an album started from the chooser then shows at once.
    void startPlayerOnOwnAlbums()
    {
        const std::string own = folder_->scratch("own.bmp");
        setUserWallpaper(own);
        ServeDemoContent(*site_, mirror_.get(), folder_->scratch("content/"), 0, 1);
        startPlayer({{"PlayTime", "600000"}, {"ClassId", "2"}, {"ItemIndex", "0"}, {"PlayModeRandom", "0"},
                     {"IsShow", "1"}, {"IsHint", "0"}, {"IsRun", "0"}, {"isIns", "1"}, {"IsWall", "1"},
                     {"Wallpaper", own}, {"TileWallpaper", "1"}, {"WallpaperStyle", "0"}});
        const auto bar = waitForBar();
        ASSERT_TRUE(bar.has_value()) << "no bar window titled " << kBarCaption;
        bar_ = *bar;
    }

    // Opens the chooser from the bar's channel button and shows its albums page.
    void openAlbumPage(std::optional<ChooserWindow>& chooser)
    {
        clickOnBar(bar_, kChannelButton);
        if (const auto found = ChooserWindow::waitFor(x_, player_->pid(), kStepTimeout)) {
            chooser.emplace(*found);
        }
        ASSERT_TRUE(chooser.has_value()) << "no chooser window titled " << kChooserCaption;
        ASSERT_TRUE(chooser->click(kChooserAlbumsButton, restX(), restY()));
    }

    // "添加图片集" on the album page: the builder once it is on screen, and the album's folder
    // that the chooser made for it.
    void openBuilder(const ChooserWindow& chooser, std::optional<AlbumBuilderWindow>& builder,
                     std::string& albumFolder)
    {
        const std::string albums = folder_->file("Images/MyPhoto/");
        const std::vector<std::string> before = SubFolders(albums);
        ASSERT_TRUE(chooser.click(kLinkAddAlbum, restX(), restY()));
        if (const auto found = AlbumBuilderWindow::waitFor(x_, player_->pid(), kStepTimeout)) {
            builder.emplace(*found);
        }
        ASSERT_TRUE(builder.has_value()) << "添加图片集 did not open a window titled " << kBuilderCaption;
        std::vector<std::string> added;
        for (const std::string& name : SubFolders(albums)) {
            if (std::find(before.begin(), before.end(), name) == before.end()) {
                added.push_back(name);
            }
        }
        ASSERT_EQ(added.size(), 1u) << "the chooser made no single new album folder";
        albumName_ = added.front();
        albumFolder = albums + albumName_ + "/";
    }

    // Whether every user picture's thumbnail shows in a view of the pictures page.
    bool allPicturesShow(const AlbumBuilderWindow& builder, const ScreenRect& view, std::string& missing) const
    {
        missing.clear();
        for (const UserPicture& picture : kPictures) {
            if (builder.pixelsNear(view, picture.rgb) < kThumbnailPixels) {
                missing += std::string(" ") + picture.name;
            }
        }
        return missing.empty();
    }

    // The pictures page: "添加全部图片" once the source view shows the user's pictures; returns when
    // the album folder holds their JPEG copies and the picked view shows them.
    void addAllPictures(const AlbumBuilderWindow& builder, const std::string& albumFolder)
    {
        std::string missing;
        ASSERT_TRUE(test::WaitUntil([&] { return allPicturesShow(builder, builder::kSourceView, missing); },
                                    kStepTimeout))
            << "the source view does not show the pictures folder; missing:" << missing;
        ASSERT_TRUE(builder.clickOnPage(builder::kAddAll, restX(), restY()));
        EXPECT_TRUE(test::WaitUntil([&] { return FilesWithExtension(albumFolder, ".jpg") == kAlbumPictures; },
                                    kStepTimeout))
            << "the album folder " << albumFolder << " does not hold the converted pictures";
        ASSERT_TRUE(test::WaitUntil([&] { return allPicturesShow(builder, builder::kPickedView, missing); },
                                    kStepTimeout))
            << "the picked view does not show the added pictures; missing:" << missing;
    }

    // "保存" on the options page: the builder closes.
    void save(const AlbumBuilderWindow& builder)
    {
        ASSERT_TRUE(builder.clickOnPage(builder::kSave, restX(), restY()));
        ASSERT_TRUE(builder.waitUntilGone(kStepTimeout)) << "保存 did not close the builder";
    }

    // Selects the album's row in the refreshed list and presses "播放": the chooser closes
    // and the settings name the album.
    void playAlbum(const ChooserWindow& chooser, int row, const std::string& albumFolder)
    {
        ASSERT_TRUE(chooser.click(AlbumRow(row), restX(), restY()));
        ASSERT_TRUE(chooser.click(kChooserPlayButton, restX(), restY()));
        ASSERT_TRUE(chooser.waitUntilGone(kStepTimeout)) << "播放 did not close the chooser (a warning box instead?)";
        EXPECT_EQ(folder_->setting("PlayPath"), albumFolder);
        EXPECT_EQ(folder_->setting("ClassId"), "2");
        EXPECT_EQ(folder_->setting("ItemIndex"), std::to_string(row));
    }

    // The album's play list: its pictures with their folder, in play order (F0_Img first).
    std::vector<std::string> listedPictures(const std::string& albumFolder)
    {
        const std::string list = albumFolder + "config.dll";
        std::set<std::string> listed;
        std::vector<std::string> pictures;
        const std::string count = ReadIniValue("PlayList", "Count", list);
        EXPECT_EQ(count, "3") << list;
        for (int entry = 0; entry < 3; ++entry) {
            const std::string name = ReadIniValue("PlayList", "F" + std::to_string(entry) + "_Img", list);
            listed.insert(name);
            pictures.push_back(albumFolder + name);
        }
        EXPECT_EQ(listed, kAlbumPictures);
        return pictures;
    }

    // Waits until the root shows one of `expected`. The album starts at its first picture, but
    // the play timer looks at the pointer every second until its first playing tick, and the
    // pointer is on the bare desktop where the chooser was the moment the chooser closes: a
    // tick then may step on to the album's next picture before this test looks.
    bool waitForOneOf(const std::vector<std::vector<std::uint32_t>>& expected)
    {
        return test::WaitUntil(
            [&] { return std::find(expected.begin(), expected.end(), x_.wallpaperPixels()) != expected.end(); },
            kStepTimeout);
    }

    // The album composed on each of `pictures` as the root window shows it; `compose(picture,
    // dest, context)` is the album's composer.
    template <typename Compose>
    std::vector<std::vector<std::uint32_t>> expectedWallpapers(const std::vector<std::string>& pictures,
                                                               Compose compose)
    {
        std::vector<std::vector<std::uint32_t>> expected;
        for (const std::string& picture : pictures) {
            expected.push_back(expectedWallpaper(
                [&](const std::string& dest, const ComposeContext& context) { compose(picture, dest, context); }));
        }
        return expected;
    }

    // A composer's result as the root window shows it.
    template <typename Compose>
    std::vector<std::uint32_t> expectedWallpaper(Compose compose)
    {
        RandomSource random;
        ComposeContext context;
        const int width = x_.width();
        const int height = x_.height();
        context.screenSize = [=] { return ScreenSize{width, height}; };
        context.maskFolder = folder_->file("Images/Mask/");
        context.random = &random;
        const std::string dest = folder_->scratch("expected.bmp");
        compose(dest, context);
        const Bitmap composed = ReadBmpFile(dest);
        fs::remove(dest);
        return ScreenPixelsOf(composed, width, height);
    }

    // Why the wallpaper is not `expected`, for failure messages: whether the player still runs,
    // how far the wallpaper is from it, whether it still is `previous`, whether an error report
    // of the player is open.
    std::string wallpaperProblem(const std::vector<std::uint32_t>& expected,
                                 const std::vector<std::uint32_t>& previous)
    {
        if (!player_->running()) {
            return "the player has ended (signal " + std::to_string(player_->signal()) + ")";
        }
        const auto now = x_.wallpaperPixels();
        if (now.size() != expected.size()) {
            return "the root has no wallpaper of the screen's size";
        }
        std::size_t differing = 0;
        for (std::size_t i = 0; i < now.size(); ++i) {
            differing += now[i] != expected[i] ? 1 : 0;
        }
        std::string text = std::to_string(differing) + " pixels differ from the expected wallpaper";
        if (now == previous) {
            text += "; it is still the one before";
        }
        // The general error report is a message box titled with the program's name.
        if (!x_.findWindows("Palvina", player_->pid()).empty()) {
            text += "; an error report of the player is open";
        }
        return text;
    }

    Window bar_ = 0;
    std::string albumName_;
};

TEST_F(AlbumBuilderTest, FramedAlbumAndMaskedGradientAlbumBuiltFromTheUsersPicturesBecomeTheWallpaper)
{
    ASSERT_NO_FATAL_FAILURE(startPlayerOnOwnAlbums());
    const std::vector<std::uint32_t> ownWallpaper = x_.wallpaperPixels();
    std::vector<std::uint32_t> framedWallpaper;
    const std::string index = folder_->file("Images/MyPhoto/config.dll");

    // The frame view lists the frame folder in its listing order: the first cell is the first
    // picture the listing returns.
    std::string firstFrame;
    for (const auto& entry : fs::directory_iterator(folder_->file("Images/Iframe/"))) {
        firstFrame = entry.path().string();
        break;
    }
    const auto frame = std::find_if(std::begin(kFrames), std::end(kFrames), [&](const FramePicture& f) {
        return fs::path(firstFrame).filename() == f.name;
    });
    ASSERT_NE(frame, std::end(kFrames)) << firstFrame;
    const FramePicture& otherFrame = frame == std::begin(kFrames) ? kFrames[1] : kFrames[0];

    // First album: every picture, "有边框设置" with the first frame, no mask.
    {
        std::optional<ChooserWindow> chooser;
        ASSERT_NO_FATAL_FAILURE(openAlbumPage(chooser));
        std::optional<AlbumBuilderWindow> builder;
        std::string albumFolder;
        ASSERT_NO_FATAL_FAILURE(openBuilder(*chooser, builder, albumFolder));
        ASSERT_NO_FATAL_FAILURE(addAllPictures(*builder, albumFolder));

        ASSERT_TRUE(builder->clickOnPage(builder::kNext, restX(), restY()));
        ASSERT_TRUE(builder->clickOnPage(builder::kFramed, restX(), restY()));
        ASSERT_TRUE(builder->clickOnPage(builder::kFirstFrame, restX(), restY()));
        EXPECT_TRUE(test::WaitUntil(
            [&] { return builder->pixelsNear(builder::kFramePreview, frame->rgb) >= kPreviewPixels; }, kStepTimeout))
            << "the frame preview does not show " << frame->name;
        EXPECT_LT(builder->pixelsNear(builder::kFramePreview, otherFrame.rgb), kPreviewPixels / 8)
            << "the frame preview shows " << otherFrame.name;
        ASSERT_NO_FATAL_FAILURE(save(*builder));

        const std::string list = albumFolder + "config.dll";
        EXPECT_EQ(ReadIniValue("Data", "ItemCount", index), "1");
        EXPECT_EQ(ReadIniValue("Data", "Item0", index), albumName_);
        EXPECT_EQ(ReadIniValue(albumName_, "Numbers", index), "3");
        EXPECT_EQ(ReadIniValue(albumName_, "IsFrame", index), "1");
        EXPECT_EQ(ReadIniValue("PicSet", "IsFrame", list), "1");
        EXPECT_EQ(ReadIniValue("PicSet", "sIfrmaeImgFile", list), firstFrame);
        EXPECT_EQ(ReadIniValue("PicSet", "CheckMask", list), "0");
        const std::vector<std::string> pictures = listedPictures(albumFolder);

        ASSERT_NO_FATAL_FAILURE(playAlbum(*chooser, 0, albumFolder));
        const auto expected = expectedWallpapers(
            pictures, [&](const std::string& picture, const std::string& dest, const ComposeContext& context) {
                ComposeFramed(picture, dest, firstFrame, "0", context);
            });
        EXPECT_TRUE(waitForOneOf(expected)) << describeWallpaper(expected) << " "
                                            << wallpaperProblem(expected.front(), ownWallpaper);
        framedWallpaper = x_.wallpaperPixels();
    }

    // Second album: every picture, "无边框设置" kept, "背景渐变色" with the colours the builder
    // starts with (navy to black, "水平"), the random mask.
    {
        std::optional<ChooserWindow> chooser;
        ASSERT_NO_FATAL_FAILURE(openAlbumPage(chooser));
        std::optional<AlbumBuilderWindow> builder;
        std::string albumFolder;
        ASSERT_NO_FATAL_FAILURE(openBuilder(*chooser, builder, albumFolder));
        ASSERT_NO_FATAL_FAILURE(addAllPictures(*builder, albumFolder));

        ASSERT_TRUE(builder->clickOnPage(builder::kNext, restX(), restY()));
        ASSERT_TRUE(builder->clickOnPage(builder::kGradient, restX(), restY()));
        ASSERT_TRUE(builder->clickOnPage(builder::kMaskBox, restX(), restY()));
        ASSERT_NO_FATAL_FAILURE(save(*builder));

        const std::string list = albumFolder + "config.dll";
        EXPECT_EQ(ReadIniValue("Data", "ItemCount", index), "2");
        EXPECT_EQ(ReadIniValue("Data", "Item1", index), albumName_);
        EXPECT_EQ(ReadIniValue(albumName_, "IsFrame", index), "");
        EXPECT_EQ(ReadIniValue("BlkOption", "nRadioTag", list), "1");
        EXPECT_EQ(ReadIniValue("BlkOption", "ColorFrom", list), ColorToText(0x800000));
        EXPECT_EQ(ReadIniValue("BlkOption", "ColorTo", list), ColorToText(0x000000));
        EXPECT_EQ(ReadIniValue("BlkOption", "ComGradient", list), "0");
        EXPECT_EQ(ReadIniValue("PicSet", "CheckMask", list), "-1");
        EXPECT_EQ(ReadIniValue("PicSet", "IsFrame", list), "");
        const std::vector<std::string> pictures = listedPictures(albumFolder);

        ASSERT_NO_FATAL_FAILURE(playAlbum(*chooser, 1, albumFolder));
        const auto expected = expectedWallpapers(
            pictures, [](const std::string& picture, const std::string& dest, const ComposeContext& context) {
                ComposeOnBackground(picture, dest, "1", ColorToText(0x000000), ColorToText(0x800000),
                                    ColorToText(0x000000), "0", "", "-1", context);
            });
        EXPECT_TRUE(waitForOneOf(expected)) << describeWallpaper(expected) << " "
                                            << wallpaperProblem(expected.front(), framedWallpaper);
    }
    EXPECT_TRUE(player_->running()) << "the player has ended (signal " << player_->signal() << ")";
}

} // namespace
} // namespace palvina::e2e
