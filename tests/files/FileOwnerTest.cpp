/*
 * Checks file ownership when run as root (it skips otherwise), using WriteFileAtomically and
 * WriteIniValue. A replaced file must keep its owner, group and mode. A new file in a folder owned
 * by another user must go to that user, while one in root's folder stays root's. EnsureFolder must
 * follow the same rule for folders it creates.
 */
#include "files/AtomicFile.h"
#include "files/Folders.h"
#include "files/IniFile.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace palvina {
namespace {

using test::TempFolder;
using test::WriteBytes;

// The user and group "nobody" and "nogroup" of Debian; any ids other than root's would do.
constexpr uid_t kUser = 65534;
constexpr gid_t kGroup = 65534;

struct Owner {
    uid_t uid = 0;
    gid_t gid = 0;
    bool operator==(const Owner&) const = default;
};

void PrintTo(const Owner& owner, std::ostream* out)
{
    *out << owner.uid << ":" << owner.gid;
}

// lstat reports the path itself, not a link target; on failure the test is marked failed and the
// zeroed owner 0:0 is returned.
Owner OwnerOf(const std::string& path)
{
    struct stat st {};
    EXPECT_EQ(lstat(path.c_str(), &st), 0) << path;
    return {st.st_uid, st.st_gid};
}

// The ways the programs put a file down.
struct Writer {
    const char* name;
    std::function<void(const std::string& path)> write;
};

void PrintTo(const Writer& writer, std::ostream* out)
{
    *out << writer.name;
}

class OwnersAsRoot : public testing::TestWithParam<Writer> {
protected:
    void SetUp() override
    {
        if (geteuid() != 0) {
            GTEST_SKIP() << "only root can hand files to another user";
        }
    }
    TempFolder folder_;
};

TEST_P(OwnersAsRoot, AReplacedFileKeepsItsOwnerGroupAndMode)
{
    const std::string file = folder_.file("config.ini");
    WriteBytes(file, "[App]\r\nDate=1\r\n");
    ASSERT_EQ(chown(file.c_str(), kUser, kGroup), 0);
    ASSERT_EQ(chmod(file.c_str(), 0640), 0);

    GetParam().write(file);

    EXPECT_EQ(OwnerOf(file), (Owner{kUser, kGroup}));
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    // Changed content shows that the writer really replaced the file.
    EXPECT_NE(test::ReadBytes(file), "[App]\r\nDate=1\r\n");
}

TEST_P(OwnersAsRoot, ANewFileInAnotherUsersFolderIsThatUsers)
{
    const std::string users = folder_.file("user");
    ASSERT_EQ(mkdir(users.c_str(), 0755), 0);
    ASSERT_EQ(chown(users.c_str(), kUser, kGroup), 0);

    GetParam().write(users + "/config.ini");

    EXPECT_EQ(OwnerOf(users + "/config.ini"), (Owner{kUser, kGroup}));
}

TEST_P(OwnersAsRoot, ANewFileInRootsFolderStaysRoots)
{
    GetParam().write(folder_.file("config.ini"));

    EXPECT_EQ(OwnerOf(folder_.file("config.ini")), (Owner{0, 0}));
}

INSTANTIATE_TEST_SUITE_P(
    FileOwner, OwnersAsRoot,
    testing::Values(Writer{"WriteFileAtomically", [](const std::string& path) { WriteFileAtomically(path, "new"); }},
                    Writer{"WriteIniValue",
                           [](const std::string& path) { WriteIniValue("App", "Date", "20240102", path); }}),
    [](const testing::TestParamInfo<Writer>& info) { return std::string(info.param.name); });

TEST(FileOwner, AFolderMadeByRootInAnotherUsersFolderIsThatUsers)
{
    if (geteuid() != 0) {
        GTEST_SKIP() << "only root can hand folders to another user";
    }
    TempFolder folder;
    const std::string users = folder.file("user");
    ASSERT_EQ(mkdir(users.c_str(), 0755), 0);
    ASSERT_EQ(chown(users.c_str(), kUser, kGroup), 0);

    // Given with a trailing slash here and without one on the next line; both forms are expected
    // to work.
    EnsureFolder(users + "/123456/");
    EnsureFolder(folder.file("own"));

    EXPECT_EQ(OwnerOf(users + "/123456"), (Owner{kUser, kGroup}));
    EXPECT_EQ(OwnerOf(folder.file("own")), (Owner{0, 0}));
}

} // namespace
} // namespace palvina
