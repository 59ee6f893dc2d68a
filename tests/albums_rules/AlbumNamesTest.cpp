/*
 * Table tests of three album helpers: the saved name of an album picture, the trimming of blank
 * bytes at both ends of a text, and where an album's play list lies under the program folder.
 */
#include "albums/rules/AlbumFiles.h"
#include "files/AppDir.h"
#include "fixtures/ProgramFolderTest.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace palvina::test {
namespace {

struct NameCase {
    const char* source;
    const char* expected;
};

std::ostream& operator<<(std::ostream& out, const NameCase& c)
{
    return out << "'" << c.source << "'";
}

class AlbumPictureNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(AlbumPictureNameTest, LastExtensionBecomesJpg)
{
    EXPECT_EQ(AlbumPictureName(GetParam().source), GetParam().expected);
}

// Only the file name's last extension changes to .jpg. A dot in a folder name or a leading dot
// does not count as an extension, a name without one gets .jpg added, and a trailing dot is
// replaced.
INSTANTIATE_TEST_SUITE_P(
    Sources, AlbumPictureNameTest,
    ::testing::Values(NameCase{"/photos/Beach.PNG", "Beach.jpg"}, NameCase{"photo.final.png", "photo.final.jpg"},
                      NameCase{"/src/a.bmp", "a.jpg"}, NameCase{"/src/a.gif", "a.jpg"},
                      NameCase{"/src/a.jpg", "a.jpg"}, NameCase{"/src/notes", "notes.jpg"},
                      NameCase{"/home/u/.x.png", ".x.jpg"}, NameCase{"/a.b/c", "c.jpg"},
                      NameCase{"/图片/海边.jpeg", "海边.jpg"}, NameCase{"/src/a.", "a.jpg"}));

struct TrimCase {
    const char* text;
    const char* expected;
};

std::ostream& operator<<(std::ostream& out, const TrimCase& c)
{
    return out << "'" << c.text << "'";
}

class TrimBlanksTest : public ::testing::TestWithParam<TrimCase> {};

TEST_P(TrimBlanksTest, DropsControlBytesAndSpacesAtBothEnds)
{
    EXPECT_EQ(TrimBlanks(GetParam().text), GetParam().expected);
}

// Tabs, CR, LF and other control bytes count as blanks. Blanks inside the text are kept, and an
// all-blank text trims to empty.
INSTANTIATE_TEST_SUITE_P(
    Texts, TrimBlanksTest,
    ::testing::Values(TrimCase{"  春游  ", "春游"}, TrimCase{"\t海 边\r\n", "海 边"}, TrimCase{"\x01x\x1f", "x"},
                      TrimCase{"", ""}, TrimCase{" \t ", ""}, TrimCase{"a  b", "a  b"},
                      // The ideographic space is a character, not a blank byte.
                      TrimCase{"\u3000图\u3000", "\u3000图\u3000"}, TrimCase{"请输入图片集名称", "请输入图片集名称"}));

class AlbumPlayListPathTest : public ProgramFolderTest<> {};

TEST_F(AlbumPlayListPathTest, LiesInTheAlbumFolder)
{
    EXPECT_EQ(AlbumPlayListPath("083005"), GetAppDir() + "Images/MyPhoto/083005/config.dll");
}

} // namespace
} // namespace palvina::test
