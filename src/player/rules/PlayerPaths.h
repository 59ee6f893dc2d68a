#pragma once

#include <string>

namespace palvina {

// The player's fixed files inside the program folder (GetAppDir(), read at each call).

// The channel catalogue: program folder + "Images/Class/config.dll".
std::string MakeCataloguePath();
// The album index: program folder + "Images/MyPhoto/config.dll".
std::string MakeAlbumIndexPath();
// The composed wallpaper, rewritten for every picture shown: program folder + "Images/Palvina.bmp".
std::string ComposedWallpaperPath();

} // namespace palvina
