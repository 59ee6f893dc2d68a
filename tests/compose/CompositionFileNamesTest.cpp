/*
 * Tests the file names of the per-monitor compositions, which are derived from the primary's path,
 * and the removal of the files of monitors that are no longer there.
 */
#include "compose/Bitmap.h"
#include "compose/BmpFile.h"
#include "compose/CompositionFileNames.h"
#include "files/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace palvina::test {
namespace {

TEST(MonitorCompositionPath, NamesBesideThePrimary)
{
    // Index 0 is the primary's path itself. Index k adds "-k" before the extension, and the
    // spanning picture adds "-span".
    EXPECT_EQ(MonitorCompositionPath("/a/Images/Palvina.bmp", 0), "/a/Images/Palvina.bmp");
    EXPECT_EQ(MonitorCompositionPath("/a/Images/Palvina.bmp", 2), "/a/Images/Palvina-2.bmp");
    EXPECT_EQ(SpanningCompositionPath("/a/Images/Palvina.bmp"), "/a/Images/Palvina-span.bmp");
}

TEST(RemoveMonitorCompositions, RemovesOnlyTheFilesOfMonitorsThatWent)
{
    TempFolder folder;
    const std::string primary = folder.file("Palvina.bmp");
    for (int k = 0; k < 4; ++k) {
        // Writes the files for indexes 0..3; index 0 is the primary file.
        WriteBmpFile(Bitmap(2, 2), MonitorCompositionPath(primary, k));
    }
    // With 2 monitors left, the files of indexes 2 and up go, and those of 0 and 1 stay.
    RemoveMonitorCompositions(primary, 2);
    EXPECT_TRUE(std::filesystem::exists(primary));
    EXPECT_TRUE(std::filesystem::exists(MonitorCompositionPath(primary, 1)));
    EXPECT_FALSE(std::filesystem::exists(MonitorCompositionPath(primary, 2)));
    EXPECT_FALSE(std::filesystem::exists(MonitorCompositionPath(primary, 3)));
    // The primary's own file is never removed.
    RemoveMonitorCompositions(primary, 0);
    EXPECT_TRUE(std::filesystem::exists(primary));
    EXPECT_FALSE(std::filesystem::exists(MonitorCompositionPath(primary, 1)));
}

} // namespace
} // namespace palvina::test
