/*
 * Builds each of the player's fixed file paths by appending a relative path to the program folder,
 * which is read again on every call.
 */
#include "player/rules/PlayerPaths.h"

#include "files/AppDir.h"

namespace palvina {

std::string MakeCataloguePath()
{
    return GetAppDir() + "Images/Class/config.dll";
}

std::string MakeAlbumIndexPath()
{
    return GetAppDir() + "Images/MyPhoto/config.dll";
}

std::string ComposedWallpaperPath()
{
    return GetAppDir() + "Images/Palvina.bmp";
}

} // namespace palvina
