/*
 * Test fixture that builds on the program-folder fixture: it creates one empty album folder and
 * gives the paths of that folder and of its play list, plus a helper that puts empty files in it.
 */
#pragma once

#include "files/TempFolder.h"
#include "fixtures/ProgramFolderTest.h"

#include <filesystem>
#include <initializer_list>
#include <string>

namespace palvina::test {

// A program folder with one album folder, "083005", in Images/MyPhoto/.
template <typename Base = ::testing::Test>
class AlbumFolderTest : public ProgramFolderTest<Base> {
protected:
    static constexpr const char* kAlbum = "083005";

    void SetUp() override
    {
        ProgramFolderTest<Base>::SetUp();
        // create_directory makes only the last level, so Images/MyPhoto must already exist after
        // the base SetUp.
        std::filesystem::create_directory(albumFolder());
    }

    std::string albumFolder() const { return this->appPath(std::string("Images/MyPhoto/") + kAlbum + "/"); }
    std::string playList() const { return albumFolder() + "config.dll"; }

    // Empty files in the album folder.
    void addFiles(std::initializer_list<const char*> names) const
    {
        for (const char* name : names) {
            WriteBytes(albumFolder() + name, "");
        }
    }
};

} // namespace palvina::test
