/*
 * Tests SaveAlbumFiles, which writes an album's play list into its folder and its entry into the
 * album index. The tests check the exact bytes, how new albums are appended while edits rewrite
 * only their own section, and which inputs fail while leaving both files untouched. They also
 * check that a write cut off at any point leaves the index either old or complete. The fixture's
 * save() passes a fixed date, so the date written is always kToday, and index() and list() read
 * single keys back.
 */
#include "AlbumFolderTest.h"
#include "albums/rules/AlbumFiles.h"
#include "files/Errors.h"
#include "files/Folders.h"
#include "files/IniFile.h"
#include "fixtures/CommitFault.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace palvina::test {
namespace {

constexpr const char* kToday = "2024-05-06";

class AlbumSaveTest : public AlbumFolderTest<> {
protected:
    // isNewAlbum 1 appends the album to the index list; the edit tests pass 0 and 2.
    void save(int isNewAlbum, const std::string& caption = "Beach", int numbers = 0, const AlbumLook& look = {})
    {
        SaveAlbumFiles(albumIndex(), kAlbum, isNewAlbum, AlbumSave{caption, numbers, kToday}, look);
    }
    std::string index(const std::string& section, const std::string& key) const
    {
        return ReadIniValue(section, key, albumIndex());
    }
    std::string list(const std::string& section, const std::string& key) const
    {
        return ReadIniValue(section, key, playList());
    }
};

// The whole play list and index of one new album, byte for byte (GB18030, CR LF).
TEST_F(AlbumSaveTest, NewAlbumFilesByteForByte)
{
    // Writing the whole index first fixes the byte layout that the expected text is compared with.
    WriteBytes(albumIndex(), "[Data]\r\nItemCount=0\r\n");
    // skipped.png is in the folder but png is not a listed picture type, so Count is 1.
    addFiles({"海边.jpg", "skipped.png"});
    AlbumLook look;
    look.BackgroundKind = 2;
    look.SolidColour = 0x800000;    // clNavy
    look.GradientStart = 0x123456;
    look.GradientEnd = 0xFF00000F;     // clBtnFace
    look.GradientDirection = 1;
    // Expected in EdtPic with its blanks trimmed.
    look.BackgroundPicture = "  /图片/背景.jpg \t";
    look.RandomMask = true;
    look.FramePicturePath = appPath("Images/Iframe/边框.bmp");
    look.Framed = true;

    // The caption is saved trimmed. Colours come out as names where one matches, and otherwise as
    // $ followed by eight hex digits.
    save(1, " 春游 ", 1, look);

    // A blank line follows only the Stype section, and the sections come in the order Stype,
    // PlayList, BlkOption, PicSet.
    EXPECT_EQ(ReadBytes(playList()),
              "[Stype]\r\nStype=MyPhoto\r\n\r\n[PlayList]\r\nCount=1\r\nF0_Img=\xBA\xA3\xB1\xDF.jpg\r\n"
              "[BlkOption]\r\nnRadioTag=2\r\nColorSoild=clNavy\r\nColorFrom=$00123456\r\nColorTo=$FF00000F\r\n"
              "ComGradient=1\r\nEdtPic=/\xCD\xBC\xC6\xAC/\xB1\xB3\xBE\xB0.jpg\r\n"
              "[PicSet]\r\nCheckMask=-1\r\nsIfrmaeImgFile=" +
                  appPath("Images/Iframe/\xB1\xDF\xBF\xF2.bmp") + "\r\nIsFrame=1\r\n");
    EXPECT_EQ(ReadBytes(albumIndex()), "[Data]\r\nItemCount=1\r\nItem0=083005\r\n"
                                       "[083005]\r\nCaption=\xB4\xBA\xD3\xCE\r\nNumbers=1\r\nDate=2024-05-06\r\n"
                                       "IsFrame=1\r\n");
}

TEST_F(AlbumSaveTest, NewAlbumWithoutPicturesIsAppended)
{
    WriteIniValue("Data", "ItemCount", "2", albumIndex());
    WriteIniValue("Data", "Item0", "070000", albumIndex());
    WriteIniValue("Data", "Item1", "071500", albumIndex());

    // The prompt caption is stored as typed. The new item takes the old count as its number
    // (Item2), and the count becomes 3.
    save(1, kAlbumTitlePrompt, 0);

    EXPECT_EQ(index("Data", "ItemCount"), "3");
    EXPECT_EQ(index("Data", "Item0"), "070000");
    EXPECT_EQ(index("Data", "Item1"), "071500");
    EXPECT_EQ(index("Data", "Item2"), kAlbum);
    EXPECT_EQ(index(kAlbum, "Caption"), kAlbumTitlePrompt);
    EXPECT_EQ(index(kAlbum, "Numbers"), "0");
    EXPECT_EQ(index(kAlbum, "Date"), kToday);
    // A default look writes nRadioTag 0, the colours clBlack, clNavy and clBlack, and empty
    // EdtPic, sIfrmaeImgFile and IsFrame.
    EXPECT_EQ(ReadBytes(playList()), "[Stype]\r\nStype=MyPhoto\r\n\r\n[PlayList]\r\nCount=0\r\n"
                                     "[BlkOption]\r\nnRadioTag=0\r\nColorSoild=clBlack\r\nColorFrom=clNavy\r\n"
                                     "ColorTo=clBlack\r\nComGradient=0\r\nEdtPic=\r\n"
                                     "[PicSet]\r\nCheckMask=0\r\nsIfrmaeImgFile=\r\nIsFrame=\r\n");
}

TEST_F(AlbumSaveTest, PictureEntriesFollowTheFolderListing)
{
    WriteIniValue("Data", "ItemCount", "0", albumIndex());
    // Only a.jpg, B.BMP and c.JPG are expected. The png, the jpeg and the name with a line break
    // are left out, and so is the directory named sub.jpg.
    addFiles({"a.jpg", "B.BMP", "c.JPG", "d.png", "e.jpeg", "bad\nname.jpg"});
    std::filesystem::create_directory(albumFolder() + "sub.jpg");

    save(1, "Beach", 3);

    std::vector<std::string> listed;
    // The expected order is the folder listing's, not a sorted one, so the test reads the folder
    // the same way the save does.
    ListImageFiles(albumFolder(), listed);
    std::erase(listed, "bad\nname.jpg");  // no value can hold a line break
    std::vector<std::string> sorted = listed;
    std::sort(sorted.begin(), sorted.end());
    // The numbers argument is 3 here too, but Count comes from the listing.
    ASSERT_EQ(sorted, (std::vector<std::string>{"B.BMP", "a.jpg", "c.JPG"}));

    EXPECT_EQ(list("PlayList", "Count"), "3");
    for (std::size_t i = 0; i < listed.size(); ++i) {
        EXPECT_EQ(list("PlayList", "F" + std::to_string(i) + "_Img"), listed[i]) << i;
    }
    // Entries stop at Count; a key past it reads empty.
    EXPECT_EQ(list("PlayList", "F3_Img"), "");
    // The play list is written into the same folder, but it never lists itself.
    EXPECT_EQ(ReadBytes(playList()).find("config.dll"), std::string::npos);
}

TEST_F(AlbumSaveTest, SecondSaveDoesNotListThePlayList)
{
    WriteIniValue("Data", "ItemCount", "0", albumIndex());
    addFiles({"a.jpg"});
    save(1);
    // The first save created config.dll in the folder, and the second listing must still give one
    // picture.
    save(0);

    EXPECT_EQ(list("PlayList", "Count"), "1");
    EXPECT_EQ(list("PlayList", "F0_Img"), "a.jpg");
}

TEST_F(AlbumSaveTest, OldPlayListIsReplacedWhole)
{
    WriteIniValue("Data", "ItemCount", "1", albumIndex());
    WriteBytes(playList(), "[Options]\r\nMediaOrder=1\r\n[PlayList]\r\nCount=9\r\nF8_Img=gone.jpg\r\n"
                           "WebSite=http://example.com/\r\n[BlkOption]\r\nExtra=1\r\nnRadioTag=1\r\n");

    // Unknown sections and keys, and stale entries such as F8_Img, are not kept.
    save(0);

    EXPECT_EQ(ReadBytes(playList()), "[Stype]\r\nStype=MyPhoto\r\n\r\n[PlayList]\r\nCount=0\r\n"
                                     "[BlkOption]\r\nnRadioTag=0\r\nColorSoild=clBlack\r\nColorFrom=clNavy\r\n"
                                     "ColorTo=clBlack\r\nComGradient=0\r\nEdtPic=\r\n"
                                     "[PicSet]\r\nCheckMask=0\r\nsIfrmaeImgFile=\r\nIsFrame=\r\n");
}

// An edit, whatever its flag other than 1, keeps the album list and rewrites the album's keys.
class AlbumEditSaveTest : public AlbumSaveTest, public ::testing::WithParamInterface<int> {};

TEST_P(AlbumEditSaveTest, KeepsTheItemListAndRewritesDate)
{
    const std::string before = "[Data]\r\nItemCount=2\r\nItem0=070000\r\nItem1=083005\r\n";
    WriteBytes(albumIndex(), before + "[083005]\r\nCaption=Old\r\nNumbers=7\r\nDate=2001-02-03\r\nIsFrame=1\r\n");

    save(GetParam(), "New", 2);

    // The edit writes a default look, so IsFrame is rewritten empty, while the Data section stays
    // byte for byte.
    EXPECT_EQ(ReadBytes(albumIndex()),
              before + "[083005]\r\nCaption=New\r\nNumbers=2\r\nDate=2024-05-06\r\nIsFrame=\r\n");
}

TEST_P(AlbumEditSaveTest, DoesNotReadItemCount)
{
    // An edit never parses the count, so a value that is not a number stays as it is and causes no
    // error.
    WriteIniValue("Data", "ItemCount", "many", albumIndex());

    save(GetParam());

    EXPECT_EQ(index("Data", "ItemCount"), "many");
    EXPECT_EQ(index(kAlbum, "Date"), kToday);
    EXPECT_EQ(list("PlayList", "Count"), "0");
}

INSTANTIATE_TEST_SUITE_P(Flags, AlbumEditSaveTest, ::testing::Values(0, 2));

struct CaptionCase {
    const char* typed;
    const char* saved;
};

std::ostream& operator<<(std::ostream& out, const CaptionCase& c)
{
    return out << "'" << c.typed << "'";
}

class AlbumCaptionTest : public AlbumSaveTest, public ::testing::WithParamInterface<CaptionCase> {};

TEST_P(AlbumCaptionTest, SavedTrimmedAndReadBack)
{
    WriteIniValue("Data", "ItemCount", "0", albumIndex());

    save(1, GetParam().typed);

    EXPECT_EQ(index(kAlbum, "Caption"), GetParam().saved);
    EXPECT_EQ(ReadAlbumEdit(albumIndex(), kAlbum).Caption, GetParam().saved);
}

// Captions keep inner blanks and an equals sign; an empty caption is saved empty.
INSTANTIATE_TEST_SUITE_P(Captions, AlbumCaptionTest,
                         ::testing::Values(CaptionCase{"  Beach \t", "Beach"},
                                           CaptionCase{kAlbumTitlePrompt, kAlbumTitlePrompt},
                                           CaptionCase{"", ""}, CaptionCase{" 春游 海边\r\n", "春游 海边"},
                                           CaptionCase{"a=b", "a=b"}));

// A new album whose index count is not a whole number that can grow: nothing at all is written.
struct BadCountCase {
    const char* itemCount;  // nullptr: no index file
};

std::ostream& operator<<(std::ostream& out, const BadCountCase& c)
{
    return out << (c.itemCount ? "'" + std::string(c.itemCount) + "'" : std::string("no index"));
}

class AlbumBadCountTest : public AlbumSaveTest, public ::testing::WithParamInterface<BadCountCase> {};

TEST_P(AlbumBadCountTest, WritesNothing)
{
    std::string before;
    if (GetParam().itemCount) {
        before = std::string("[Data]\r\nItemCount=") + GetParam().itemCount + "\r\nItem0=070000\r\n";
        WriteBytes(albumIndex(), before);
    }
    addFiles({"a.jpg"});

    // The count is checked before either file is written.
    EXPECT_THROW(save(1), ConvertError);

    // When there was no index file, none is created.
    EXPECT_EQ(std::filesystem::exists(albumIndex()), GetParam().itemCount != nullptr);
    if (GetParam().itemCount) {
        EXPECT_EQ(ReadBytes(albumIndex()), before);
    }
    EXPECT_FALSE(std::filesystem::exists(playList()));
}

// 2147483647 is the largest int, so the count cannot grow by one, and 99999999999 is beyond the
// int range.
INSTANTIATE_TEST_SUITE_P(Counts, AlbumBadCountTest,
                         ::testing::Values(BadCountCase{nullptr}, BadCountCase{""}, BadCountCase{"abc"},
                                           BadCountCase{"1.5"}, BadCountCase{"1 2"}, BadCountCase{"-1"},
                                           BadCountCase{"2147483647"}, BadCountCase{"99999999999"}));

// A value that cannot be stored (a line break inside) fails before anything is written.
struct UnstorableCase {
    const char* caption;
    const char* backgroundPicture;
    bool inIndex;  // the error names the index, else the play list
};

std::ostream& operator<<(std::ostream& out, const UnstorableCase& c)
{
    return out << (c.inIndex ? "caption" : "background picture");
}

class AlbumUnstorableTest : public AlbumSaveTest, public ::testing::WithParamInterface<UnstorableCase> {};

TEST_P(AlbumUnstorableTest, FailsBeforeWriting)
{
    const std::string before = "[Data]\r\nItemCount=0\r\n";
    WriteBytes(albumIndex(), before);
    AlbumLook look;
    look.BackgroundPicture = GetParam().backgroundPicture;

    try {
        save(1, GetParam().caption, 0, look);
        ADD_FAILURE() << "no error";
    } catch (const FileWriteError& error) {
        // The error's path names the file that would hold the value that cannot be stored.
        EXPECT_EQ(error.path(), GetParam().inIndex ? albumIndex() : playList());
    }

    // Both values are checked before either file is written.
    EXPECT_EQ(ReadBytes(albumIndex()), before);
    EXPECT_FALSE(std::filesystem::exists(playList()));
}

INSTANTIATE_TEST_SUITE_P(Values, AlbumUnstorableTest,
                         ::testing::Values(UnstorableCase{"two\nlines", "", true},
                                           UnstorableCase{"Beach", "/a\r\nb.jpg", false}));

TEST_F(AlbumSaveTest, MissingAlbumFolderFailsWithThePlayListPath)
{
    WriteIniValue("Data", "ItemCount", "0", albumIndex());
    const std::string before = ReadBytes(albumIndex());
    // Without the folder, the play list cannot be written.
    std::filesystem::remove(albumFolder());

    try {
        save(1);
        ADD_FAILURE() << "no error";
    } catch (const FileWriteError& error) {
        EXPECT_EQ(error.path(), playList());
    }
    // The play list goes first: the index does not list an album without one.
    EXPECT_EQ(ReadBytes(albumIndex()), before);
    std::filesystem::create_directory(albumFolder());
    // A second save appends the album as Item0, which shows that the failed save left no entry
    // behind.
    save(1);
    EXPECT_EQ(index("Data", "ItemCount"), "1");
    EXPECT_EQ(index("Data", "Item0"), kAlbum);
    EXPECT_TRUE(std::filesystem::exists(playList()));
}

// A save cut off by a failed write at any point: the index is as it was or holds the whole new
// entry, never a part of it, and it never lists the album before its play list is written.
class AlbumSaveFaultTest : public AlbumSaveTest, public ::testing::WithParamInterface<int> {};

TEST_P(AlbumSaveFaultTest, TheIndexIsOldOrNewAndNamesOnlyAWrittenPlayList)
{
    const std::string before = "[Data]\r\nItemCount=2\r\nItem0=070000\r\nItem1=071500\r\n"
                               "[070000]\r\nCaption=A\r\n[071500]\r\nCaption=B\r\n";
    addFiles({"a.jpg"});
    WriteBytes(albumIndex(), before);
    // A clean save gives the expected new bytes of both files; the starting state is then restored
    // for the faulty save.
    save(1);
    const std::string after = ReadBytes(albumIndex());
    const std::string playListAfter = ReadBytes(playList());
    WriteBytes(albumIndex(), before);
    std::filesystem::remove(playList());

    {
        // The CommitFault for this parameter (0 to 7) lives only for this save; a FileWriteError
        // that the save throws is caught and ignored.
        CommitFault fault(GetParam());
        try {
            save(1);
        } catch (const FileWriteError&) {
        }
    }

    const std::string index = ReadBytes(albumIndex());
    EXPECT_TRUE(index == before || index == after) << index;
    // An index that lists the album must come with the complete play list.
    if (index == after) {
        EXPECT_EQ(ReadBytes(playList()), playListAfter);
    }
}

INSTANTIATE_TEST_SUITE_P(FailingWrite, AlbumSaveFaultTest, ::testing::Range(0, 8));

class AlbumBadNameTest : public AlbumSaveTest, public ::testing::WithParamInterface<const char*> {};

// A name that is no plain folder name reaches neither the index nor any play list: empty would
// make the index its own play list.
TEST_P(AlbumBadNameTest, SaveAndLoadFailBeforeAnyFileIsTouched)
{
    WriteIniValue("Data", "ItemCount", "0", albumIndex());
    const std::string before = ReadBytes(albumIndex());
    // The save throws ConvertError and leaves the index unchanged; reading with the same name
    // throws too.
    EXPECT_THROW(SaveAlbumFiles(albumIndex(), GetParam(), 1, AlbumSave{"x", 0, kToday}, AlbumLook{}), ConvertError);
    EXPECT_EQ(ReadBytes(albumIndex()), before);
    EXPECT_THROW(ReadAlbumEdit(albumIndex(), GetParam()), ConvertError);
}

// An empty name, a parent reference, a path through the parent, and a path with a separator.
INSTANTIATE_TEST_SUITE_P(Names, AlbumBadNameTest, ::testing::Values("", "..", "../083005", "a/b"));

struct ColorCase {
    std::uint32_t colour;
    const char* text;
};

std::ostream& operator<<(std::ostream& out, const ColorCase& c)
{
    return out << c.text;
}

class AlbumColorTest : public AlbumSaveTest, public ::testing::WithParamInterface<ColorCase> {};

TEST_P(AlbumColorTest, WrittenAsColourTextAndReadBack)
{
    WriteIniValue("Data", "ItemCount", "0", albumIndex());
    AlbumLook look;
    // All three colours get the same value, so one case checks every colour key.
    look.SolidColour = look.GradientStart = look.GradientEnd = GetParam().colour;

    save(1, "Beach", 0, look);

    const AlbumEdit edit = ReadAlbumEdit(albumIndex(), kAlbum);
    for (const char* key : {"ColorSoild", "ColorFrom", "ColorTo"}) {
        EXPECT_EQ(list("BlkOption", key), GetParam().text) << key;
    }
    EXPECT_EQ(edit.SolidColour, GetParam().colour);
    EXPECT_EQ(edit.GradientStart, GetParam().colour);
    EXPECT_EQ(edit.GradientEnd, GetParam().colour);
}

// Known values are written as names; the others are written as $ with eight hex digits, high byte
// included, and every one reads back to the same number.
INSTANTIATE_TEST_SUITE_P(Colours, AlbumColorTest,
                         ::testing::Values(ColorCase{0x800000, "clNavy"}, ColorCase{0xFFFFFF, "clWhite"},
                                           ColorCase{0xF0CAA6, "clSkyBlue"}, ColorCase{0x123456, "$00123456"},
                                           ColorCase{0xFF00000F, "$FF00000F"},  // the system colour clBtnFace
                                           ColorCase{0x1FFFFFFF, "$1FFFFFFF"}));

} // namespace
} // namespace palvina::test
