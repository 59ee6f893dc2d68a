#pragma once

#include "compose/Bitmap.h"

#include <cstdint>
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

// Pictorial channels in the served catalogue ("测试画报0" ...), each with a thumbnail of its own
// colour.
inline constexpr int kDemoPictorialChannels = 3;

// Serves on both hosts (the mirror may be null when both addresses are one) what a start of the
// player asks for: the update descriptor with the delivered version (no update), a channel
// catalogue of kDemoPictorialChannels pictorial channels with their thumbnails, and the content
// of pictorial channel `item` with `count` pages of distinct sizes and colours, written first
// into `localFolder`.
DemoChannel ServeDemoContent(ContentServer& site, ContentServer* mirror, const std::string& localFolder,
                             int item, int count);
// Serves the content of one more pictorial channel `item` (pages distinct from every other
// channel's), written first into `localFolder`.
DemoChannel ServeDemoChannel(ContentServer& site, ContentServer* mirror, const std::string& localFolder,
                             int item, int count);

// The thumbnail of catalogue entry `n`: 128 x 48 of one colour (0xRRGGBB), far from white, black,
// teal and from the other entries' colours, so that a test can find it on the screen.
std::uint32_t DemoThumbnailColour(int n);

// Runs the build's palvina-make-demo (--small) into `outputFolder`, with `site` as the address of
// that folder on the content server; throws with its output when it fails.
void MakeDemoTree(const std::string& outputFolder, const std::string& site);

// The composed wallpaper the player must show for a picture of the channel class on a screen of
// the given size: composed here by the same core composer into a scratch file and read back.
Bitmap ExpectedWallpaper(int channelClass, const std::string& picture, int screenWidth, int screenHeight,
                         const std::string& scratchFolder);

// The composed wallpaper as the screen shows it, 0xRRGGBB row by row: a composition larger
// than the screen shows its top-left part.
std::vector<std::uint32_t> ScreenPixelsOf(const Bitmap& composed, int screenWidth, int screenHeight);

// A small picture of four coloured quadrants, as the user's own wallpaper (a BMP file).
void WriteUserWallpaper(const std::string& path, int width, int height);

} // namespace palvina::e2e
