/*
 * Builds files with chosen ages in a temporary folder and checks three clean-up calls.
 * RemoveLeftoverDownloads should delete stale partial downloads and keep everything else.
 * PruneSharedAlbums should cut the numbered shared albums down to a limit, oldest first, sparing
 * the albums it is given. DownloadedBytes should add up the sizes in the download folders only.
 */
#include "files/DownloadFolders.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <string>

namespace palvina {
namespace {

namespace fs = std::filesystem;
using test::TempFolder;
using test::WriteBytes;

class DownloadFoldersTest : public testing::Test {
protected:
    // A file with its folders, last written `age` before now.
    std::string make(const std::string& name, std::chrono::seconds age)
    {
        const std::string path = folder.file(name);
        fs::create_directories(fs::path(path).parent_path());
        WriteBytes(path, "x");
        // A negative age sets the time in the future, as for a download still being written.
        fs::last_write_time(path, now - age);
        return path;
    }

    TempFolder folder;
    // One instant shared by make and by the calls under test, so every age is exact relative to
    // the same now.
    const fs::file_time_type now = fs::file_time_type::clock::now();
};

TEST_F(DownloadFoldersTest, LeftoverDownloadsGoNewerOnesAndOtherFilesStay)
{
    // Each leftover has a six-character suffix after its name and is an hour old.
    const std::string oldUpdate = make("Update/Update.exe.Ab3dE9", std::chrono::hours(1));
    const std::string oldShare = make("Images/Share/5/p.jpg.xY12zz", std::chrono::hours(1));
    const std::string oldPictorial = make("Images/Illustrated/3/config.dll.q0W9e8", std::chrono::hours(1));
    // Same kind of name, but written 5 seconds after now, so it stays.
    const std::string running = make("Images/Class/t.jpg.123456", std::chrono::seconds(-5));
    const std::string picture = make("Images/Class/t.jpg", std::chrono::hours(1));
    // Ends in an ordinary extension rather than a six-character suffix, so it stays.
    const std::string notTemporary = make("Images/Wallpaper/2/photo.tar.gz", std::chrono::hours(1));
    // Lies under the user's own albums, so it stays despite its age and suffix.
    const std::string ownAlbum = make("Images/MyPhoto/120000/own.jpg.abcdef", std::chrono::hours(1));

    RemoveLeftoverDownloads(folder.path(), now);

    EXPECT_FALSE(fs::exists(oldUpdate));
    EXPECT_FALSE(fs::exists(oldShare));
    EXPECT_FALSE(fs::exists(oldPictorial));
    EXPECT_TRUE(fs::exists(running));
    EXPECT_TRUE(fs::exists(picture));
    EXPECT_TRUE(fs::exists(notTemporary));
    EXPECT_TRUE(fs::exists(ownAlbum));
}

// 25 shared albums, folder n changed n minutes ago: the oldest go down to the limit, except the
// spared ones (one of them the oldest of all).
TEST_F(DownloadFoldersTest, OldestSharedAlbumsGoBeyondTheLimit)
{
    for (int n = 0; n < 25; ++n) {
        // Album folders are named 0, 40, ..., 960; album n was last changed n minutes ago, so
        // higher numbers are older.
        const std::string album = "Images/Share/" + std::to_string(n * 40) + "/";
        make(album + "config.dll", std::chrono::minutes(n));
        // Set after the file is written, because writing the file updates the folder's own time.
        fs::last_write_time(folder.file(album), now - std::chrono::minutes(n));
    }
    // A folder whose name is not a number, older than every album, must not be treated as one.
    make("Images/Share/notes/readme.txt", std::chrono::hours(5));

    // With a limit of 20, five of the 25 albums go. 960 (the oldest) is spared, and 0 is spared in
    // the form without a trailing slash.
    PruneSharedAlbums(folder.path(), 20, folder.file("Images/Share/960/"), folder.file("Images/Share/0"));

    std::vector<int> kept;
    for (int n = 0; n < 25; ++n) {
        if (fs::exists(folder.file("Images/Share/" + std::to_string(n * 40)))) {
            kept.push_back(n);
        }
    }
    // 960 (n = 24) is spared; 920 .. 760 (n = 23 .. 19) are the five oldest others.
    std::vector<int> expected;
    for (int n = 0; n < 19; ++n) {
        expected.push_back(n);
    }
    expected.push_back(24);
    EXPECT_EQ(kept, expected);
    EXPECT_TRUE(fs::exists(folder.file("Images/Share/notes/readme.txt")));
}

// What the download folders hold, in bytes; the user's own albums and other folders do not count.
TEST_F(DownloadFoldersTest, DownloadedBytesCountOnlyWhatDownloadsWrote)
{
    WriteBytes(make("Update/update.dll", std::chrono::hours(1)), std::string(100, 'u'));
    WriteBytes(make("Images/Class/t.jpg", std::chrono::hours(1)), std::string(20, 't'));
    WriteBytes(make("Images/Wallpaper/2/p.jpg", std::chrono::hours(1)), std::string(3000, 'p'));
    WriteBytes(make("Images/Share/7/config.dll", std::chrono::hours(1)), std::string(5, 'c'));
    WriteBytes(make("Images/MyPhoto/1/own.jpg", std::chrono::hours(1)), std::string(9000, 'o'));
    WriteBytes(make("Images/Mask/m.bmp", std::chrono::hours(1)), std::string(9000, 'm'));
    WriteBytes(make("config.ini", std::chrono::hours(1)), std::string(9000, 'i'));

    // 100 + 20 + 3000 + 5 = 3125; MyPhoto, Mask and the top-level config.ini do not count.
    EXPECT_EQ(DownloadedBytes(folder.path()), 3125u);
    // A missing folder counts as 0 rather than throwing.
    EXPECT_EQ(DownloadedBytes(folder.file("missing")), 0u);
}

} // namespace
} // namespace palvina
