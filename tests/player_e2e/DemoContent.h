#pragma once

#include "compose/Bitmap.h"

#include <string>
#include <vector>

namespace palvina::e2e {

class ContentServer;

// A pictorial channel served to the player: its play list and pages, also kept in a local
// folder so that a test can compose the expected wallpapers itself.
struct DemoChannel {
    int item = 0;
    std::string name;                   // the catalogue's Item<item>_Name
    std::vector<std::string> pictures;  // local copies of F0_Img, F1_Img, ... (entry order)
    std::vector<std::string> companions;  // the F<n>_Xml file names
};

// Serves on both hosts (the mirror may be null when both addresses are one) what a start of the player asks for: the update descriptor with the
// delivered version (no update), a channel catalogue of three pictorial channels, and the
// content of pictorial channel `item` with `count` pages of distinct sizes and colours, written
// first into `localFolder`.
DemoChannel ServeDemoContent(ContentServer& site, ContentServer* mirror, const std::string& localFolder,
                             int item, int count);

// The composed wallpaper the player must show for a picture of the channel class on a screen of
// the given size: composed here by the same core composer into a scratch file and read back.
Bitmap ExpectedWallpaper(int channelClass, const std::string& picture, int screenWidth, int screenHeight,
                         const std::string& scratchFolder);

// A small picture of four coloured quadrants, as the user's own wallpaper (a BMP file).
void WriteUserWallpaper(const std::string& path, int width, int height);

} // namespace palvina::e2e
