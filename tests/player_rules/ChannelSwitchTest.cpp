/*
 * Tests how a channel choice or a stored channel is applied: ApplyChooserResult, ResumeChannel and
 * the play-path and notice helpers, inside a rules folder. The hooks write one event per call and
 * copy App settings as they stand at that moment. The expected event lists therefore check two
 * things: the order of the hooks, and which settings are already written when each hook runs. The
 * catalogue names only item 7 of the pictorial class and item 2 of the wallpaper class, so other
 * items show up with an empty name.
 */
#include "RulesFolder.h"
#include "files/Errors.h"
#include "player/rules/ChannelSwitch.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace palvina::test {
namespace {

using Events = std::vector<std::string>;

// Hooks that record each call in order, with the settings that matter at that moment.
class SwitchRecorder {
public:
    // With withCompanion false, refreshCompanion stays empty, and the switch goes straight from
    // the reset to the picture (see ShowPictureErrorReachesTheCaller).
    ChannelSwitchHooks hooks(bool withCompanion = true)
    {
        ChannelSwitchHooks h;
        // The notice event records PlayPath and ClassId. The accepted cases then show the new
        // PlayPath already written while ClassId still holds the old 2.
        h.showSlideNotice = [this](const std::string& text) {
            events.push_back("notice " + text + " | PlayPath=" + ReadAppSetting("App", "PlayPath") +
                             " ClassId=" + ReadAppSetting("App", "ClassId"));
        };
        h.setCurrentChannel = [this](int channelClass, int item) {
            events.push_back("current " + std::to_string(channelClass) + "," + std::to_string(item));
        };
        h.startDownload = [this](int channelClass, int item, const std::string& url) {
            // ClassId and ItemIndex read here hold the new channel, so both are written between
            // the notice and the download.
            events.push_back("download " + std::to_string(channelClass) + "," + std::to_string(item) + " " + url +
                             " | ClassId=" + ReadAppSetting("App", "ClassId") +
                             " ItemIndex=" + ReadAppSetting("App", "ItemIndex"));
        };
        h.resetPlayIndex = [this] { events.push_back("reset"); };
        if (withCompanion) {
            // The refresh receives the rest of the switch as a continuation. When holdRefresh is
            // set it is stored instead of run, so a test can see what happened before it.
            h.refreshCompanion = [this](std::function<void()> then) {
                events.push_back("refresh");
                if (holdRefresh) {
                    heldRefresh = std::move(then);
                } else if (then) {
                    then();
                }
            };
        }
        h.showPictureNow = [this] {
            events.push_back("show");
            // The throw lets a test check that an error from showing the picture leaves
            // ApplyChooserResult.
            if (showFails) {
                throw std::runtime_error("show failed");
            }
        };
        return h;
    }

    Events events;
    bool showFails = false;
    // The companion's pause still running: the rest of the switch waits in heldRefresh.
    bool holdRefresh = false;
    std::function<void()> heldRefresh;
};

const std::string kPictorialNotice7 = "频道切换到：    \r\n“网络画报->电影天地”\r\n正在下载……请稍等";
const std::string kWallpaperNotice2 = "频道切换到：    \r\n“网络墙纸->风景”\r\n正在下载……请稍等";
const std::string kUnnamedNotice9 = "频道切换到：    \r\n“网络画报->”\r\n正在下载……请稍等";
const std::string kAlbumNotice = "频道切换到：“我的相册”，正在下载……请稍等";
const std::string kSharedNotice = "频道切换到：“共享相册”，正在下载……请稍等";

template <typename Base = ::testing::Test>
class SwitchFolder : public RulesFolder<Base> {
protected:
    void SetUp() override
    {
        RulesFolder<Base>::SetUp();
        WriteIniValue("Illustrated", "Item7_Name", "电影天地", this->catalogue());
        WriteIniValue("Wallpaper", "Item2_Name", "风景", this->catalogue());
    }

    SwitchRecorder recorder;
    ChannelState state;
};

// An accepted choice of the chooser.
struct AcceptCase {
    const char* name;
    int chosenClass;
    int chosenIndex;
    const char* shareUrl;
    const char* playPath;  // relative to the program folder
    // The expected notice, one of the constants above.
    const std::string* notice;
    const char* shareContentUrl;  // expected ShareContentUrl and App/ShareConUrl
};

std::ostream& operator<<(std::ostream& out, const AcceptCase& c)
{
    return out << c.name;
}

class AcceptedChoiceTest : public SwitchFolder<::testing::TestWithParam<AcceptCase>> {};

TEST_P(AcceptedChoiceTest, WritesAnnouncesAndStartsTheDownload)
{
    const AcceptCase& c = GetParam();
    // Settings start on an album: ClassId 2 and an album PlayPath, which the notice event then
    // reports.
    SelectInSettings(2, 3, appPath("Images/MyPhoto/101010/"));
    SetApp("ShareConUrl", "http://old/list.ini");
    // The fields are CurrentClass, CurrentItem and ShareContentUrl, in that order.
    state = {1, 4, "http://old/list.ini"};

    // The leading 1 marks the choice as accepted; NotAcceptedTest passes 0 with the same kind of
    // result.
    ApplyChooserResult({1, c.chosenClass, c.chosenIndex, c.shareUrl}, state, recorder.hooks(), catalogue());

    const std::string playPath = appPath(c.playPath);
    const std::string item = std::to_string(c.chosenIndex);
    const std::string channel = std::to_string(c.chosenClass) + "," + item;
    // The folder is written before the notice, the class and item after it and before the download.
    EXPECT_EQ(recorder.events, (Events{
                                   "current " + channel,
                                   "notice " + *c.notice + " | PlayPath=" + playPath + " ClassId=2",
                                   "download " + channel + " " + c.shareContentUrl + " | ClassId=" +
                                       std::to_string(c.chosenClass) + " ItemIndex=" + item,
                                   "reset",
                                   "refresh",
                               }));
    EXPECT_EQ(state.CurrentClass, c.chosenClass);
    EXPECT_EQ(state.CurrentItem, c.chosenIndex);
    EXPECT_EQ(state.ShareContentUrl, c.shareContentUrl);
    EXPECT_EQ(App("PlayPath"), playPath);
    EXPECT_EQ(App("ShareConUrl"), c.shareContentUrl);
}

INSTANTIATE_TEST_SUITE_P(
    Classes, AcceptedChoiceTest,
    ::testing::Values(
        AcceptCase{"Pictorial", 0, 7, "", "Images/Illustrated/7/", &kPictorialNotice7, "http://old/list.ini"},
        AcceptCase{"Wallpaper", 1, 2, "", "Images/Wallpaper/2/", &kWallpaperNotice2, "http://old/list.ini"},
        AcceptCase{"SharedAlbum", 3, 12, "http://share/12/config.dll", "Images/Share/12/", &kSharedNotice,
                   "http://share/12/config.dll"},
        AcceptCase{"CatalogueItemWithoutName", 0, 9, "", "Images/Illustrated/9/", &kUnnamedNotice9,
                   "http://old/list.ini"}),
    [](const ::testing::TestParamInfo<AcceptCase>& info) { return std::string(info.param.name); });

// A chooser closed without an accepted channel: only the reset, the refresh and, when the previous
// channel was an album, the album's first picture.
struct NotAcceptedCase {
    const char* name;
    int previousClass;
    Events expected;
};

std::ostream& operator<<(std::ostream& out, const NotAcceptedCase& c)
{
    return out << c.name;
}

class NotAcceptedTest : public SwitchFolder<::testing::TestWithParam<NotAcceptedCase>> {};

TEST_P(NotAcceptedTest, ResetsAndShowsOnlyForAnAlbum)
{
    SelectInSettings(2, 3, appPath("Images/MyPhoto/101010/"));
    // Only previousClass decides whether the album's first picture is shown.
    state = {GetParam().previousClass, 4, ""};

    // The class 0 and item 7 in the result are ignored because the choice is not accepted: state,
    // ClassId and PlayPath stay as they were.
    ApplyChooserResult({0, 0, 7, ""}, state, recorder.hooks(), catalogue());

    EXPECT_EQ(recorder.events, GetParam().expected);
    EXPECT_EQ(state.CurrentClass, GetParam().previousClass);
    EXPECT_EQ(state.CurrentItem, 4);
    EXPECT_EQ(App("ClassId"), "2");
    EXPECT_EQ(App("PlayPath"), appPath("Images/MyPhoto/101010/"));
}

INSTANTIATE_TEST_SUITE_P(Previous, NotAcceptedTest,
                         ::testing::Values(NotAcceptedCase{"AfterAlbum", 2, {"reset", "refresh", "show"}},
                                           NotAcceptedCase{"AfterPictorial", 0, {"reset", "refresh"}}),
                         [](const ::testing::TestParamInfo<NotAcceptedCase>& info) {
                             return std::string(info.param.name);
                         });

class ChannelSwitchTest : public SwitchFolder<> {};

TEST_F(ChannelSwitchTest, AlbumPictureWaitsForTheCompanionRenewal)
{
    state = {2, 0, ""};
    recorder.holdRefresh = true;

    // The refresh is held, so "show" may arrive only through the stored continuation, after the
    // companion's pause.
    ApplyChooserResult({0, 0, 7, ""}, state, recorder.hooks(), catalogue());
    EXPECT_EQ(recorder.events, (Events{"reset", "refresh"})) << "the picture came during the pause";

    ASSERT_TRUE(recorder.heldRefresh);
    recorder.heldRefresh();
    EXPECT_EQ(recorder.events, (Events{"reset", "refresh", "show"}));
}

TEST_F(ChannelSwitchTest, ShowPictureErrorReachesTheCaller)
{
    state = {2, 0, ""};
    recorder.showFails = true;
    // A default result is not accepted. With no companion hook the picture follows the reset at
    // once, and its exception passes through to the test.
    EXPECT_THROW(ApplyChooserResult({}, state, recorder.hooks(false), catalogue()), std::runtime_error);
    EXPECT_EQ(recorder.events, (Events{"reset", "show"}));
}

TEST_F(ChannelSwitchTest, PlayPathAndNoticePerClass)
{
    EXPECT_EQ(ChannelPlayPath(0, 7), appPath("Images/Illustrated/7/"));
    EXPECT_EQ(ChannelPlayPath(1, 0), appPath("Images/Wallpaper/0/"));
    EXPECT_EQ(ChannelPlayPath(3, 999), appPath("Images/Share/999/"));
    // The album (2) and unknown classes have no play path of their own and give an empty string;
    // the album and shared notices do not name the item.
    EXPECT_EQ(ChannelPlayPath(2, 1), "");
    EXPECT_EQ(ChannelPlayPath(4, 1), "");
    EXPECT_EQ(ChannelNotice(0, 7, catalogue()), kPictorialNotice7);
    EXPECT_EQ(ChannelNotice(1, 2, catalogue()), kWallpaperNotice2);
    EXPECT_EQ(ChannelNotice(2, 1, catalogue()), kAlbumNotice);
    EXPECT_EQ(ChannelNotice(3, 1, catalogue()), kSharedNotice);
    // An unknown class, here -1, gives no notice text.
    EXPECT_EQ(ChannelNotice(-1, 1, catalogue()), "");
}

// ResumeChannel with the channel stored in the settings file.
struct ResumeCase {
    const char* name;
    const char* classId;
    const char* itemIndex;
    const char* playPath;  // App/PlayPath afterwards, relative to the program folder
    const std::string* notice;  // nullptr: none
    const char* shareContentUrl;
};

std::ostream& operator<<(std::ostream& out, const ResumeCase& c)
{
    return out << c.name;
}

class ResumeTest : public SwitchFolder<::testing::TestWithParam<ResumeCase>> {};

TEST_P(ResumeTest, SelectsTheStoredChannel)
{
    const ResumeCase& c = GetParam();
    SetApp("PlayPath", appPath("Images/MyPhoto/101010/"));
    SetApp("ClassId", c.classId);
    SetApp("ItemIndex", c.itemIndex);
    SetApp("ShareConUrl", "http://share/stored.ini");

    // ResumeChannel reads ClassId, ItemIndex and ShareConUrl from the settings and never writes
    // ShareConUrl back, as the last check shows.
    ResumeChannel(state, recorder.hooks(), catalogue());

    const int channelClass = std::stoi(c.classId);
    const int item = std::stoi(c.itemIndex);
    const std::string channel = std::to_string(channelClass) + "," + std::to_string(item);
    const std::string playPath = appPath(c.playPath);
    Events expected = {"current " + channel};
    // Only classes 0 to 3 announce the switch; the case with class 5 has no notice.
    if (c.notice) {
        expected.push_back("notice " + *c.notice + " | PlayPath=" + playPath + " ClassId=" + c.classId);
    }
    expected.push_back("download " + channel + " " + c.shareContentUrl + " | ClassId=" + c.classId +
                       " ItemIndex=" + c.itemIndex);
    expected.push_back("reset");
    expected.push_back("refresh");
    EXPECT_EQ(recorder.events, expected);
    EXPECT_EQ(state.CurrentClass, channelClass);
    EXPECT_EQ(state.CurrentItem, item);
    EXPECT_EQ(state.ShareContentUrl, c.shareContentUrl);
    EXPECT_EQ(App("PlayPath"), playPath);
    EXPECT_EQ(App("ShareConUrl"), "http://share/stored.ini");
}

INSTANTIATE_TEST_SUITE_P(
    Classes, ResumeTest,
    ::testing::Values(
        ResumeCase{"Pictorial", "0", "7", "Images/Illustrated/7/", &kPictorialNotice7, ""},
        ResumeCase{"Wallpaper", "1", "2", "Images/Wallpaper/2/", &kWallpaperNotice2, ""},
        ResumeCase{"Album", "2", "3", "Images/MyPhoto/101010/", &kAlbumNotice, ""},
        ResumeCase{"SharedAlbum", "3", "12", "Images/Share/12/", &kSharedNotice, "http://share/stored.ini"},
        ResumeCase{"OtherClass", "5", "1", "Images/MyPhoto/101010/", nullptr, ""}),
    [](const ::testing::TestParamInfo<ResumeCase>& info) { return std::string(info.param.name); });

TEST_F(ChannelSwitchTest, ResumeWithoutStoredChannelDoesNothing)
{
    // An empty ClassId or ItemIndex counts as no stored channel: no hook runs, the class stays 0
    // and PlayPath stays empty.
    for (const auto& [classId, itemIndex] : {std::pair{"", "7"}, std::pair{"0", ""}}) {
        SetApp("ClassId", classId);
        SetApp("ItemIndex", itemIndex);
        ResumeChannel(state, recorder.hooks(), catalogue());
        EXPECT_TRUE(recorder.events.empty()) << classId << "/" << itemIndex;
        EXPECT_EQ(state.CurrentClass, 0);
        EXPECT_EQ(App("PlayPath"), "");
    }
}

TEST_F(ChannelSwitchTest, ResumeWithNoNumberThrowsBeforeAnythingChanges)
{
    // A value that is not a number throws ConvertError before any hook runs or the state changes,
    // so class 2 and item 4 remain.
    for (const auto& [classId, itemIndex] : {std::pair{"x", "7"}, std::pair{"1", "seven"}}) {
        SetApp("ClassId", classId);
        SetApp("ItemIndex", itemIndex);
        state = {2, 4, ""};
        EXPECT_THROW(ResumeChannel(state, recorder.hooks(), catalogue()), ConvertError);
        EXPECT_TRUE(recorder.events.empty());
        EXPECT_EQ(state.CurrentClass, 2);
        EXPECT_EQ(state.CurrentItem, 4);
    }
}

} // namespace
} // namespace palvina::test
