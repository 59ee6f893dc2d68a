/*
 * Checks how channel entries are read from the catalogue settings file. ReadCatalogue loads it,
 * and ReadCatalogueCount converts one section's Count strictly. ReadCatalogueEntry builds an
 * entry's thumbnail path under Images/Class/ and its caption from the ItemN_ keys of one section.
 * ChannelEntryCaption is tested on its own, and the captions from ReadCatalogueEntry follow its
 * name[count]张 form.
 */
#include "chooser/rules/ChannelThumbnails.h"
#include "files/ContentLimits.h"
#include "files/Errors.h"
#include "files/IniFile.h"
#include "fixtures/ProgramFolderTest.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace palvina::test {
namespace {

// The count text goes between the brackets unchanged, whether empty or not numeric, so "many"
// gives Autos[many]张.
struct CaptionCase {
    const char* name;
    const char* count;
    const char* expected;
};

class ChannelEntryCaptionTest : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(ChannelEntryCaptionTest, NameCountInBrackets)
{
    const CaptionCase& c = GetParam();
    EXPECT_EQ(ChannelEntryCaption(c.name, c.count), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Captions, ChannelEntryCaptionTest,
                         ::testing::Values(CaptionCase{"电影天地", "20", "电影天地[20]张"},
                                           CaptionCase{"电影天地", "", "电影天地[]张"},
                                           CaptionCase{"", "5", "[5]张"},
                                           CaptionCase{"Autos", "many", "Autos[many]张"}));

struct CountCase {
    const char* name;
    const char* value;  // nullptr: the key is not written
    int expected;       // when it converts
    // True when the conversion must throw ConvertError; expected is then not compared.
    bool throws;
};

std::ostream& operator<<(std::ostream& out, const CountCase& c)
{
    return out << c.name;
}

class CatalogueCountTest : public ProgramFolderTest<::testing::TestWithParam<CountCase>> {};

TEST_P(CatalogueCountTest, ConvertedStrictly)
{
    const CountCase& c = GetParam();
    // A name key is written first so the section exists even in the Missing case, which then fails
    // on the absent Count key alone.
    WriteIniValue("Illustrated", "Item0_Name", "电影天地", catalogue());
    if (c.value) {
        WriteIniValue("Illustrated", "Count", c.value, catalogue());
    }
    if (c.throws) {
        EXPECT_THROW(ReadCatalogueCount(ReadCatalogue(catalogue()), "Illustrated"), ConvertError);
    } else {
        EXPECT_EQ(ReadCatalogueCount(ReadCatalogue(catalogue()), "Illustrated"), c.expected);
    }
}

// Only a plain decimal converts, with blanks around it allowed; trailing letters, fractions and
// $-hexadecimal throw. A negative count reads as 0, and 2000000000 is capped to kMaxListEntries.
INSTANTIATE_TEST_SUITE_P(
    Values, CatalogueCountTest,
    ::testing::Values(CountCase{"Missing", nullptr, 0, true}, CountCase{"Empty", "", 0, true},
                      CountCase{"Garbage", "abc", 0, true}, CountCase{"TrailingLetters", "3x", 0, true},
                      CountCase{"Fraction", "2.5", 0, true}, CountCase{"Hexadecimal", "$10", 0, true},
                      CountCase{"Zero", "0", 0, false}, CountCase{"Twelve", "12", 12, false},
                      CountCase{"BlanksAround", " 7 ", 7, false}, CountCase{"NegativeIsNone", "-3", 0, false},
                      CountCase{"HugeIsCapped", "2000000000", kMaxListEntries, false}),
    [](const ::testing::TestParamInfo<CountCase>& info) { return std::string(info.param.name); });

class CatalogueTest : public ProgramFolderTest<> {};

TEST_F(CatalogueTest, MissingCatalogueIsAConversionError)
{
    // Nothing is written here, and the read still fails with ConvertError.
    EXPECT_THROW(ReadCatalogueCount(ReadCatalogue(catalogue()), "Wallpaper"), ConvertError);
}

TEST_F(CatalogueTest, SectionsCountSeparately)
{
    WriteIniValue("Illustrated", "Count", "2", catalogue());
    WriteIniValue("Wallpaper", "Count", "5", catalogue());
    EXPECT_EQ(ReadCatalogueCount(ReadCatalogue(catalogue()), "Illustrated"), 2);
    EXPECT_EQ(ReadCatalogueCount(ReadCatalogue(catalogue()), "Wallpaper"), 5);
}

TEST_F(CatalogueTest, EntryOfTheNamedSection)
{
    WriteIniValue("Illustrated", "Item3_Img", "film.jpg", catalogue());
    WriteIniValue("Illustrated", "Item3_Name", "电影天地", catalogue());
    WriteIniValue("Illustrated", "Item3_Count", "20", catalogue());
    WriteIniValue("Wallpaper", "Item3_Img", "hills.jpg", catalogue());
    WriteIniValue("Wallpaper", "Item3_Name", "风景", catalogue());
    WriteIniValue("Wallpaper", "Item3_Count", "8", catalogue());

    // Both sections hold Item3 keys, so each read must take its keys only from the section it
    // names. The thumbnail path is the image name under Images/Class/ whichever section it comes
    // from.
    const CatalogueEntry pictorial = ReadCatalogueEntry(ReadCatalogue(catalogue()), "Illustrated", 3);
    EXPECT_EQ(pictorial.thumbnailPath, appPath("Images/Class/film.jpg"));
    EXPECT_EQ(pictorial.caption, "电影天地[20]张");

    const CatalogueEntry wallpaper = ReadCatalogueEntry(ReadCatalogue(catalogue()), "Wallpaper", 3);
    EXPECT_EQ(wallpaper.thumbnailPath, appPath("Images/Class/hills.jpg"));
    EXPECT_EQ(wallpaper.caption, "风景[8]张");
}

TEST_F(CatalogueTest, MissingKeysGiveEmptyParts)
{
    WriteIniValue("Illustrated", "Item0_Name", "电影天地", catalogue());
    // Only the name is written, so the absent Count leaves the brackets empty, whereas
    // ReadCatalogueCount throws on a missing Count.
    const CatalogueEntry entry = ReadCatalogueEntry(ReadCatalogue(catalogue()), "Illustrated", 0);
    EXPECT_EQ(entry.caption, "电影天地[]张");
    // With no file name the path is the folder itself, which no picture decoder opens.
    EXPECT_EQ(entry.thumbnailPath, appPath("Images/Class/"));

    // Item1 has no keys at all and still gives an entry, with both name and count empty.
    const CatalogueEntry absent = ReadCatalogueEntry(ReadCatalogue(catalogue()), "Illustrated", 1);
    EXPECT_EQ(absent.caption, "[]张");
}

TEST_F(CatalogueTest, ItemNumbersHaveNoLeadingZeros)
{
    WriteIniValue("Wallpaper", "Item10_Name", "十", catalogue());
    WriteIniValue("Wallpaper", "Item010_Name", "零十", catalogue());
    // Index 10 is looked up as Item10, so the Item010 key is not the one read.
    EXPECT_EQ(ReadCatalogueEntry(ReadCatalogue(catalogue()), "Wallpaper", 10).caption, "十[]张");
}

struct ImageNameCase {
    const char* name;
    const char* image;
    // Whether the name must be accepted; false means ReadCatalogueEntry throws PictureError.
    bool staysInside;
};

std::ostream& operator<<(std::ostream& out, const ImageNameCase& c)
{
    return out << c.name;
}

class CatalogueImageNameTest : public ProgramFolderTest<::testing::TestWithParam<ImageNameCase>> {};

TEST_P(CatalogueImageNameTest, ThumbnailStaysInTheCatalogueFolder)
{
    const ImageNameCase& c = GetParam();
    WriteIniValue("Illustrated", "Item0_Img", c.image, catalogue());
    if (c.staysInside) {
        // An accepted name is appended as written, not normalised, so thumbs/film.jpg stays a
        // sub-folder path.
        EXPECT_EQ(ReadCatalogueEntry(ReadCatalogue(catalogue()), "Illustrated", 0).thumbnailPath,
                  appPath("Images/Class/") + c.image);
    } else {
        EXPECT_THROW(ReadCatalogueEntry(ReadCatalogue(catalogue()), "Illustrated", 0), PictureError);
    }
}

// Dots inside names or at the ends of folder names are kept, as in a../..b/film.jpg, whose parts
// are a.. and ..b. Names that climb out through .., a bare .., and an absolute path are refused.
INSTANTIATE_TEST_SUITE_P(
    Names, CatalogueImageNameTest,
    ::testing::Values(ImageNameCase{"Plain", "film.jpg", true}, ImageNameCase{"SubFolder", "thumbs/film.jpg", true},
                      ImageNameCase{"DotsInsideNames", "..film..jpg", true},
                      ImageNameCase{"DotsFolderName", "a../..b/film.jpg", true},
                      ImageNameCase{"Chinese", "电影.jpg", true},
                      ImageNameCase{"ParentFolder", "../config.ini", false},
                      ImageNameCase{"ParentAfterSubFolder", "thumbs/../../config.ini", false},
                      ImageNameCase{"ParentAlone", "..", false},
                      ImageNameCase{"Absolute", "/etc/passwd", false}),
    [](const ::testing::TestParamInfo<ImageNameCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace palvina::test
