/*
 * Tests reading settings from config.ini in the app folder, which SetUp points at a temporary
 * folder and TearDown clears. Key names match regardless of case, spaces around a value are
 * trimmed, and a missing key, section or file reads as empty. PlayListPath appends config.dll to a
 * folder. RegularFileExists is false for directories and for an empty path.
 */
#include "saver/rules/SaverSetting.h"

#include "files/AppDir.h"
#include "files/GbkText.h"
#include "files/PathChecks.h"
#include "files/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace palvina {
namespace {

class SaverSetting : public testing::Test {
protected:
    void SetUp() override { SetAppDirForTesting(folder.path()); }
    void TearDown() override { SetAppDirForTesting(""); }
    test::TempFolder folder;
};

TEST_F(SaverSetting, ReadsTheSettingsFileBesideTheProgram)
{
    // The file is GBK text with CRLF lines; the key is written playpath, and the value has
    // non-ASCII characters and spaces on both sides.
    test::WriteBytes(folder.file("config.ini"),
                     Utf8ToGbk("[App]\r\nplaypath= /home/user/图片/频道/ \r\nClassId=2\r\n"));
    EXPECT_EQ(ReadSaverSetting("App", "PlayPath"), "/home/user/图片/频道/");
    EXPECT_EQ(ReadSaverSetting("App", "Missing"), "");
    EXPECT_EQ(ReadSaverSetting("Other", "PlayPath"), "");
}

TEST_F(SaverSetting, AMissingSettingsFileReadsEmpty)
{
    EXPECT_EQ(ReadSaverSetting("App", "PlayPath"), "");
}

TEST_F(SaverSetting, ThePlayListIsTheFolderPlusConfigDllAndMustBeAFile)
{
    EXPECT_EQ(PlayListPath("/c/3/"), "/c/3/config.dll");
    EXPECT_EQ(PlayListPath(""), "config.dll");
    EXPECT_FALSE(RegularFileExists(folder.file("config.dll")));
    test::WriteBytes(folder.file("config.dll"), "[PlayList]\r\n");
    EXPECT_TRUE(RegularFileExists(folder.file("config.dll")));
    std::filesystem::create_directory(folder.file("dir.dll"));
    EXPECT_FALSE(RegularFileExists(folder.file("dir.dll")));
    EXPECT_FALSE(RegularFileExists(""));
}

} // namespace
} // namespace palvina
