/*
 * Tests the lenient integer parser against a table of texts, then how slideshow options, the
 * picture list and the slide interval are read from play list text. Each play list is written in
 * UTF-8 and turned into GBK before IniValues parses it, as the bytes of a file on disk would be.
 * The option tests check each field's default, how each key's value is read, and which colour keys
 * are reported as unreadable. The list tests check entry order, gaps, bad counts, the count limit
 * and reading from a real or missing file.
 */
#include "saver/rules/LenientNumber.h"
#include "saver/rules/SlideshowOptions.h"

#include "files/GbkText.h"
#include "files/IniValues.h"
#include "files/TempFolder.h"

#include <gtest/gtest.h>

#include <climits>
#include <ostream>
#include <string>

namespace palvina {
namespace {

// One input text and the value ParseLenientInt must return for it when the default is 77; an
// expected 77 means the text is rejected.
struct NumberCase {
    const char* text;
    int expected;
};

// gtest names a failing case by this output, so the report shows the quoted input text.
void PrintTo(const NumberCase& number, std::ostream* out)
{
    *out << '"' << number.text << '"';
}

class LenientNumbers : public testing::TestWithParam<NumberCase> {};

TEST_P(LenientNumbers, ReadAsTheClassLibraryDoesWithDefault77)
{
    EXPECT_EQ(ParseLenientInt(GetParam().text, 77), GetParam().expected);
}

// Accepted forms are decimal, hex after 0x, 0X, $ or x, leading blanks and a sign before the
// prefix; "$FFFFFFFF" gives -1 because hex keeps its 32-bit pattern, while decimal 2147483648 is
// out of range and falls back. A value over 32 bits, trailing blank, fraction, lone sign or
// prefix, bad digit or sign after the prefix each give the default.
INSTANTIATE_TEST_SUITE_P(SlideshowOptions, LenientNumbers,
                         testing::Values(NumberCase{"12", 12}, NumberCase{"0x10", 16}, NumberCase{"0X1f", 31},
                                         NumberCase{"$10", 16}, NumberCase{"x10", 16}, NumberCase{" 12", 12},
                                         NumberCase{"\t5", 5}, NumberCase{"-3", -3}, NumberCase{"+3", 3},
                                         NumberCase{"-$10", -16}, NumberCase{"$FFFFFFFF", -1},
                                         NumberCase{"2147483647", INT_MAX}, NumberCase{"-2147483648", INT_MIN},
                                         NumberCase{"2147483648", 77}, NumberCase{"$100000000", 77},
                                         NumberCase{"abc", 77}, NumberCase{"", 77}, NumberCase{"12 ", 77},
                                         NumberCase{"1.5", 77}, NumberCase{"-", 77}, NumberCase{"$", 77},
                                         NumberCase{"0x", 77}, NumberCase{"$1G", 77}, NumberCase{"0x-1", 77}));

// Lets the tests write Chinese file names in UTF-8 source while IniValues receives GBK bytes.
IniValues PlayList(const std::string& lines)
{
    return IniValues(Utf8ToGbk(lines));
}

TEST(SlideshowOptions, WithoutAnOptionsSectionEveryDefaultApplies)
{
    // Only a [PlayList] section is given, so every field keeps its default, and unreadColours
    // stays empty because no colour key was read.
    const SlideshowOptions options = ReadSlideshowOptions(PlayList("[PlayList]\r\nCount=2\r\n"));
    EXPECT_EQ(options.mediaOrder, 0);
    EXPECT_TRUE(options.exitOnMove);
    EXPECT_TRUE(options.exitOnClick);
    EXPECT_TRUE(options.exitOnKey);
    EXPECT_EQ(options.backgroundKind, 2);
    EXPECT_EQ(options.solidColour, kSaverBlack);
    EXPECT_EQ(options.gradientFrom, kSaverNavy);
    EXPECT_EQ(options.gradientTo, kSaverBlack);
    EXPECT_EQ(options.gradientIndex, 4);
    EXPECT_EQ(options.picturePath, "");
    EXPECT_EQ(options.placementIndex, 0);
    EXPECT_EQ(options.slideSizeRule, 0);
    EXPECT_EQ(options.intervalSeconds, 4);
    EXPECT_TRUE(options.unreadColours.empty());
}

TEST(SlideshowOptions, ReadsEveryKeyLeniently)
{
    // A lower-case section and key are still found. "$2" is hex, any nonzero value such as -1
    // counts as true, and "0x0" as false. " 3 " still reads 3 although the bare parser rejects "12
    // ". "abc" keeps the default 0, and "0x10" gives 16 seconds.
    const SlideshowOptions options = ReadSlideshowOptions(PlayList(
        "[options]\r\nmediaorder=$2\r\nG_CheckMove=0\r\nG_CheckClick=-1\r\nG_CheckKey=0x0\r\n"
        "B_RadioIndex= 3 \r\nB_ColorSoild=clRed\r\nB_ColorFrom=$00FF8000\r\nB_ColorTo=255\r\n"
        "B_ComGradient=9\r\nB_EdtPic=/pictures/背景.jpg\r\nB_ComImgStyle=2\r\nI_ComImagesize=abc\r\n"
        "I_EdtTime=0x10\r\n"));
    EXPECT_EQ(options.mediaOrder, 2);
    EXPECT_FALSE(options.exitOnMove);
    EXPECT_TRUE(options.exitOnClick);
    EXPECT_FALSE(options.exitOnKey);
    EXPECT_EQ(options.backgroundKind, 3);
    // The colour name clRed is expected to read as 0x0000FF, with red in the low byte.
    EXPECT_EQ(options.solidColour, 0x0000FFu);
    EXPECT_EQ(options.gradientFrom, 0x00FF8000u);
    EXPECT_EQ(options.gradientTo, 255u);
    EXPECT_EQ(options.gradientIndex, 9);
    EXPECT_EQ(options.picturePath, "/pictures/背景.jpg");
    EXPECT_EQ(options.placementIndex, 2);
    EXPECT_EQ(options.slideSizeRule, 0);
    EXPECT_EQ(options.intervalSeconds, 16);
}

TEST(SlideshowOptions, AColourTextThatIsNoColourTakesTheDefaultAndIsNamed)
{
    // "reddish" and "clNope" name no colour, so their fields keep the defaults, while clWhite is
    // read as 0xFFFFFF.
    const SlideshowOptions options = ReadSlideshowOptions(
        PlayList("[Options]\r\nB_ColorSoild=reddish\r\nB_ColorFrom=clNope\r\nB_ColorTo=clWhite\r\n"));
    EXPECT_EQ(options.solidColour, kSaverBlack);
    EXPECT_EQ(options.gradientFrom, kSaverNavy);
    EXPECT_EQ(options.gradientTo, 0xFFFFFFu);
    // Only the keys that failed are listed, in the order they are read.
    EXPECT_EQ(options.unreadColours, (std::vector<std::string>{"B_ColorSoild", "B_ColorFrom"}));
}

TEST(SlideshowOptions, PicturesAreThePlayFolderPlusEachEntryInListOrder)
{
    // The entries are written in the order F0, F2, F1, but pictures come out by index. Each name
    // is appended straight to the folder text, which therefore ends in a slash.
    const IniValues text = PlayList("[PlayList]\r\nCount=3\r\nF0_Img=a.jpg\r\nF2_Img=图片.bmp\r\nF1_Img=b.jpg\r\n");
    const PlayListPictures list = ReadPlayListPictures(text, "/channel/");
    EXPECT_EQ(list.count, 3);
    EXPECT_EQ(list.pictures, (std::vector<std::string>{"/channel/a.jpg", "/channel/b.jpg", "/channel/图片.bmp"}));
}

TEST(SlideshowOptions, CountIsReadAsWrittenWithMissingEntriesLeftEmpty)
{
    // Count=2 with no F1 entry still gives two pictures: the missing entry becomes the bare folder
    // path instead of being dropped.
    const PlayListPictures list = ReadPlayListPictures(PlayList("[PlayList]\r\nCount=2\r\nF0_Img=a.jpg\r\n"), "/c/");
    EXPECT_EQ(list.pictures, (std::vector<std::string>{"/c/a.jpg", "/c/"}));

    // Empty, non-numeric, negative and zero counts all give no pictures; the count itself is only
    // required to be at most 0.
    for (const char* count : {"", "x", "-4", "0"}) {
        const PlayListPictures empty =
            ReadPlayListPictures(PlayList(std::string("[PlayList]\r\nCount=") + count + "\r\n"), "/c/");
        EXPECT_LE(empty.count, 0) << count;
        EXPECT_TRUE(empty.pictures.empty()) << count;
    }
    // A count far beyond the limit is clamped to kMaxListEntries.
    EXPECT_EQ(ReadPlayListPictures(PlayList("[PlayList]\r\nCount=2000000000\r\n"), "/c/").count,
              kMaxListEntries);
}

TEST(SlideshowOptions, APlayListIsReadFromItsFileAndAMissingFileIsEmpty)
{
    test::TempFolder folder;
    // The play list file holds GBK text; a missing file reads as text with no entries, so its
    // count is 0.
    test::WriteBytes(folder.file("config.dll"), Utf8ToGbk("[PlayList]\r\nCount=1\r\nF0_Img=一.jpg\r\n"));
    const PlayListPictures list = ReadPlayListPictures(ReadPlayListText(folder.file("config.dll")), folder.path());
    EXPECT_EQ(list.pictures, (std::vector<std::string>{folder.file("一.jpg")}));
    EXPECT_EQ(ReadPlayListPictures(ReadPlayListText(folder.file("missing.dll")), folder.path()).count, 0);
}

TEST(SlideshowOptions, IntervalIsSecondsTimesAThousandAndZeroNeverFires)
{
    // Seconds are multiplied by 1000, zero or negative seconds give 0, and 3000000 seconds (3e9
    // ms) is clamped to INT_MAX.
    EXPECT_EQ(SlideIntervalMs(4), 4000);
    EXPECT_EQ(SlideIntervalMs(1), 1000);
    EXPECT_EQ(SlideIntervalMs(0), 0);
    EXPECT_EQ(SlideIntervalMs(-5), 0);
    EXPECT_EQ(SlideIntervalMs(3000000), INT_MAX);
}

} // namespace
} // namespace palvina
