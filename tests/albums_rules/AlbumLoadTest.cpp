/*
 * Tests how ReadAlbumEdit reads an album's settings back. It covers a round trip through
 * SaveAlbumFiles for several looks, a hand-written play list read key by key, and that play list
 * with one key changed or left out, to find which values throw ConvertError and which read to a
 * value. WritePlayList builds each variant from kValidList, so every case differs from the valid
 * list in at most one key.
 */
#include "AlbumFolderTest.h"
#include "albums/rules/AlbumFiles.h"
#include "files/Errors.h"
#include "files/IniFile.h"
#include "files/IniText.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace palvina::test {
namespace {

class AlbumLoadTest : public AlbumFolderTest<> {};

// The look as the builder would hold it after loading the album.
AlbumLook LookOf(const AlbumEdit& edit)
{
    AlbumLook look;
    // An unset BackgroundKind becomes -1, so the whole look can be compared with the saved one.
    look.BackgroundKind = edit.BackgroundKind.value_or(-1);
    look.SolidColour = edit.SolidColour;
    look.GradientStart = edit.GradientStart;
    look.GradientEnd = edit.GradientEnd;
    look.GradientDirection = edit.GradientDirection;
    look.BackgroundPicture = edit.BackgroundPicture;
    look.RandomMask = edit.RandomMask;
    look.FramePicturePath = edit.FramePicturePath;
    look.Framed = edit.Framed;
    return look;
}

struct LookCase {
    const char* name;
    AlbumLook look;
};

std::ostream& operator<<(std::ostream& out, const LookCase& c)
{
    return out << c.name;
}

class AlbumRoundTripTest : public AlbumFolderTest<::testing::TestWithParam<LookCase>> {};

TEST_P(AlbumRoundTripTest, LoadGivesBackTheSavedLook)
{
    // A new album (flag 1) is appended to the index, which needs a count to start from.
    WriteIniValue("Data", "ItemCount", "0", albumIndex());
    AlbumLook saved = GetParam().look;

    SaveAlbumFiles(albumIndex(), kAlbum, 1, AlbumSave{"春游", 0, "2024-05-06"}, saved);
    const AlbumEdit edit = ReadAlbumEdit(albumIndex(), kAlbum);

    // Saving trims the background picture path, so the expected look is trimmed the same way.
    saved.BackgroundPicture = TrimBlanks(saved.BackgroundPicture);
    EXPECT_EQ(LookOf(edit), saved);
    EXPECT_EQ(edit.Caption, "春游");
}

INSTANTIATE_TEST_SUITE_P(
    Looks, AlbumRoundTripTest,
    ::testing::Values(LookCase{"defaults", {}},
                      LookCase{"gradient with mask", {1, 0x0000FF, 0xFF00000F, 0x123456, 1, "", true, "", false}},
                      LookCase{"picture and frame",
                               {2, 0xFFFFFF, 0x800000, 0, 0, "  /图片/背景 1.jpg ", false, "/框/边框.bmp", true}},
                      LookCase{"odd colours", {0, 0xABCDEF, 0x1FFFFFFF, 0x20000000, 0, "/p.bmp", true, "/f.jpg", false}}));

// Album play lists written by hand: the keys ReadAlbumEdit reads, one of them changed.
struct Line {
    const char* section;
    const char* key;
    const char* value;
};

const std::vector<Line> kValidList{
    {"BlkOption", "nRadioTag", "1"},      {"BlkOption", "ColorSoild", "clRed"},
    {"BlkOption", "ColorFrom", "clNavy"}, {"BlkOption", "ColorTo", "$00102030"},
    {"BlkOption", "ComGradient", "1"},    {"BlkOption", "EdtPic", "/bg.jpg"},
    {"PicSet", "CheckMask", "-1"},        {"PicSet", "sIfrmaeImgFile", "/f.bmp"},
    {"PicSet", "IsFrame", "1"},
};

// Writes the valid play list with `key` set to `value` (nullptr: left out).
void WritePlayList(const std::string& path, const std::string& key, const char* value)
{
    IniText text;
    for (const Line& line : kValidList) {
        // The comparison is by text, since key becomes a std::string. An empty key matches no
        // line, so every line is written as it stands.
        if (line.key != key) {
            text.setValue(line.section, line.key, line.value);
        } else if (value) {
            text.setValue(line.section, line.key, value);
        }
    }
    WriteBytes(path, text.bytes());
}

TEST_F(AlbumLoadTest, ReadsEveryValue)
{
    WriteIniValue(kAlbum, "Caption", "海边", albumIndex());
    WritePlayList(playList(), "", nullptr);

    const AlbumEdit edit = ReadAlbumEdit(albumIndex(), kAlbum);

    EXPECT_EQ(edit.Caption, "海边");
    EXPECT_EQ(edit.BackgroundKind, std::optional<int>(1));
    // clRed reads as 0x0000FF and clNavy as 0x800000, with red in the low byte; "$00102030" reads
    // as hex.
    EXPECT_EQ(edit.SolidColour, 0x0000FFu);
    EXPECT_EQ(edit.GradientStart, 0x800000u);
    EXPECT_EQ(edit.GradientEnd, 0x102030u);
    EXPECT_EQ(edit.GradientDirection, 1);
    EXPECT_EQ(edit.BackgroundPicture, "/bg.jpg");
    // CheckMask -1 reads as true.
    EXPECT_TRUE(edit.RandomMask);
    EXPECT_EQ(edit.FramePicturePath, "/f.bmp");
    EXPECT_TRUE(edit.Framed);
}

TEST_F(AlbumLoadTest, MissingPlayListFails)
{
    WriteIniValue(kAlbum, "Caption", "海边", albumIndex());
    // Only the index entry exists; a missing play list is an error and does not fall back to
    // defaults.
    EXPECT_THROW(ReadAlbumEdit(albumIndex(), kAlbum), ConvertError);
}

struct BadValueCase {
    const char* key;
    const char* value;  // nullptr: the key is missing
};

std::ostream& operator<<(std::ostream& out, const BadValueCase& c)
{
    return out << c.key << "=" << (c.value ? c.value : "(missing)");
}

class AlbumBadValueTest : public AlbumFolderTest<::testing::TestWithParam<BadValueCase>> {};

// Each case breaks one key, and the read must throw instead of using a default.
TEST_P(AlbumBadValueTest, Throws)
{
    WritePlayList(playList(), GetParam().key, GetParam().value);
    EXPECT_THROW(ReadAlbumEdit(albumIndex(), kAlbum), ConvertError);
}

// Colours fail when they are empty, missing, an unknown name, hex with a bad digit or a plain
// word; the gradient direction and the mask must be whole numbers.
INSTANTIATE_TEST_SUITE_P(
    Values, AlbumBadValueTest,
    ::testing::Values(BadValueCase{"ColorSoild", ""}, BadValueCase{"ColorSoild", nullptr},
                      BadValueCase{"ColorSoild", "clNotAColour"}, BadValueCase{"ColorFrom", "$12G4"},
                      BadValueCase{"ColorTo", "red"}, BadValueCase{"ComGradient", ""},
                      BadValueCase{"ComGradient", nullptr}, BadValueCase{"ComGradient", "1.5"},
                      BadValueCase{"ComGradient", "horizontal"}, BadValueCase{"CheckMask", ""},
                      BadValueCase{"CheckMask", nullptr}, BadValueCase{"CheckMask", "yes"}));

// Values read without an error: what they give.
struct ReadCase {
    const char* key;
    const char* value;  // nullptr: the key is missing
    std::optional<int> backgroundKind;
    bool randomMask;
    bool framed;
    std::uint32_t solidColour;
};

std::ostream& operator<<(std::ostream& out, const ReadCase& c)
{
    return out << c.key << "=" << (c.value ? c.value : "(missing)");
}

class AlbumReadValueTest : public AlbumFolderTest<::testing::TestWithParam<ReadCase>> {};

TEST_P(AlbumReadValueTest, Reads)
{
    const ReadCase& c = GetParam();
    WritePlayList(playList(), c.key, c.value);

    const AlbumEdit edit = ReadAlbumEdit(albumIndex(), kAlbum);

    EXPECT_EQ(edit.BackgroundKind, c.backgroundKind);
    EXPECT_EQ(edit.RandomMask, c.randomMask);
    EXPECT_EQ(edit.Framed, c.framed);
    EXPECT_EQ(edit.SolidColour, c.solidColour);
}

constexpr std::uint32_t kRed = 0x0000FF;

// An nRadioTag outside 0 to 2, one with a leading zero, an empty one or a missing one reads as no
// kind and does not fail. CheckMask reads true for any nonzero number, and a decimal colour is
// taken as it stands.
INSTANTIATE_TEST_SUITE_P(
    Values, AlbumReadValueTest,
    ::testing::Values(ReadCase{"nRadioTag", "0", 0, true, true, kRed}, ReadCase{"nRadioTag", "2", 2, true, true, kRed},
                      ReadCase{"nRadioTag", "3", std::nullopt, true, true, kRed},
                      ReadCase{"nRadioTag", "01", std::nullopt, true, true, kRed},
                      ReadCase{"nRadioTag", "", std::nullopt, true, true, kRed},
                      ReadCase{"nRadioTag", nullptr, std::nullopt, true, true, kRed},
                      ReadCase{"CheckMask", "0", 1, false, true, kRed}, ReadCase{"CheckMask", "5", 1, true, true, kRed},
                      // Any text other than the empty one chooses the frame.
                      ReadCase{"IsFrame", "0", 1, true, true, kRed}, ReadCase{"IsFrame", "", 1, true, false, kRed},
                      ReadCase{"IsFrame", nullptr, 1, true, false, kRed},
                      // Colour names in any letter case; system colours as their names.
                      ReadCase{"ColorSoild", "CLNAVY", 1, true, true, 0x800000},
                      ReadCase{"ColorSoild", "clBtnFace", 1, true, true, 0xFF00000F},
                      ReadCase{"ColorSoild", "255", 1, true, true, 0xFF}));

TEST_F(AlbumLoadTest, MissingCaptionReadsEmpty)
{
    // The index has no caption for the album. The caption then reads empty and does not fail,
    // unlike a missing play list.
    WritePlayList(playList(), "", nullptr);
    EXPECT_EQ(ReadAlbumEdit(albumIndex(), kAlbum).Caption, "");
}

} // namespace
} // namespace palvina::test
