/*
 * Checks how album names are made from a time of day. AlbumNameAt turns hour, minute and second
 * into six digits, or throws std::out_of_range. NewAlbumName starts from that name and steps
 * forward one second at a time past every name already in use. Each NewAlbumName case first writes
 * its uses into the fixture's program folder: folders and plain files under Images/MyPhoto/, album
 * index sections, and Data/Item entries. It then asks for a name for the given time.
 */
#include "chooser/rules/AlbumIndex.h"
#include "files/IniFile.h"
#include "fixtures/ProgramFolderTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

namespace palvina::test {
namespace {

// One call of AlbumNameAt with the six digits it must give; each field is two digits wide, so
// 12:00:09 gives 120009.
struct TimeCase {
    int hour;
    int minute;
    int second;
    const char* expected;  // nullptr: not a time of day
};

std::ostream& operator<<(std::ostream& out, const TimeCase& c)
{
    return out << c.hour << ":" << c.minute << ":" << c.second;
}

class AlbumNameAtTest : public ::testing::TestWithParam<TimeCase> {};

TEST_P(AlbumNameAtTest, SixDigits)
{
    const TimeCase& c = GetParam();
    // A null expectation marks an hour outside 0..23, or a minute or second outside 0..59, so the
    // call must throw instead of returning a name.
    if (c.expected) {
        EXPECT_EQ(AlbumNameAt(c.hour, c.minute, c.second), c.expected);
    } else {
        EXPECT_THROW(AlbumNameAt(c.hour, c.minute, c.second), std::out_of_range);
    }
}

INSTANTIATE_TEST_SUITE_P(Times, AlbumNameAtTest,
                         ::testing::Values(TimeCase{8, 30, 5, "083005"}, TimeCase{0, 0, 0, "000000"},
                                           TimeCase{23, 59, 59, "235959"}, TimeCase{12, 0, 9, "120009"},
                                           TimeCase{24, 0, 0, nullptr}, TimeCase{10, 60, 0, nullptr},
                                           TimeCase{10, 0, 60, nullptr}, TimeCase{-1, 0, 0, nullptr}));

// What is already in use beside and in the album index.
struct NameCase {
    const char* name;
    int hour;
    int minute;
    int second;
    std::vector<const char*> folders;   // album folders that exist
    std::vector<const char*> files;     // plain files of album-name form in Images/MyPhoto/
    std::vector<const char*> captions;  // album sections with a Caption
    std::vector<const char*> dates;     // album sections with only a Date
    std::vector<const char*> items;     // Data/Item0 ...
    const char* itemCount;              // Data/ItemCount; nullptr: not written
    const char* expected;
};

std::ostream& operator<<(std::ostream& out, const NameCase& c)
{
    return out << c.name;
}

class NewAlbumNameTest : public ProgramFolderTest<::testing::TestWithParam<NameCase>> {};

TEST_P(NewAlbumNameTest, FirstFreeSecond)
{
    const NameCase& c = GetParam();
    const std::string myPhoto = appPath("Images/MyPhoto/");
    for (const char* folder : c.folders) {
        // create_directory makes only the last level, so this relies on Images/MyPhoto/ already
        // being there; each name becomes a folder that takes that second.
        std::filesystem::create_directory(myPhoto + folder);
    }
    for (const char* file : c.files) {
        // A plain file of album-name form takes the name just as a folder does: FileInTheWay
        // expects 083006.
        WriteBytes(myPhoto + file, "not a folder");
    }
    for (const char* album : c.captions) {
        // An album section counts as a use whether it holds a Caption or, below, only a Date.
        WriteIniValue(album, "Caption", "春游", albumIndex());
    }
    for (const char* album : c.dates) {
        WriteIniValue(album, "Date", "2009-04-01", albumIndex());
    }
    // With itemCount null and every list empty, nothing is written at all, so NoIndexYet runs
    // without an index file and still gets the asked-for name.
    if (c.itemCount) {
        WriteIniValue("Data", "ItemCount", c.itemCount, albumIndex());
    }
    // Items are written as Item0, Item1, ... in list order, so an entry's position decides whether
    // it falls under ItemCount. In ItemBeyondCountIsFree, count 1 lists only Item0 = 090000, and
    // Item1 = 083005 leaves 083005 free.
    for (std::size_t i = 0; i < c.items.size(); ++i) {
        WriteIniValue("Data", "Item" + std::to_string(i), c.items[i], albumIndex());
    }

    EXPECT_EQ(NewAlbumName(albumIndex(), c.hour, c.minute, c.second), c.expected);
}

// In RunOfTakenSeconds each second from 083005 to 083009 is taken a different way: folder,
// caption, Item1 under count 2, folder, file. That gives 083010. MinuteCarry, HourCarry and
// MidnightWraps show the step carrying into minutes and hours and wrapping 235959 to 000000.
INSTANTIATE_TEST_SUITE_P(
    Uses, NewAlbumNameTest,
    ::testing::Values(
        NameCase{"FreeNameAsIs", 8, 30, 5, {}, {}, {}, {}, {}, "0", "083005"},
        NameCase{"NoIndexYet", 8, 30, 5, {}, {}, {}, {}, {}, nullptr, "083005"},
        NameCase{"OtherAlbumsDoNotMatter", 8, 30, 5, {"083004"}, {}, {"083006"}, {}, {"083004"}, "1", "083005"},
        NameCase{"FolderTaken", 8, 30, 5, {"083005"}, {}, {}, {}, {}, "0", "083006"},
        NameCase{"FileInTheWay", 8, 30, 5, {}, {"083005"}, {}, {}, {}, "0", "083006"},
        NameCase{"SectionWithCaption", 8, 30, 5, {}, {}, {"083005"}, {}, {}, "0", "083006"},
        NameCase{"SectionWithDate", 8, 30, 5, {}, {}, {}, {"083005"}, {}, "0", "083006"},
        NameCase{"ListedItem", 8, 30, 5, {}, {}, {}, {}, {"090000", "083005"}, "2", "083006"},
        NameCase{"ItemBeyondCountIsFree", 8, 30, 5, {}, {}, {}, {}, {"090000", "083005"}, "1", "083005"},
        NameCase{"UnreadableCountListsNothing", 8, 30, 5, {}, {}, {}, {}, {"083005"}, "x", "083005"},
        NameCase{"RunOfTakenSeconds",
                 8, 30, 5,
                 {"083005", "083008"}, {"083009"}, {"083006"}, {}, {"090000", "083007"}, "2",
                 "083010"},
        NameCase{"MinuteCarry", 8, 30, 59, {"083059"}, {}, {}, {}, {}, "0", "083100"},
        NameCase{"HourCarry", 10, 59, 59, {"105959"}, {}, {}, {}, {}, "0", "110000"},
        NameCase{"MidnightWraps", 23, 59, 59, {"235959"}, {}, {}, {}, {}, "0", "000000"},
        NameCase{"RunAcrossMidnight",
                 23, 59, 58,
                 {"235958"}, {}, {"235959"}, {}, {"000000"}, "1",
                 "000001"}),
    [](const ::testing::TestParamInfo<NameCase>& info) { return std::string(info.param.name); });

TEST(NewAlbumNameRangeTest, RejectsATimeThatIsNoTimeOfDay)
{
    // The time is rejected with std::out_of_range even though the index path does not exist.
    EXPECT_THROW(NewAlbumName("/nonexistent/Images/MyPhoto/config.dll", 24, 0, 0), std::out_of_range);
}

} // namespace
} // namespace palvina::test
