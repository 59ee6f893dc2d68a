#pragma once

#include "files/AppSettings.h"
#include "files/IniFile.h"
#include "files/TempFolder.h"
#include "fixtures/ProgramFolderTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace palvina::test {

// A program folder of its own for each test, with the player's Images/ folders, the settings
// of the "App" section and channel folders with play lists.
template <typename Base = ::testing::Test>
class RulesFolder : public ProgramFolderTest<Base> {
protected:
    using ProgramFolderTest<Base>::appPath;

    static void SetApp(std::string_view key, std::string_view value) { WriteAppSetting("App", key, value); }
    static std::string App(std::string_view key) { return ReadAppSetting("App", key); }

    // A channel folder (relative, ending in '/') with a play list of `count` entries, F<n>_Img
    // "F<n>.jpg" and F<n>_Xml "F<n>.xml"; the pictures of `present` are created (any bytes do: the
    // composer is a hook). Returns the folder's full path.
    std::string makeChannel(std::string_view folder, int count, const std::vector<int>& present)
    {
        const std::string path = appPath(folder);
        std::filesystem::create_directories(path);
        std::string list = "[PlayList]\r\nCount=" + std::to_string(count) + "\r\n";
        for (int n = 0; n < count; ++n) {
            const std::string entry = "F" + std::to_string(n);
            list += entry + "_Img=" + entry + ".jpg\r\n" + entry + "_Xml=" + entry + ".xml\r\n";
        }
        WriteBytes(path + "config.dll", list);
        for (int n : present) {
            WriteBytes(path + "F" + std::to_string(n) + ".jpg", "picture");
        }
        return path;
    }

    // Makes the channel the current one, as a channel switch writes it.
    static void SelectInSettings(int channelClass, int item, const std::string& playPath)
    {
        SetApp("PlayPath", playPath);
        SetApp("ClassId", std::to_string(channelClass));
        SetApp("ItemIndex", std::to_string(item));
    }
};

// All entries 0 .. count - 1.
inline std::vector<int> AllEntries(int count)
{
    std::vector<int> entries;
    for (int n = 0; n < count; ++n) {
        entries.push_back(n);
    }
    return entries;
}

} // namespace palvina::test
