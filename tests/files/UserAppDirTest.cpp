/*
 * Tests FillUserAppDir, which builds a user's writable copy of an installed program folder. Data
 * files are copied, pictures are linked, folders are created, and programs, modules and the
 * install marker are left out. The marker's bytes are recorded in kFilledFromStamp. Refilling with
 * the same marker restores nothing the user removed. A changed marker adds whatever is missing or
 * dangling but keeps the user's edited files. Without a marker, every fill tops the folder up and
 * no stamp is written. NeedsUserAppDir and UserAppDirPath are checked separately.
 */
#include "files/UserAppDir.h"

#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace palvina {
namespace {

namespace fs = std::filesystem;
using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// By default the written file is read-only for everyone, like an installed file, so the tests can
// check that the user's copies are made writable.
void WriteFile(const std::string& path, std::string_view bytes, fs::perms perms = fs::perms::owner_read
                                                                     | fs::perms::group_read | fs::perms::others_read)
{
    fs::create_directories(fs::path(path).parent_path());
    fs::remove(path);  // installed files are read-only: a new version replaces them
    WriteBytes(path, bytes);
    fs::permissions(path, perms);
}

// A small installed program folder: two programs, a module, the marker, the settings file, a
// channel with its play list and picture, a mask, a frame, a skin picture and empty folders.
class InstalledFolder : public testing::Test {
protected:
    void SetUp() override
    {
        // Programs get rwxr-xr-x; every other installed file keeps WriteFile's read-only default.
        const auto exec = fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec
            | fs::perms::others_read | fs::perms::others_exec;
        WriteFile(installed("Palvina"), "program", exec);
        WriteFile(installed("Noctilux"), "saver", exec);
        WriteFile(installed("Fennick.so"), "module");
        WriteFile(installed(kSystemInstallMarker), "Kestova 1.0\n");
        WriteFile(installed("config.ini"), "[App]\r\nIsRun=0\r\n");
        WriteFile(installed("Images/Class/config.dll"), "[Wallpaper]\r\nCount=1\r\n");
        WriteFile(installed("Images/Wallpaper/0/config.dll"), "[Data]\r\nItemCount=1\r\n");
        WriteFile(installed("Images/Wallpaper/0/1.jpg"), "jpeg");
        WriteFile(installed("Images/Mask/heart.jpg"), "mask");
        WriteFile(installed("Images/Iframe/wood.jpg"), "frame");
        WriteFile(installed("Images/Skin/Bar/bar.png"), "skin");
        fs::create_directories(installed("Images/MyPhoto"));
        fs::create_directories(installed("Update"));
    }

    // TempFolder::path() is joined without adding a separator, and the same holds for user()
    // below.
    std::string installed(std::string_view relative = {}) const { return installed_.path() + std::string(relative); }
    // The user folder is a "kestova/" subfolder that does not exist yet, so the fill has to create
    // it.
    std::string user(std::string_view relative = {}) const { return user_.path() + "kestova/" + std::string(relative); }
    bool fill() const { return FillUserAppDir(installed(), user()); }

    TempFolder installed_;
    TempFolder user_;
};

TEST_F(InstalledFolder, FirstFillCopiesDataLinksPicturesAndLeavesProgramsOut)
{
    ASSERT_TRUE(fill());

    for (const char* copied : {"config.ini", "Images/Class/config.dll", "Images/Wallpaper/0/config.dll",
                               "Images/Wallpaper/0/1.jpg"}) {
        SCOPED_TRACE(copied);
        // Copies must be real files, not links, with the installed bytes, and writable even though
        // the installed ones are read-only.
        EXPECT_FALSE(fs::is_symlink(user(copied)));
        EXPECT_EQ(ReadBytes(user(copied)), ReadBytes(installed(copied)));
        EXPECT_EQ(access(user(copied).c_str(), W_OK), 0) << "the user's copy must be writable";
    }
    for (const char* linked : {"Images/Mask/heart.jpg", "Images/Iframe/wood.jpg", "Images/Skin/Bar/bar.png"}) {
        SCOPED_TRACE(linked);
        ASSERT_TRUE(fs::is_symlink(user(linked)));
        EXPECT_EQ(fs::read_symlink(user(linked)), fs::path(installed(linked)));
    }
    // Folders are the user's own, so a frame or an album can be added to them.
    for (const char* folder : {"Images/Iframe", "Images/Mask", "Images/MyPhoto", "Update"}) {
        SCOPED_TRACE(folder);
        // symlink_status does not follow links, so a link to the installed folder would fail here.
        EXPECT_TRUE(fs::is_directory(fs::symlink_status(user(folder))));
    }
    for (const char* left : {"Palvina", "Noctilux", "Fennick.so", kSystemInstallMarker}) {
        // symlink_status is used here too, so even a dangling link under one of these names would
        // count as present.
        EXPECT_FALSE(fs::exists(fs::symlink_status(user(left)))) << left;
    }
    EXPECT_EQ(ReadBytes(user(kFilledFromStamp)), "Kestova 1.0\n");
}

// First fill, then the user edits config.ini and removes one link and one copy. A refill with an
// unchanged marker restores nothing. Once the marker changes, the next fill restores both removed
// entries and links the new mask. It keeps the user's config.ini rather than the newer installed
// one, and updates the stamp.
TEST_F(InstalledFolder, NewerVersionAddsMissingFilesAndKeepsTheUsers)
{
    ASSERT_TRUE(fill());
    WriteBytes(user("config.ini"), "[App]\r\nIsRun=1\r\n");
    fs::remove(user("Images/Iframe/wood.jpg"));
    fs::remove(user("Images/Wallpaper/0/1.jpg"));

    // The same version again: what the user removed stays removed.
    ASSERT_TRUE(fill());
    EXPECT_FALSE(fs::exists(fs::symlink_status(user("Images/Iframe/wood.jpg"))));

    // A newer installation with one more mask.
    WriteFile(installed(kSystemInstallMarker), "Kestova 1.1\n");
    WriteFile(installed("Images/Mask/star.jpg"), "star");
    WriteFile(installed("config.ini"), "[App]\r\nIsRun=0\r\nNew=1\r\n");
    ASSERT_TRUE(fill());
    EXPECT_EQ(ReadBytes(user("config.ini")), "[App]\r\nIsRun=1\r\n");
    EXPECT_TRUE(fs::is_symlink(user("Images/Mask/star.jpg")));
    EXPECT_TRUE(fs::is_symlink(user("Images/Iframe/wood.jpg")));
    EXPECT_EQ(ReadBytes(user("Images/Wallpaper/0/1.jpg")), "jpeg");
    EXPECT_EQ(ReadBytes(user(kFilledFromStamp)), "Kestova 1.1\n");
}

TEST_F(InstalledFolder, LinkToARemovedInstalledFileIsMadeAgain)
{
    ASSERT_TRUE(fill());
    fs::remove(user("Images/Mask/heart.jpg"));
    // A link to an installed file that no longer exists. After the marker changes, the fill
    // replaces it with a link to the installed file of the link's own name.
    fs::create_symlink(installed("Images/Mask/gone.jpg"), user("Images/Mask/heart.jpg"));
    // A user's own file in a linked folder is theirs.
    WriteBytes(user("Images/Iframe/wood.jpg.mine"), "own");
    WriteFile(installed(kSystemInstallMarker), "Kestova 1.1\n");

    ASSERT_TRUE(fill());
    EXPECT_EQ(fs::read_symlink(user("Images/Mask/heart.jpg")), fs::path(installed("Images/Mask/heart.jpg")));
    EXPECT_EQ(ReadBytes(user("Images/Iframe/wood.jpg.mine")), "own");
}

// With no marker, no stamp is written, and every fill puts back a removed file.
TEST_F(InstalledFolder, FolderWithoutMarkerIsToppedUpAtEveryFill)
{
    fs::remove(installed(kSystemInstallMarker));
    ASSERT_TRUE(fill());
    fs::remove(user("Images/Class/config.dll"));
    ASSERT_TRUE(fill());
    EXPECT_EQ(ReadBytes(user("Images/Class/config.dll")), "[Wallpaper]\r\nCount=1\r\n");
    EXPECT_FALSE(fs::exists(user(kFilledFromStamp)));
}

TEST_F(InstalledFolder, UnusableUserFolderIsAFailure)
{
    // A plain file stands where the user folder must be created.
    WriteBytes(user_.path() + "kestova", "a file where the folder should be");
    EXPECT_FALSE(fill());
}

TEST(NeedsUserAppDir, WritableFolderRunsInPlaceUnlessMarkedInstalled)
{
    TempFolder folder;
    // A writable folder without the marker is used as it is. Writing the marker alone makes the
    // user folder necessary.
    EXPECT_FALSE(NeedsUserAppDir(folder.path()));
    WriteBytes(folder.file(kSystemInstallMarker), "Kestova\n");
    EXPECT_TRUE(NeedsUserAppDir(folder.path()));
}

TEST(NeedsUserAppDir, ReadOnlyFolderNeedsTheUsersOwn)
{
    // Root can write into a folder whatever its permission bits, so the check below would not
    // hold.
    if (geteuid() == 0) {
        GTEST_SKIP() << "root may write to any folder; the package test covers an ordinary user";
    }
    TempFolder folder;
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_TRUE(NeedsUserAppDir(folder.path()));
}

// Sets or removes an environment variable for one scope.
class ScopedVariable {
public:
    // The old value is kept as an optional so that the destructor can tell an unset variable from
    // an empty one. A null value unsets the variable for the scope.
    ScopedVariable(const char* name, const char* value) : name_(name)
    {
        if (const char* old = std::getenv(name)) {
            old_ = old;
        }
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    ~ScopedVariable() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// A null dataHome or home means that variable is unset for the case; "" expected means no path can
// be formed.
struct UserPathCase {
    const char* name;
    const char* dataHome;
    const char* home;
    const char* expected;
};

class UserAppDirPaths : public testing::TestWithParam<UserPathCase> {};

TEST_P(UserAppDirPaths, FollowTheDataHomeThenHome)
{
    ScopedVariable data("XDG_DATA_HOME", GetParam().dataHome);
    ScopedVariable home("HOME", GetParam().home);
    EXPECT_EQ(UserAppDirPath(), GetParam().expected);
}

// An absolute XDG_DATA_HOME wins, and a trailing slash is not doubled. A relative or empty one
// falls back to HOME plus .local/share. With no HOME, or a relative one, the result is "".
INSTANTIATE_TEST_SUITE_P(
    UserAppDir, UserAppDirPaths,
    testing::Values(UserPathCase{"DataHome", "/data/u", "/home/u", "/data/u/kestova/"},
                    UserPathCase{"DataHomeWithSlash", "/data/u/", "/home/u", "/data/u/kestova/"},
                    UserPathCase{"RelativeDataHomeIgnored", "data", "/home/u", "/home/u/.local/share/kestova/"},
                    UserPathCase{"EmptyDataHome", "", "/home/u", "/home/u/.local/share/kestova/"},
                    UserPathCase{"NoDataHome", nullptr, "/home/u", "/home/u/.local/share/kestova/"},
                    UserPathCase{"NeitherKnown", nullptr, nullptr, ""},
                    UserPathCase{"RelativeHome", nullptr, "home", ""}),
    [](const testing::TestParamInfo<UserPathCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace palvina
