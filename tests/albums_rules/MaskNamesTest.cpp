/*
 * Checks that MaskNames lists, in the folder's own listing order, the name before the first dot of
 * each file ending in ".jpg" in any letter case. A ".jpeg" file, a file named just "jpg", other
 * extensions and a directory named "dir.jpg" all give nothing. A file that starts with a dot gives
 * an empty name. A missing or empty folder gives an empty list.
 */
#include "albums/rules/AlbumFiles.h"
#include "files/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace palvina::test {
namespace {

TEST(MaskNamesTest, JpgFilesNamedBeforeTheirFirstDotInListingOrder)
{
    TempFolder masks;
    // File -> its mask name; the other files and the sub-folder give none.
    const std::map<std::string, std::string> expected{
        {"Oval.jpg", "Oval"}, {"Soft.Edge.jpg", "Soft"}, {"UPPER.JPG", "UPPER"}, {".h.jpg", ""}};
    for (const auto& [file, name] : expected) {
        WriteBytes(masks.file(file), "");
    }
    for (const char* other : {"readme.txt", "Frame.bmp", "Wide.jpeg", "jpg"}) {
        WriteBytes(masks.file(other), "");
    }
    std::filesystem::create_directory(masks.file("dir.jpg"));

    // Listing order is up to the file system, so the expected order is read back with
    // directory_iterator rather than written out by hand.
    std::vector<std::string> inListingOrder;
    for (const auto& entry : std::filesystem::directory_iterator(masks.path())) {
        const auto found = expected.find(entry.path().filename().string());
        if (found != expected.end()) {
            inListingOrder.push_back(found->second);
        }
    }
    ASSERT_EQ(inListingOrder.size(), expected.size());

    std::string folder = masks.path();
    // masks.path() ends in a separator, so dropping its last character checks that MaskNames copes
    // with a folder given without one.
    folder.pop_back();  // without the trailing separator
    EXPECT_EQ(MaskNames(folder), inListingOrder);
}

TEST(MaskNamesTest, MissingOrEmptyFolderGivesNone)
{
    TempFolder masks;
    EXPECT_TRUE(MaskNames(masks.path()).empty());
    // A folder that does not exist must give an empty list rather than an error.
    EXPECT_TRUE(MaskNames(masks.file("missing")).empty());
}

} // namespace
} // namespace palvina::test
