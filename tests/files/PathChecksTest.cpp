/*
 * Builds a temporary folder with a file, a folder, a FIFO and three symbolic links: to the file,
 * to the folder, and to a name that is never created. It then asks PathExists, NonFolderExists and
 * RegularFileExists about each entry. The expected values show that links are followed, so a
 * dangling link counts as nothing and a link to a file counts as a regular file.
 */
#include "files/PathChecks.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace palvina {
namespace {

using test::TempFolder;
using test::WriteBytes;

// A name in the folder below (or the empty path), and what each check says of it.
struct EntryCase {
    const char* name;
    bool path;
    bool nonFolder;
    bool regularFile;
};

class PathChecks : public testing::TestWithParam<EntryCase> {
protected:
    // SetUp runs before every row, so each row gets a fresh TempFolder with the same entries.
    void SetUp() override
    {
        WriteBytes(folder_.file("file"), "x");
        mkdir(folder_.file("folder").c_str(), 0755);
        mkfifo(folder_.file("fifo").c_str(), 0644);
        symlink(folder_.file("file").c_str(), folder_.file("link-to-file").c_str());
        symlink(folder_.file("folder").c_str(), folder_.file("link-to-folder").c_str());
        symlink(folder_.file("gone").c_str(), folder_.file("dangling").c_str());
    }

    // An empty name gives an empty path rather than the folder itself, so the last row checks the
    // empty string.
    std::string pathOf(const char* name) const { return *name ? folder_.file(name) : std::string(); }

    TempFolder folder_;
};

TEST_P(PathChecks, SayWhatLiesAtThePath)
{
    const EntryCase& c = GetParam();
    const std::string path = pathOf(c.name);
    EXPECT_EQ(PathExists(path), c.path);
    EXPECT_EQ(NonFolderExists(path), c.nonFolder);
    EXPECT_EQ(RegularFileExists(path), c.regularFile);
}

// A trailing slash still names the folder. A FIFO exists and is not a folder, but it is not a
// regular file. A path through a file ("file/below") counts as nothing.
INSTANTIATE_TEST_SUITE_P(Entries, PathChecks,
    testing::Values(EntryCase{"file", true, true, true},
                    EntryCase{"folder", true, false, false},
                    EntryCase{"folder/", true, false, false},
                    EntryCase{"fifo", true, true, false},
                    EntryCase{"link-to-file", true, true, true},
                    EntryCase{"link-to-folder", true, false, false},
                    EntryCase{"dangling", false, false, false},
                    EntryCase{"missing", false, false, false},
                    EntryCase{"file/below", false, false, false},  // a file on the way
                    EntryCase{"", false, false, false}));

} // namespace
} // namespace palvina
