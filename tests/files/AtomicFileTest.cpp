/*
 * Runs each test once per FileReplace mode (Rename, Flush, Exchange) against WriteFileAtomically.
 * Replacing a file must keep its permissions, leave only that file in the folder and let an
 * earlier reader go on reading the old bytes. Writing must also create new files, write through
 * symlinks, and leave the old file alone when an injected commit fault makes the write throw.
 */
#include "files/AtomicFile.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace palvina {
namespace {

using test::ReadBytes;
using test::TempFolder;
using test::WriteBytes;

// Every way of putting a file in place gives the same visible result: the new content under the
// old name with the old permissions, nothing else left in the folder, and a reader that had
// opened the old file still reading the old content, whole.
class FileReplaceTest : public testing::TestWithParam<FileReplace> {
protected:
    // Counts every entry in the folder, so any leftover temporary file shows.
    std::size_t filesInFolder() const
    {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder_.path()),
                                                      std::filesystem::directory_iterator()));
    }
    TempFolder folder_;
};

TEST_P(FileReplaceTest, ReplacesTheFileWhileAReaderKeepsTheOldOne)
{
    const std::string file = folder_.file("Palvina.bmp");
    // 100000 bytes, so that any overwrite or truncation of the old content would show to the
    // reader.
    const std::string old(100000, 'o');
    WriteBytes(file, old);
    ASSERT_EQ(chmod(file.c_str(), 0640), 0);
    const int reader = open(file.c_str(), O_RDONLY);
    ASSERT_GE(reader, 0);

    WriteFileAtomically(file, "new content", GetParam());

    EXPECT_EQ(ReadBytes(file), "new content");
    struct stat st {};
    ASSERT_EQ(stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(filesInFolder(), 1u) << "a temporary file or the old content was left behind";
    // The buffer is one byte longer than the old content, so a read of exactly old.size() bytes
    // shows the file still holds that content and nothing more.
    std::string seen(old.size() + 1, '\0');
    EXPECT_EQ(pread(reader, seen.data(), seen.size(), 0), static_cast<ssize_t>(old.size()));
    seen.resize(old.size());
    EXPECT_EQ(seen, old);
    close(reader);
}

TEST_P(FileReplaceTest, MakesANewFileAndWritesThroughALink)
{
    const std::string file = folder_.file("new.bmp");
    WriteFileAtomically(file, "first", GetParam());
    EXPECT_EQ(ReadBytes(file), "first");

    const std::string link = folder_.file("link.bmp");
    std::filesystem::create_symlink(file, link);
    WriteFileAtomically(link, "second", GetParam());
    // The link itself is kept and its target gets the content; the two entries in the folder are
    // the target and the link.
    EXPECT_TRUE(std::filesystem::is_symlink(link));
    EXPECT_EQ(ReadBytes(file), "second");
    EXPECT_EQ(filesInFolder(), 2u);
}

TEST_P(FileReplaceTest, AFailedCommitLeavesTheOldFile)
{
    const std::string file = folder_.file("kept.bmp");
    WriteBytes(file, "old");
    // While this hook returns true, the commit fails; it is cleared right after the call so later
    // tests write normally.
    SetCommitFaultForTesting([](const std::string&) { return true; });
    EXPECT_ANY_THROW(WriteFileAtomically(file, "new", GetParam()));
    SetCommitFaultForTesting({});
    EXPECT_EQ(ReadBytes(file), "old");
    EXPECT_EQ(filesInFolder(), 1u);
}

INSTANTIATE_TEST_SUITE_P(AtomicFile, FileReplaceTest,
                         testing::Values(FileReplace::Rename, FileReplace::Flush, FileReplace::Exchange),
                         [](const testing::TestParamInfo<FileReplace>& info) {
                             switch (info.param) {
                             case FileReplace::Rename: return std::string("Rename");
                             case FileReplace::Flush: return std::string("Flush");
                             case FileReplace::Exchange: return std::string("Exchange");
                             }
                             return std::string("Unknown");
                         });

} // namespace
} // namespace palvina
