/*
 * Drives the album index functions through a real index file in a program folder set up by
 * ProgramFolderTest. AlbumIndexFolder writes the index's Data section (ItemCount and Item<i>) and
 * one section per album, and its `data` helper reads Data keys back. Each test then calls
 * ReadAlbumList, DeleteAlbumFromIndex, AlbumFolderPath or WriteAlbumStartSettings and checks the
 * file with ReadIniValue or its raw bytes. The parameterised suites take case structs whose name
 * both prints on failure and names the instance. The fault suite compares a delete cut off by
 * CommitFault with an undisturbed run of the same delete.
 */
#include "chooser/rules/AlbumIndex.h"
#include "files/AppSettings.h"
#include "files/Errors.h"
#include "files/IniFile.h"
#include "fixtures/CommitFault.h"
#include "fixtures/ProgramFolderTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace palvina::test {
namespace {

// Item<i> values; nullptr leaves the key out.
using Items = std::vector<const char*>;

// The Base parameter lets the same helpers serve TEST_F (plain Test) and TEST_P (TestWithParam).
// Because the base is dependent, its members are reached through this->.
template <typename Base = ::testing::Test>
class AlbumIndexFolder : public ProgramFolderTest<Base> {
protected:
    // Writes Data/Item<i> for the given entries and, unless nullptr, Data/ItemCount.
    void writeData(const Items& items, const char* count)
    {
        // A null count leaves ItemCount missing, which the bad-count cases need.
        if (count) {
            WriteIniValue("Data", "ItemCount", count, this->albumIndex());
        }
        for (std::size_t i = 0; i < items.size(); ++i) {
            // A null entry writes no key but still uses up its index, so later entries keep their
            // positions: {"a", nullptr, "b"} writes Item0 and Item2.
            if (items[i]) {
                WriteIniValue("Data", "Item" + std::to_string(i), items[i], this->albumIndex());
            }
        }
    }

    void addAlbum(const char* name, const char* caption, const char* numbers, const char* date, const char* isFrame)
    {
        WriteIniValue(name, "Caption", caption, this->albumIndex());
        WriteIniValue(name, "Numbers", numbers, this->albumIndex());
        WriteIniValue(name, "Date", date, this->albumIndex());
        // A null isFrame leaves the key missing, while "" writes an empty value; the frame cases
        // tell the two apart.
        if (isFrame) {
            WriteIniValue(name, "IsFrame", isFrame, this->albumIndex());
        }
    }

    // Reads a key of the Data section of the index.
    std::string data(const std::string& key) const { return ReadIniValue("Data", key, this->albumIndex()); }
};

class AlbumListTest : public AlbumIndexFolder<> {};

TEST_F(AlbumListTest, OneRowPerListedAlbumInIndexOrder)
{
    // Four entries but a count of 3, so 120000 in Item3 is not listed. Rows follow Item order, not
    // section order, and isFrame "1" is framed while "" and a missing key are not.
    writeData({"110000", "083005", "090000", "120000"}, "3");
    addAlbum("083005", "春游", "12", "2009-04-01", "1");
    addAlbum("090000", "Family", "3", "2009-05-02", nullptr);
    addAlbum("110000", "夏天", "40", "2009-06-03", "");
    addAlbum("120000", "Not listed", "1", "2009-07-04", "1");

    const AlbumList list = ReadAlbumList(albumIndex());

    EXPECT_EQ(list.count, 3);
    const std::vector<AlbumRow> expected{
        {"夏天", "40", "2009-06-03", "无", "110000"},
        {"春游", "12", "2009-04-01", "有边框", "083005"},
        {"Family", "3", "2009-05-02", "无", "090000"},
    };
    EXPECT_EQ(list.rows, expected);
}

TEST_F(AlbumListTest, MissingItemGivesAnEmptyRow)
{
    // The missing Item1 still yields a row, with empty cells and the unframed text, and later rows
    // keep their places.
    writeData({"083005", nullptr, "090000"}, "3");
    addAlbum("083005", "春游", "12", "2009-04-01", "1");
    addAlbum("090000", "Family", "3", "2009-05-02", "1");

    const AlbumList list = ReadAlbumList(albumIndex());

    ASSERT_EQ(list.rows.size(), 3u);
    EXPECT_EQ(list.rows[1], (AlbumRow{"", "", "", "无", ""}));
    EXPECT_EQ(list.rows[2].caption, "Family");
}

TEST_F(AlbumListTest, AlbumWithoutSectionGivesEmptyCells)
{
    // A listed name with no section of its own still gives a row carrying just its name.
    writeData({"083005"}, "1");
    const AlbumList list = ReadAlbumList(albumIndex());
    ASSERT_EQ(list.rows.size(), 1u);
    EXPECT_EQ(list.rows[0], (AlbumRow{"", "", "", "无", "083005"}));
}

TEST_F(AlbumListTest, CountWithoutEntries)
{
    // The count is returned as read. A count of -2 stays -2 and gives no rows, even though Item0
    // exists.
    writeData({}, "0");
    EXPECT_EQ(ReadAlbumList(albumIndex()).count, 0);
    EXPECT_TRUE(ReadAlbumList(albumIndex()).rows.empty());

    writeData({"083005"}, "-2");
    const AlbumList negative = ReadAlbumList(albumIndex());
    EXPECT_EQ(negative.count, -2);
    EXPECT_TRUE(negative.rows.empty());
}

struct FrameCase {
    const char* name;
    const char* isFrame;  // nullptr: the key is missing
    const char* expected;
};

// gtest prints the parameter through this when a case fails.
std::ostream& operator<<(std::ostream& out, const FrameCase& c)
{
    return out << c.name;
}

class AlbumFrameTextTest : public AlbumIndexFolder<::testing::TestWithParam<FrameCase>> {};

// Only exactly 1, blanks in the file aside, is framed: "01", "11", "true", the full-width one,
// zero and -1 all give the unframed text.
TEST_P(AlbumFrameTextTest, FramedOnlyForExactlyOne)
{
    const FrameCase& c = GetParam();
    writeData({"083005"}, "1");
    addAlbum("083005", "春游", "12", "2009-04-01", c.isFrame);
    const AlbumList list = ReadAlbumList(albumIndex());
    ASSERT_EQ(list.rows.size(), 1u);
    EXPECT_EQ(list.rows[0].frameText, c.expected);
}

// Each instance is named from its case's name, so names must stay valid test-name identifiers.
INSTANTIATE_TEST_SUITE_P(
    Values, AlbumFrameTextTest,
    ::testing::Values(FrameCase{"One", "1", "有边框"}, FrameCase{"OneWithBlanksInTheFile", " 1 ", "有边框"},
                      FrameCase{"Missing", nullptr, "无"}, FrameCase{"Empty", "", "无"}, FrameCase{"Zero", "0", "无"},
                      FrameCase{"MinusOne", "-1", "无"}, FrameCase{"LeadingZero", "01", "无"},
                      FrameCase{"Eleven", "11", "无"}, FrameCase{"Word", "true", "无"},
                      FrameCase{"FullWidthOne", "１", "无"}),
    [](const ::testing::TestParamInfo<FrameCase>& info) { return std::string(info.param.name); });

struct BadCountCase {
    const char* name;
    bool indexExists;
    const char* count;  // nullptr: the key is missing
};

std::ostream& operator<<(std::ostream& out, const BadCountCase& c)
{
    return out << c.name;
}

class AlbumBadCountTest : public AlbumIndexFolder<::testing::TestWithParam<BadCountCase>> {
protected:
    // Only when indexExists is the index written; NoIndex leaves no file at all, and the other
    // cases pair an unusable ItemCount with two entries.
    void SetUp() override
    {
        AlbumIndexFolder::SetUp();
        const BadCountCase& c = GetParam();
        if (c.indexExists) {
            writeData({"083005", "090000"}, c.count);
            addAlbum("083005", "春游", "12", "2009-04-01", "1");
        }
    }
};

TEST_P(AlbumBadCountTest, ListFailsToConvert)
{
    // A missing file, a missing or empty count, a word or a fraction all throw ConvertError
    // instead of listing anything.
    EXPECT_THROW(ReadAlbumList(albumIndex()), ConvertError);
}

// The count is read before anything is written: a failed conversion changes nothing.
TEST_P(AlbumBadCountTest, DeleteFailsAndChangesNothing)
{
    const std::string before = ReadBytes(albumIndex());
    EXPECT_THROW(DeleteAlbumFromIndex(albumIndex(), "083005"), ConvertError);
    // A failed delete must not create the index when there was none.
    EXPECT_EQ(std::filesystem::exists(albumIndex()), GetParam().indexExists);
    if (GetParam().indexExists) {
        EXPECT_EQ(ReadBytes(albumIndex()), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Counts, AlbumBadCountTest,
                         ::testing::Values(BadCountCase{"NoIndex", false, nullptr},
                                           BadCountCase{"NoItemCount", true, nullptr},
                                           BadCountCase{"EmptyItemCount", true, ""},
                                           BadCountCase{"Garbage", true, "two"},
                                           BadCountCase{"Fraction", true, "1.5"}),
                         [](const ::testing::TestParamInfo<BadCountCase>& info) { return std::string(info.param.name); });

TEST(AlbumCountTextTest, CountAsRead)
{
    // Negative counts are shown as read, like any other.
    EXPECT_EQ(AlbumCountText(0), "记录数：0");
    EXPECT_EQ(AlbumCountText(12), "记录数：12");
    EXPECT_EQ(AlbumCountText(-2), "记录数：-2");
}

TEST(AlbumFolderPathTest, NextToTheIndexWithTrailingSeparator)
{
    // The album folder sits beside the index file and ends with a separator.
    EXPECT_EQ(AlbumFolderPath("/opt/kestova/Images/MyPhoto/config.dll", "083005"),
              "/opt/kestova/Images/MyPhoto/083005/");
}

// A name from a damaged index never names the index's own folder or one elsewhere, and starting
// such an album writes nothing.
TEST(AlbumFolderPathTest, NameThatIsNotAPlainFolderNameIsRefused)
{
    // Each name is empty, a dot segment, contains a separator of either kind, or is absolute; all
    // are refused with FileWriteError.
    for (const char* name : {"", ".", "..", "../Class", "a/b", "a\\b", "/etc"}) {
        EXPECT_THROW(AlbumFolderPath("/opt/kestova/Images/MyPhoto/config.dll", name), FileWriteError) << name;
    }
}

struct DeleteCase {
    const char* name;
    Items items;
    const char* count;
    const char* album;
    int keptCount;
    // Item0 ... in the file afterwards, as many as `items` has ("" for a missing key).
    std::vector<std::string> itemsAfter;
};

std::ostream& operator<<(std::ostream& out, const DeleteCase& c)
{
    return out << c.name;
}

class AlbumDeleteTest : public AlbumIndexFolder<::testing::TestWithParam<DeleteCase>> {};

TEST_P(AlbumDeleteTest, DropsEveryEntryOfTheNameAndMovesTheRestUp)
{
    const DeleteCase& c = GetParam();
    writeData(c.items, c.count);
    // Each album's caption equals its name, so the checks below can tell the sections apart.
    for (const char* album : {"090000", "100000", "110000"}) {
        addAlbum(album, album, "5", "2009-04-01", "1");
    }
    // The album's folder, with a picture and its play list.
    const std::string folder = appPath("Images/MyPhoto/") + c.album + "/";
    // A folder with a picture and a play list shows that the delete changes only the index, never
    // the album's files.
    std::filesystem::create_directory(folder);
    WriteBytes(folder + "0.jpg", "picture");
    WriteBytes(folder + "config.dll", "[PlayList]\r\nCount=1\r\n");

    DeleteAlbumFromIndex(albumIndex(), c.album);

    EXPECT_EQ(data("ItemCount"), std::to_string(c.keptCount));
    std::vector<std::string> itemsAfter;
    for (std::size_t i = 0; i < c.items.size(); ++i) {
        itemsAfter.push_back(data("Item" + std::to_string(i)));
    }
    EXPECT_EQ(itemsAfter, c.itemsAfter);
    // The deleted album's section is gone; every other album keeps its section.
    EXPECT_EQ(ReadIniValue(c.album, "Caption", albumIndex()), "");
    for (const char* other : {"090000", "100000", "110000"}) {
        if (std::string(other) != c.album) {
            EXPECT_EQ(ReadIniValue(other, "Caption", albumIndex()), other);
        }
    }
    EXPECT_TRUE(std::filesystem::exists(folder + "0.jpg"));
    EXPECT_TRUE(std::filesystem::exists(folder + "config.dll"));

    const AlbumList list = ReadAlbumList(albumIndex());
    EXPECT_EQ(list.count, c.keptCount);
    EXPECT_EQ(list.rows.size(), static_cast<std::size_t>(c.keptCount));
    EXPECT_EQ(AlbumCountText(list.count), "记录数：" + std::to_string(c.keptCount));
}

// MiddleOfThree: 110000 moves up to Item1, and Item2 keeps its old value, hidden by the count of
// 2. NameTwice drops both 090000 entries, so 100000 and 110000 move to Item0 and Item1 while Item2
// and Item3 are left as they were. NotListed and EntryBeyondCountIgnored change nothing, because
// only entries within the count are searched. In MissingEntryKeptAsEmpty, Item1 stays empty after
// 110000 is removed.
INSTANTIATE_TEST_SUITE_P(
    Indexes, AlbumDeleteTest,
    ::testing::Values(
        DeleteCase{"MiddleOfThree", {"090000", "100000", "110000"}, "3", "100000", 2, {"090000", "110000", "110000"}},
        DeleteCase{"First", {"090000", "100000", "110000"}, "3", "090000", 2, {"100000", "110000", "110000"}},
        DeleteCase{"Last", {"090000", "100000", "110000"}, "3", "110000", 2, {"090000", "100000", "110000"}},
        DeleteCase{"OnlyAlbum", {"090000"}, "1", "090000", 0, {"090000"}},
        DeleteCase{"NameTwice",
                   {"090000", "100000", "090000", "110000"},
                   "4",
                   "090000",
                   2,
                   {"100000", "110000", "090000", "110000"}},
        DeleteCase{"NotListed", {"090000", "100000"}, "2", "110000", 2, {"090000", "100000"}},
        DeleteCase{"EntryBeyondCountIgnored",
                   {"090000", "100000", "110000"},
                   "2",
                   "110000",
                   2,
                   {"090000", "100000", "110000"}},
        DeleteCase{"MissingEntryKeptAsEmpty", {"090000", nullptr, "110000"}, "3", "110000", 2, {"090000", "", "110000"}}),
    [](const ::testing::TestParamInfo<DeleteCase>& info) { return std::string(info.param.name); });

// A delete cut off by a failed write at any point leaves the index as it was or as it is after
// the delete: the albums behind the deleted one are never lost.
class AlbumDeleteFaultTest : public AlbumIndexFolder<::testing::TestWithParam<int>> {};

// A first, undisturbed delete records the expected new bytes; restoring the old bytes then lets
// the same delete run again with a fault.
TEST_P(AlbumDeleteFaultTest, TheIndexIsOldOrNew)
{
    writeData({"090000", "100000", "110000"}, "3");
    for (const char* album : {"090000", "100000", "110000"}) {
        addAlbum(album, album, "5", "2009-04-01", "1");
    }
    const std::string before = ReadBytes(albumIndex());
    DeleteAlbumFromIndex(albumIndex(), "090000");
    const std::string after = ReadBytes(albumIndex());
    WriteBytes(albumIndex(), before);

    {
        // The fault lives only inside this block, so the reads below are not affected; a
        // FileWriteError from the delete is expected and swallowed.
        CommitFault fault(GetParam());
        try {
            DeleteAlbumFromIndex(albumIndex(), "090000");
        } catch (const FileWriteError&) {
        }
    }

    const std::string index = ReadBytes(albumIndex());
    EXPECT_TRUE(index == before || index == after) << index;
    std::vector<std::string> names;
    for (const AlbumRow& row : ReadAlbumList(albumIndex()).rows) {
        names.push_back(row.albumName);
    }
    ASSERT_FALSE(names.empty());
    // 110000 is the last row in both the old and the new index, so it must survive whichever state
    // the fault left.
    EXPECT_EQ(names.back(), "110000");
}

// Range(0, 5) passes 0 to 4 to CommitFault.
INSTANTIATE_TEST_SUITE_P(FailingWrite, AlbumDeleteFaultTest, ::testing::Range(0, 5));

class AlbumIndexTest : public AlbumIndexFolder<> {};

// A damaged entry that names the list's own section must not erase the list.
TEST_F(AlbumIndexTest, DeletingAnEntryNamedDataKeepsTheList)
{
    // The entry "data" differs from the section "Data" only in case; deleting that album must
    // still leave ItemCount and Item0 of the list.
    writeData({"090000", "data"}, "2");
    DeleteAlbumFromIndex(albumIndex(), "data");
    EXPECT_EQ(data("ItemCount"), "1");
    EXPECT_EQ(data("Item0"), "090000");
}

TEST_F(AlbumIndexTest, StartSettingsInOrder)
{
    writeData({"090000", "093015"}, "2");

    // PlayPath becomes the album's folder with a trailing separator, ClassId becomes 2 and
    // ItemIndex the given 1.
    WriteAlbumStartSettings(albumIndex(), "093015", 1);

    EXPECT_EQ(ReadAppSetting("App", "PlayPath"), appPath("Images/MyPhoto/093015/"));
    EXPECT_EQ(ReadAppSetting("App", "ClassId"), "2");
    EXPECT_EQ(ReadAppSetting("App", "ItemIndex"), "1");
    // Keys new to the settings file are added in the order they are written.
    const std::string settings = ReadBytes(appPath("config.ini"));
    const std::size_t playPath = settings.find("PlayPath=");
    const std::size_t classId = settings.find("ClassId=");
    const std::size_t itemIndex = settings.find("ItemIndex=");
    ASSERT_NE(playPath, std::string::npos);
    EXPECT_LT(playPath, classId);
    EXPECT_LT(classId, itemIndex);
    // npos is the largest size_t, so a missing ItemIndex would pass the EXPECT_LT above; this
    // check catches it.
    EXPECT_NE(itemIndex, std::string::npos);
}

TEST_F(AlbumIndexTest, StartSettingsReplaceTheCurrentChannel)
{
    // The three keys of a current channel are replaced, while PlayTime, which the call does not
    // write, keeps its value.
    WriteAppSetting("App", "PlayPath", appPath("Images/Illustrated/7/"));
    WriteAppSetting("App", "ClassId", "0");
    WriteAppSetting("App", "ItemIndex", "7");
    WriteAppSetting("App", "PlayTime", "15000");

    WriteAlbumStartSettings(albumIndex(), "000001", 0);

    EXPECT_EQ(ReadAppSetting("App", "PlayPath"), appPath("Images/MyPhoto/000001/"));
    EXPECT_EQ(ReadAppSetting("App", "ClassId"), "2");
    EXPECT_EQ(ReadAppSetting("App", "ItemIndex"), "0");
    EXPECT_EQ(ReadAppSetting("App", "PlayTime"), "15000");
}

} // namespace
} // namespace palvina::test
