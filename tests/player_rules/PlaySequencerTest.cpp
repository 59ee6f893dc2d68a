/*
 * Tests PlaySequencer's step logic by running ShowPicture against real settings, catalogue, album
 * index and play list files while a recorder turns each hook call into a text event, so a test can
 * compare the whole order of label, compose, apply and companion calls in one check.
 * SequencerFolder writes one channel of the chosen class into the test folder and selects it
 * before a sequencer is built. The position cases check where PlayIndex moves and which entry file
 * is shown. Further tests cover random mode, empty, missing, oversized or malformed lists, and
 * names that would leave the channel folder. The last tests reach the real compose hook, the
 * random draw, the timer tick rule and the reading of PlayTime.
 */
#include "RulesFolder.h"
#include "compose/Bitmap.h"
#include "compose/BmpFile.h"
#include "compose/JpegCodec.h"
#include "compose/ComposeContext.h"
#include "files/ContentLimits.h"
#include "files/Errors.h"
#include "player/rules/PlaySequencer.h"
#include "player/rules/PlayerPaths.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace palvina::test {
namespace {

using Events = std::vector<std::string>;

// Hooks that record what a step does, in order.
class Recorder {
public:
    // Each hook appends one event string, so a test can compare the whole sequence with one
    // vector. With withCompanion false, showCompanionFile stays empty, and
    // NetworkChannelWithoutCompanionModuleStillApplies shows that the step still applies the
    // wallpaper then.
    PlaySequencerHooks hooks(bool withCompanion = true)
    {
        PlaySequencerHooks h;
        h.setPositionLabel = [this](const std::string& text) { events.push_back("label " + text); };
        h.compose = [this](int channelClass, const std::string& picture, const std::string& playList,
                           const std::string& dest) {
            // The event is recorded before the throw, so a failing compose still appears as the
            // last event.
            events.push_back("compose " + std::to_string(channelClass) + " " + picture + " " + playList + " " + dest);
            if (composeFails) {
                throw PictureError("damaged picture");
            }
        };
        h.applyWallpaper = [this](const std::string& path) { events.push_back("apply " + path); };
        if (withCompanion) {
            h.showCompanionFile = [this](const std::string& path) { events.push_back("companion " + path); };
        }
        // Records the count of each draw and answers with drawn, so a test picks the random
        // position; an empty draws vector proves that no draw happened.
        h.drawRandom = [this](int count) {
            draws.push_back(count);
            return drawn;
        };
        return h;
    }

    Events events;
    std::vector<int> draws;
    // The position that every random draw returns; a test sets it before the step.
    int drawn = 0;
    // When true, compose throws PictureError after recording its event.
    bool composeFails = false;
};

// The channel folder, item 7, and a title of each class.
struct ClassSetup {
    int channelClass;
    const char* folder;
    const char* title;
};

// Indexed by channel class, so the row order must match the class numbers. The title is the
// expected start of the label: a fixed part for the class, a hyphen and the name that useChannel
// writes for item 7.
constexpr ClassSetup kClasses[] = {
    {0, "Images/Illustrated/7/", "画报-电影"},
    {1, "Images/Wallpaper/7/", "墙纸-风景"},
    {2, "Images/MyPhoto/120000/", "相册-假日"},
    {3, "Images/Share/7/", "空间-旅行"},
};

template <typename Base = ::testing::Test>
class SequencerFolder : public RulesFolder<Base> {
protected:
    // The channel of the class with `count` entries (pictures of `present` on disk), current in the
    // settings, with its title in the catalogue, the album index or its play list.
    std::string useChannel(int channelClass, int count, const std::vector<int>& present)
    {
        const ClassSetup& setup = kClasses[channelClass];
        // All four name sources are written whatever the class, so one helper serves every class
        // and the sequencer finds the name in whichever source it reads for that class.
        WriteIniValue("Illustrated", "Item7_Name", "电影", this->catalogue());
        WriteIniValue("Wallpaper", "Item7_Name", "风景", this->catalogue());
        WriteIniValue("Data", "Item7", "120000", this->albumIndex());
        WriteIniValue("120000", "Caption", "假日", this->albumIndex());
        // makeChannel writes a play list with count entries and picture files only for the entries
        // in present; AlbumTitle goes into that list, so it has to be written afterwards.
        const std::string path = this->makeChannel(setup.folder, count, present);
        WriteIniValue("PlayList", "AlbumTitle", "旅行", path + "config.dll");
        // Selecting comes last and makes class, item 7 and folder current in the settings, which
        // is what ShowPicture reads.
        this->SelectInSettings(channelClass, 7, path);
        return path;
    }

    PlaySequencer sequencer(bool withCompanion = true)
    {
        // Every sequencer built here shares the one recorder, so events pile up across sequencers
        // unless a test clears them.
        return PlaySequencer(recorder.hooks(withCompanion), MakeCataloguePath(), MakeAlbumIndexPath());
    }

    Recorder recorder;
};

// One sequential or previous step: where PlayIndex goes and which entry is shown.
struct PositionCase {
    const char* name;
    int channelClass;
    int count;
    int startIndex;
    StepDirection direction;
    int expectedIndex;
    int expectedEntry;
};

// Lets gtest print a case by its name in failure messages.
std::ostream& operator<<(std::ostream& out, const PositionCase& c)
{
    return out << c.name;
}

class SequencerPositionTest : public SequencerFolder<::testing::TestWithParam<PositionCase>> {};

TEST_P(SequencerPositionTest, ShowsTheEntryOfTheNewPosition)
{
    const PositionCase& c = GetParam();
    const std::string path = useChannel(c.channelClass, c.count, AllEntries(c.count));
    PlaySequencer player = sequencer();
    // A start of -1 is the state after a channel switch, before any step.
    player.PlayIndex = c.startIndex;

    player.ShowPicture(c.direction);

    EXPECT_EQ(player.PlayIndex, c.expectedIndex);
    // The file is named by expectedEntry, not expectedIndex: network classes count entries down
    // from the end, albums and shared albums up from zero.
    const std::string picture = path + "F" + std::to_string(c.expectedEntry) + ".jpg";
    const std::string composed = appPath("Images/Palvina.bmp");
    // The label shows the position one-based over the count. In every case here the wallpaper is
    // composed to Images/Palvina.bmp, and apply gets that same path.
    Events expected = {
        "label " + std::string(kClasses[c.channelClass].title) + std::to_string(c.expectedIndex + 1) + "/" +
            std::to_string(c.count),
        "compose " + std::to_string(c.channelClass) + " " + picture + " " + path + "config.dll " + composed,
        "apply " + composed,
    };
    // Only network classes 0 and 1 hand the entry's .xml companion to the hook, and they do so
    // after apply.
    if (c.channelClass <= 1) {
        expected.push_back("companion " + path + "F" + std::to_string(c.expectedEntry) + ".xml");
    }
    EXPECT_EQ(recorder.events, expected);
    EXPECT_EQ(player.CurrentPicturePath, picture);
    // Sequential steps never draw, Timer included.
    EXPECT_TRUE(recorder.draws.empty());
}

// With count 5, network classes map position i to entry 4 - i. Next from -1 lands on 0 and shows
// F4, and Previous from -1 lands on 4 and shows F0. Albums map i to entry i. Next from the last
// position wraps to 0, and Previous from 0 wraps to count - 1.
INSTANTIATE_TEST_SUITE_P(
    Steps, SequencerPositionTest,
    ::testing::Values(
        PositionCase{"PictorialFirstAfterSwitch", 0, 5, -1, StepDirection::Next, 0, 4},
        PositionCase{"PictorialTimerFirstAfterSwitch", 0, 5, -1, StepDirection::Timer, 0, 4},
        PositionCase{"PictorialPreviousAfterSwitch", 0, 5, -1, StepDirection::Previous, 4, 0},
        PositionCase{"PictorialMiddle", 0, 5, 1, StepDirection::Next, 2, 2},
        PositionCase{"PictorialNextWraps", 0, 5, 4, StepDirection::Next, 0, 4},
        PositionCase{"PictorialPreviousWraps", 0, 5, 0, StepDirection::Previous, 4, 0},
        PositionCase{"WallpaperFirstAfterSwitch", 1, 5, -1, StepDirection::Timer, 0, 4},
        PositionCase{"WallpaperPrevious", 1, 5, 2, StepDirection::Previous, 1, 3},
        PositionCase{"AlbumFirstAfterSwitch", 2, 5, -1, StepDirection::Next, 0, 0},
        PositionCase{"AlbumPreviousAfterSwitch", 2, 5, -1, StepDirection::Previous, 4, 4},
        PositionCase{"AlbumNextWraps", 2, 5, 4, StepDirection::Timer, 0, 0},
        PositionCase{"SharedNext", 3, 3, 0, StepDirection::Next, 1, 1},
        PositionCase{"SharedPreviousWraps", 3, 3, 0, StepDirection::Previous, 2, 2},
        // The album lost pictures since the last step: back from beyond the end goes to the last one.
        PositionCase{"PreviousBeyondShrunkList", 2, 3, 7, StepDirection::Previous, 2, 2},
        PositionCase{"NextBeyondShrunkList", 2, 3, 7, StepDirection::Next, 0, 0}),
    [](const ::testing::TestParamInfo<PositionCase>& info) { return std::string(info.param.name); });

class SequencerTest : public SequencerFolder<> {};

TEST_F(SequencerTest, RandomModeShowsTheDrawnPositionAndKeepsPlayIndex)
{
    const std::string path = useChannel(0, 5, AllEntries(5));
    SetApp("PlayModeRandom", "1");
    PlaySequencer player = sequencer();
    player.PlayIndex = 2;
    // With count 5, a draw of 3 shows position 4/5. On this network channel that is entry 5 - 1 -
    // 3 = 1, and PlayIndex keeps its value of 2.
    recorder.drawn = 3;

    player.ShowPicture(StepDirection::Timer);

    EXPECT_EQ(recorder.draws, std::vector<int>{5});
    EXPECT_EQ(player.PlayIndex, 2);
    EXPECT_EQ(recorder.events.front(), "label 画报-电影4/5");
    EXPECT_EQ(player.CurrentPicturePath, path + "F1.jpg");

    // Previous ignores the random mode; back in sequential order, play goes on after PlayIndex.
    player.ShowPicture(StepDirection::Previous);
    // Previous steps back from the kept PlayIndex 2, not from the drawn position 3.
    EXPECT_EQ(player.PlayIndex, 1);
    SetApp("PlayModeRandom", "0");
    player.ShowPicture(StepDirection::Next);
    EXPECT_EQ(player.PlayIndex, 2);
    // Only the single Timer step in random mode drew.
    EXPECT_EQ(recorder.draws.size(), 1u);
}

TEST_F(SequencerTest, EmptyPlayListShowsOneOfNoneAndNoWallpaper)
{
    // In both modes an empty list skips the draw as well as the compose.
    for (const char* random : {"0", "1"}) {
        SCOPED_TRACE(random);
        SetApp("PlayModeRandom", random);
        useChannel(0, 0, {});
        // The recorder outlives each turn of the loop, so the first turn's label is cleared before
        // the second turn.
        recorder.events.clear();
        PlaySequencer player = sequencer();
        player.PlayIndex = -1;

        player.ShowPicture(StepDirection::Next);

        // Next from -1 gives position 0, which the label shows one-based as 1 over a count of 0.
        EXPECT_EQ(recorder.events, Events{"label 画报-电影1/0"});
        EXPECT_TRUE(recorder.draws.empty());
        EXPECT_EQ(player.CurrentPicturePath, "");
    }
}

TEST_F(SequencerTest, NegativeCountCountsAsEmpty)
{
    const std::string path = useChannel(2, 0, {});
    // The smallest int, where count - 1 would overflow; the sequencer treats it as a count of 0.
    WriteIniValue("PlayList", "Count", "-2147483648", path + "config.dll");
    PlaySequencer player = sequencer();

    // A new sequencer starts at PlayIndex 0. With no entries, Previous lands on -1, labelled 0/0,
    // and the following Next lands on 0, labelled 1/0.
    player.ShowPicture(StepDirection::Previous);
    EXPECT_EQ(player.PlayIndex, -1);
    player.ShowPicture(StepDirection::Next);
    EXPECT_EQ(player.PlayIndex, 0);
    EXPECT_EQ(recorder.events, (Events{"label 相册-假日0/0", "label 相册-假日1/0"}));
}

TEST_F(SequencerTest, HugeCountPlaysTheFirstTenThousandEntries)
{
    const std::string path = useChannel(2, 0, {});
    // The count is clamped to kMaxListEntries, so Previous from 0 wraps to 9999 and the label
    // reads 10000/10000. No entry has a picture, so only the label is recorded.
    WriteIniValue("PlayList", "Count", "2000000000", path + "config.dll");
    PlaySequencer player = sequencer();
    player.PlayIndex = 0;

    player.ShowPicture(StepDirection::Previous);

    EXPECT_EQ(player.PlayIndex, kMaxListEntries - 1);
    EXPECT_EQ(recorder.events, Events{"label 相册-假日10000/10000"});
}

// As an unreadable play list does: its Count is empty, which is no whole number.
TEST_F(SequencerTest, OversizedPlayListReadsAsUnreadable)
{
    const std::string path = useChannel(2, 1, {0});
    // A valid list followed by filler up to one byte over the limit.
    std::string list = ReadBytes(path + "config.dll");
    // The filler is newlines, so the list stays well formed and only its size breaks the limit, by
    // exactly one byte.
    list += std::string(kMaxIniFileBytes + 1 - list.size(), '\n');
    WriteBytes(path + "config.dll", list);
    PlaySequencer player = sequencer();

    // The read fails before the label is set, so nothing is recorded.
    EXPECT_THROW(player.ShowPicture(StepDirection::Next), ConvertError);
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(SequencerTest, MissingPlayListChangesNothing)
{
    // Selects the folder without creating it, so no play list exists.
    SelectInSettings(0, 7, appPath("Images/Illustrated/7/"));
    PlaySequencer player = sequencer();
    player.PlayIndex = 3;
    player.CurrentPicturePath = "/old.jpg";

    player.ShowPicture(StepDirection::Next);

    EXPECT_TRUE(recorder.events.empty());
    EXPECT_EQ(player.PlayIndex, 3);
    EXPECT_EQ(player.CurrentPicturePath, "/old.jpg");
}

TEST_F(SequencerTest, EmptyPlayPathIsNoChannel)
{
    // Even with a play list in the working folder, an empty PlayPath names no channel.
    const std::string path = useChannel(2, 2, AllEntries(2));
    SetApp("PlayPath", "");
    const std::filesystem::path before = std::filesystem::current_path();
    // With the working folder set to the channel, a relative lookup of the empty path would find
    // its config.dll; the test shows that the step does not look there.
    std::filesystem::current_path(path);
    PlaySequencer player = sequencer();
    player.ShowPicture(StepDirection::Next);
    std::filesystem::current_path(before);

    EXPECT_TRUE(recorder.events.empty());
    // PlayIndex keeps the 0 that a new sequencer starts with.
    EXPECT_EQ(player.PlayIndex, 0);
}

TEST_F(SequencerTest, PictureNotYetDownloadedMovesOnlyTheLabel)
{
    // Only entry 4 is on disk; the step from 0 to 1 on this network channel wants entry 3.
    useChannel(0, 5, {4});
    PlaySequencer player = sequencer();
    player.PlayIndex = 0;
    player.CurrentPicturePath = "/old.jpg";

    player.ShowPicture(StepDirection::Next);

    EXPECT_EQ(recorder.events, Events{"label 画报-电影2/5"});
    EXPECT_EQ(player.PlayIndex, 1);
    // When the entry's file is missing, the previous picture path is kept.
    EXPECT_EQ(player.CurrentPicturePath, "/old.jpg");
}

TEST_F(SequencerTest, EntryMissingFromThePlayListShowsNoPicture)
{
    // Count says 3, the list names only F0: the missing names leave the channel folder, which is
    // no picture file.
    const std::string path = useChannel(3, 1, {0});
    // Raising Count after makeChannel leaves F1 and F2 without names in the list.
    WriteIniValue("PlayList", "Count", "3", path + "config.dll");
    PlaySequencer player = sequencer();
    player.PlayIndex = 0;

    player.ShowPicture(StepDirection::Next);

    EXPECT_EQ(recorder.events, Events{"label 空间-旅行2/3"});
    // Unlike a picture that is not yet downloaded, this case clears CurrentPicturePath.
    EXPECT_EQ(player.CurrentPicturePath, "");
}

TEST_F(SequencerTest, ComposerFailureKeepsTheWallpaperAndTheCompanion)
{
    const std::string path = useChannel(1, 2, AllEntries(2));
    recorder.composeFails = true;
    PlaySequencer player = sequencer();
    // From -1 a Timer step lands on position 0, which is entry 1 of 2 on this wallpaper channel.
    player.PlayIndex = -1;

    EXPECT_THROW(player.ShowPicture(StepDirection::Timer), PictureError);

    // Only label and compose are recorded: the throw ends the step before apply and companion, yet
    // CurrentPicturePath and PlayIndex had already been updated.
    ASSERT_EQ(recorder.events.size(), 2u);
    EXPECT_EQ(recorder.events[0], "label 墙纸-风景1/2");
    EXPECT_EQ(recorder.events[1].rfind("compose 1 ", 0), 0u);
    EXPECT_EQ(player.CurrentPicturePath, path + "F1.jpg");
    EXPECT_EQ(player.PlayIndex, 0);
}

TEST_F(SequencerTest, AlbumsAndSharedAlbumsHaveNoCompanion)
{
    for (int channelClass : {2, 3}) {
        useChannel(channelClass, 1, {0});
        recorder.events.clear();
        PlaySequencer player = sequencer();
        player.ShowPicture(StepDirection::Next);
        // Label, compose and apply, with no companion event.
        ASSERT_EQ(recorder.events.size(), 3u) << channelClass;
        EXPECT_EQ(recorder.events.back(), "apply " + appPath("Images/Palvina.bmp"));
    }
}

TEST_F(SequencerTest, NetworkChannelWithoutCompanionModuleStillApplies)
{
    useChannel(0, 1, {0});
    PlaySequencer player = sequencer(false);
    player.ShowPicture(StepDirection::Next);
    ASSERT_EQ(recorder.events.size(), 3u);
    EXPECT_EQ(recorder.events.back(), "apply " + appPath("Images/Palvina.bmp"));
}

TEST_F(SequencerTest, ClassOutsideTheFourShowsPositionOnly)
{
    useChannel(0, 5, AllEntries(5));
    // Overwrites the class that useChannel selected; the label then has no title and nothing is
    // composed.
    SetApp("ClassId", "7");
    PlaySequencer player = sequencer();
    player.PlayIndex = -1;

    player.ShowPicture(StepDirection::Next);

    EXPECT_EQ(recorder.events, Events{"label 1/5"});
    EXPECT_EQ(player.CurrentPicturePath, "");
}

TEST_F(SequencerTest, NetworkWallpaperGoesToTheComposerWithItsClass)
{
    // The "ad_" rule belongs to the composer: the step hands it class 1 and the picture as named.
    const std::string path = useChannel(1, 1, {});
    // Replaces the entry's picture name, and the picture is written under that name because
    // makeChannel wrote none for this entry.
    WriteIniValue("PlayList", "F0_Img", "AD_Spring.jpg", path + "config.dll");
    WriteBytes(path + "AD_Spring.jpg", "picture");
    PlaySequencer player = sequencer();

    player.ShowPicture(StepDirection::Next);

    // Label, compose, apply and companion: the AD_ name does not change the step, only what
    // compose receives.
    ASSERT_EQ(recorder.events.size(), 4u);
    EXPECT_EQ(recorder.events[1], "compose 1 " + path + "AD_Spring.jpg " + path + "config.dll " +
                                      appPath("Images/Palvina.bmp"));
}

// Play list names that would leave the channel folder: neither shown nor handed to the companion,
// even when the file they name exists.
struct OutsideNameCase {
    const char* name;
    const char* picture;
    const char* companion;
    // Whether the picture is composed at all; a refused companion name still lets the picture
    // show.
    bool pictureShown;
};

std::ostream& operator<<(std::ostream& out, const OutsideNameCase& c)
{
    return out << c.name;
}

class SequencerOutsideNameTest : public SequencerFolder<::testing::TestWithParam<OutsideNameCase>> {};

TEST_P(SequencerOutsideNameTest, NamesStayInTheChannelFolder)
{
    const OutsideNameCase& c = GetParam();
    const std::string path = useChannel(0, 1, {0});
    // These files exist outside the channel folder where the traversal names point, so a refusal
    // cannot come from a missing file.
    WriteBytes(appPath("secret.jpg"), "someone else's picture");
    WriteBytes(appPath("secret.xml"), "someone else's file");
    // A real picture in a subfolder, so the PictureInSubFolder case is refused for its name, not
    // because the file is missing.
    std::filesystem::create_directories(path + "sub");
    WriteBytes(path + "sub/F0.jpg", "picture");
    WriteIniValue("PlayList", "F0_Img", c.picture, path + "config.dll");
    WriteIniValue("PlayList", "F0_Xml", c.companion, path + "config.dll");
    PlaySequencer player = sequencer();
    player.PlayIndex = -1;

    player.ShowPicture(StepDirection::Next);

    if (!c.pictureShown) {
        EXPECT_EQ(recorder.events, Events{"label 画报-电影1/1"});
        EXPECT_EQ(player.CurrentPicturePath, "");
        return;
    }
    ASSERT_EQ(recorder.events.size(), 4u);
    EXPECT_EQ(player.CurrentPicturePath, path + c.picture);
    // A refused companion name is dropped, and the hook receives the channel folder itself.
    EXPECT_EQ(recorder.events.back(), "companion " + path);
}

// Any picture name with a folder part is refused, even one that stays inside the channel folder.
INSTANTIATE_TEST_SUITE_P(
    Names, SequencerOutsideNameTest,
    ::testing::Values(OutsideNameCase{"PictureUpThree", "../../../secret.jpg", "F0.xml", false},
                      OutsideNameCase{"PictureThroughSubFolder", "sub/../../../../secret.jpg", "F0.xml", false},
                      OutsideNameCase{"PictureInSubFolder", "sub/F0.jpg", "F0.xml", false},
                      OutsideNameCase{"CompanionUpThree", "F0.jpg", "../../../secret.xml", true}),
    [](const ::testing::TestParamInfo<OutsideNameCase>& info) { return std::string(info.param.name); });

struct BadNumberCase {
    const char* name;
    const char* classId;
    const char* count;
};

std::ostream& operator<<(std::ostream& out, const BadNumberCase& c)
{
    return out << c.name;
}

class SequencerBadNumberTest : public SequencerFolder<::testing::TestWithParam<BadNumberCase>> {};

TEST_P(SequencerBadNumberTest, ThrowsBeforeAnythingChanges)
{
    const std::string path = useChannel(2, 3, AllEntries(3));
    SetApp("ClassId", GetParam().classId);
    WriteIniValue("PlayList", "Count", GetParam().count, path + "config.dll");
    PlaySequencer player = sequencer();
    player.PlayIndex = 1;

    // Parsing of ClassId and Count is strict: empty values, words and decimals throw ConvertError
    // before the label or PlayIndex change.
    EXPECT_THROW(player.ShowPicture(StepDirection::Next), ConvertError);

    EXPECT_TRUE(recorder.events.empty());
    EXPECT_EQ(player.PlayIndex, 1);
}

INSTANTIATE_TEST_SUITE_P(Numbers, SequencerBadNumberTest,
                         ::testing::Values(BadNumberCase{"EmptyClassId", "", "3"},
                                           BadNumberCase{"WordClassId", "two", "3"},
                                           BadNumberCase{"DecimalClassId", "2.0", "3"},
                                           BadNumberCase{"EmptyCount", "2", ""},
                                           BadNumberCase{"FractionCount", "2", "2.5"}),
                         [](const ::testing::TestParamInfo<BadNumberCase>& info) { return std::string(info.param.name); });

// The player's compose hook with the real composers, on a tiny screen.
class ComposeHookTest : public RulesFolder<> {
protected:
    ComposeContext context() const
    {
        ComposeContext ctx;
        // A 32 x 24 screen keeps the composed bitmaps tiny.
        ctx.screenSize = [] { return ScreenSize{32, 24}; };
        ctx.maskFolder = appPath("Images/Mask/");
        return ctx;
    }

    // An 8 x 8 white JPEG picture in the program folder.
    std::string whitePicture(const char* name) const
    {
        Bitmap bitmap(8, 8);
        for (int y = 0; y < 8; ++y) {
            for (int x = 0; x < 8; ++x) {
                bitmap.setPixel(x, y, 0xFFFFFF);
            }
        }
        const std::string path = appPath(name);
        EncodeJpegFile(bitmap, path);
        return path;
    }
};

// Every channel at least 0xF0: white after the JPEG round trip.
bool IsWhite(std::uint32_t pixel)
{
    // Keeps the high four bits of each channel: 0xF8FAF3 & 0xF0F0F0 gives 0xF0F0F0, which counts
    // as white, while 0xEFFFFF gives 0xE0F0F0, which does not.
    return (pixel & 0xF0F0F0) == 0xF0F0F0;
}

TEST_F(ComposeHookTest, NetworkWallpaperNamedAdIsAPageOthersAreStretched)
{
    const auto compose = MakeComposeHook(context());
    const std::string dest = appPath("Images/Palvina.bmp");

    // A stretched picture covers the screen; a pictorial page sits at the right edge on black.
    compose(1, whitePicture("spring.jpg"), appPath("config.dll"), dest);
    // A stretched picture reaches the top left corner.
    EXPECT_TRUE(IsWhite(ReadBmpFile(dest).pixel(0, 0)));
    compose(1, whitePicture("AD_Spring.jpg"), appPath("config.dll"), dest);
    const Bitmap page = ReadBmpFile(dest);
    // An AD_ name makes a page: the top left stays black (0), and the right edge column x = 31 at
    // mid-height is white.
    EXPECT_EQ(page.pixel(0, 0), 0u);
    EXPECT_TRUE(IsWhite(page.pixel(31, 12)));
}

TEST_F(ComposeHookTest, UnknownClassThrows)
{
    const auto compose = MakeComposeHook(context());
    // Class 4 has no composer.
    EXPECT_THROW(compose(4, whitePicture("a.jpg"), appPath("config.dll"), appPath("Images/Palvina.bmp")), PictureError);
}

TEST(RandomDrawTest, DrawsBelowTheCount)
{
    // A constant source must still map into 0..2 on every one of the 50 draws.
    RandomSource random([] { return 42u; });
    const auto draw = MakeRandomDraw(random);
    for (int i = 0; i < 50; ++i) {
        const int value = draw(3);
        EXPECT_GE(value, 0);
        EXPECT_LT(value, 3);
    }
}

struct TickCase {
    bool iconsHidden;
    bool onBareDesktop;
    bool plays;
};

class TimerTickTest : public ::testing::TestWithParam<TickCase> {};

TEST_P(TimerTickTest, PlaysWhenIconsHiddenOrPointerOnDesktop)
{
    // The four rows make the rule an OR: a tick plays unless the icons are shown and the pointer
    // is off the bare desktop.
    EXPECT_EQ(TimerTickPlays(GetParam().iconsHidden, GetParam().onBareDesktop), GetParam().plays);
}

INSTANTIATE_TEST_SUITE_P(Ticks, TimerTickTest,
                         ::testing::Values(TickCase{false, false, false}, TickCase{false, true, true},
                                           TickCase{true, false, true}, TickCase{true, true, true}));

class PlayIntervalReadTest : public RulesFolder<> {};

TEST_F(PlayIntervalReadTest, ReadsPlayTimeStrictly)
{
    SetApp("PlayTime", "15000");
    EXPECT_EQ(ReadPlayInterval(), 15000);
    EXPECT_FALSE(PlayIntervalStopsTimer(15000));
    SetApp("PlayTime", "0");
    // An interval of 0 or a negative interval stops the timer.
    EXPECT_TRUE(PlayIntervalStopsTimer(ReadPlayInterval()));
    EXPECT_TRUE(PlayIntervalStopsTimer(-5));
    // Only plain whole numbers are accepted: an empty value, a unit suffix and exponent form all
    // throw.
    for (const char* bad : {"", "15 s", "1e4"}) {
        SetApp("PlayTime", bad);
        EXPECT_THROW(ReadPlayInterval(), ConvertError) << bad;
    }
}

} // namespace
} // namespace palvina::test
