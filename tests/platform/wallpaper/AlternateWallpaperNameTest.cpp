/*
 * Checks the hidden neighbour name under which a picture can be shown from a second path.
 * AlternateWallpaperPath puts a dot before the file name and ".alt" before the last extension.
 * OriginalWallpaperPath maps such a name back only when the original exists beside it.
 * PathToShowWallpaper picks between the two from the path the desktop holds now. When it picks the
 * alternate, it first copies the picture's current bytes there.
 */
#include "platform/wallpaper/AlternateWallpaperName.h"

#include "TestPictures.h"
#include "files/Errors.h"
#include "files/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace palvina {
namespace {

using test::TempFolder;

struct NameCase {
    const char* path;
    const char* alternate;
};

class AlternateName : public ::testing::TestWithParam<NameCase> {};

TEST_P(AlternateName, IsAHiddenNeighbourThatMapsBack)
{
    TempFolder folder;
    const std::string path = folder.path() + GetParam().path;
    const std::string alternate = folder.path() + GetParam().alternate;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    // The original has to exist, because OriginalWallpaperPath only maps back to a file that is
    // present.
    test::WriteSolidBmp(path, 0x0000ff, 2, 2);

    EXPECT_EQ(AlternateWallpaperPath(path), alternate);
    EXPECT_EQ(OriginalWallpaperPath(alternate), path);
    EXPECT_EQ(OriginalWallpaperPath(path), path);
}

// ".alt" goes before the last extension only, so "Palvina.bmp.bmp" becomes ".Palvina.bmp.alt.bmp".
// A name without an extension just gains ".alt". A leading dot counts as part of the name, so
// ".hidden" becomes "..hidden.alt". A name already ending in ".alt" gets a second one.
INSTANTIATE_TEST_SUITE_P(Names, AlternateName,
                         ::testing::Values(NameCase{"Palvina.bmp", ".Palvina.alt.bmp"},
                                           NameCase{"Images/Palvina.bmp.bmp", "Images/.Palvina.bmp.alt.bmp"},
                                           NameCase{"壁纸 目录/图 1.jpg", "壁纸 目录/.图 1.alt.jpg"},
                                           NameCase{"noextension", ".noextension.alt"},
                                           NameCase{".hidden.bmp", "..hidden.alt.bmp"},
                                           NameCase{".hidden", "..hidden.alt"},
                                           NameCase{"x.alt", ".x.alt.alt"}));

TEST(AlternateName, OtherHiddenFilesAreLeftAsTheyAre)
{
    TempFolder folder;
    // Looks like an alternate name, but no such picture exists beside it.
    test::WriteSolidBmp(folder.file(".photo.alt.bmp"), 0x0000ff, 2, 2);
    // No original exists beside it, so the name stays as it is. An ordinary dotfile, an empty path
    // and the root also come back unchanged.
    EXPECT_EQ(OriginalWallpaperPath(folder.file(".photo.alt.bmp")), folder.file(".photo.alt.bmp"));
    EXPECT_EQ(OriginalWallpaperPath(folder.file(".profile")), folder.file(".profile"));
    EXPECT_EQ(OriginalWallpaperPath(""), "");
    EXPECT_EQ(OriginalWallpaperPath("/"), "/");
}

TEST(PathToShowWallpaper, AlternatesOnlyWhenTheDesktopHoldsThePathAlready)
{
    TempFolder folder;
    const std::string picture = folder.file("Palvina.bmp");
    const std::string alternate = folder.file(".Palvina.alt.bmp");
    test::WriteSolidBmp(picture, 0x0000ff);

    // A different or empty current path gives the picture itself, and no alternate is made.
    EXPECT_EQ(PathToShowWallpaper(picture, folder.file("other.bmp")), picture);
    EXPECT_EQ(PathToShowWallpaper(picture, ""), picture);
    EXPECT_FALSE(std::filesystem::exists(alternate));

    // The desktop already holds the picture, so the alternate is created with the same bytes. When
    // the alternate is current, the picture's own path comes back, so repeated shows swap between
    // the two names.
    EXPECT_EQ(PathToShowWallpaper(picture, picture), alternate);
    EXPECT_EQ(test::FileBytes(alternate), test::FileBytes(picture));
    EXPECT_EQ(PathToShowWallpaper(picture, alternate), picture);
    EXPECT_EQ(PathToShowWallpaper("", ""), "");
}

TEST(PathToShowWallpaper, TheAlternateFollowsAPictureReplacedByANewFile)
{
    TempFolder folder;
    const std::string picture = folder.file("Palvina.bmp");
    const std::string alternate = folder.file(".Palvina.alt.bmp");
    test::WriteSolidBmp(picture, 0x0000ff);
    ASSERT_EQ(PathToShowWallpaper(picture, picture), alternate);

    // Written to a new file renamed over the old: a link made before still holds the old content.
    test::WriteSolidBmp(picture, 0xff0000);
    ASSERT_NE(test::FileBytes(alternate), test::FileBytes(picture));
    // Asking again refreshes the alternate, so it takes the new content rather than keeping the
    // old.
    ASSERT_EQ(PathToShowWallpaper(picture, picture), alternate);
    EXPECT_EQ(test::FileBytes(alternate), test::FileBytes(picture));
}

TEST(PathToShowWallpaper, APictureThatIsGoneGetsNoAlternate)
{
    TempFolder folder;
    const std::string picture = folder.file("Palvina.bmp");
    // A missing picture raises FileWriteError and leaves no half-made alternate behind.
    EXPECT_THROW(PathToShowWallpaper(picture, picture), FileWriteError);
    EXPECT_FALSE(std::filesystem::exists(folder.file(".Palvina.alt.bmp")));
}

} // namespace
} // namespace palvina
