#pragma once

#include "files/AppDir.h"
#include "files/TempFolder.h"

#include <filesystem>

namespace palvina::test {

// Makes `app` the program folder, with the Images/ class folders a delivered program has.
inline void UseAsProgramFolder(const TempFolder& app)
{
    for (const char* folder : {"Images", "Images/Class", "Images/Illustrated", "Images/Wallpaper", "Images/Share",
                               "Images/MyPhoto"}) {
        std::filesystem::create_directory(app.path() + folder);
    }
    SetAppDirForTesting(app.path());
}

} // namespace palvina::test
