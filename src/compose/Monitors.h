#pragma once

#include "compose/Bitmap.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace palvina {

// One monitor's rectangle on the virtual screen, in device pixels. `name` is the output's name
// where the server gives one ("DP-1", "HDMI-2"), else empty.
struct Monitor {
    std::string name;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool primary = false;

    bool operator==(const Monitor&) const = default;
};

// The monitors, primary first. An empty list means none could be read.
using MonitorList = std::vector<Monitor>;
using MonitorSource = std::function<MonitorList()>;

// Drops monitors without area, puts the primary one first (the first when none or several are
// marked, so exactly one is) and keeps the others in their order.
MonitorList OrderedMonitors(MonitorList monitors);

// The smallest rectangle holding every monitor, as a Monitor without name (empty list: 0 x 0).
Monitor VirtualScreen(const MonitorList& monitors);

// A monitor with the picture composed for its size: the file, and its pixels while the caller
// still holds them in memory (then whoever shows the picture need not read the file back).
struct MonitorWallpaper {
    Monitor monitor;
    std::string path;
    std::shared_ptr<const Bitmap> picture = nullptr;
};
// Primary first.
using MonitorWallpapers = std::vector<MonitorWallpaper>;

// The composition file of the k-th distinct monitor size beside `primaryPath` (k = 0 is the
// primary's own): "Palvina.bmp" -> "Palvina.bmp", "Palvina-1.bmp", "Palvina-2.bmp" ...
std::string MonitorCompositionPath(const std::string& primaryPath, int k);

// The primary's path of a MonitorCompositionPath with k >= 1 ("Palvina-2.bmp" -> "Palvina.bmp");
// empty when `path` does not have such a name.
std::string PrimaryPathOfMonitorComposition(const std::string& path);

// The picture of the whole virtual screen beside `primaryPath`: "Palvina.bmp" -> "Palvina-span.bmp".
std::string SpanningCompositionPath(const std::string& primaryPath);

// The primary's path of a SpanningCompositionPath ("Palvina-span.bmp" -> "Palvina.bmp"); empty
// when `path` does not have the spanning picture's name.
std::string PrimaryPathOfSpanningComposition(const std::string& spanningPath);

// Removes the files MonitorCompositionPath(primaryPath, k) for k >= firstUnused that exist
// (monitors that went away); stops at the first k without a file. Errors are ignored.
void RemoveMonitorCompositions(const std::string& primaryPath, int firstUnused);

// One picture of the whole virtual screen with each monitor's composition in its rectangle
// (cut to the rectangle when the composition is larger, its top left at the rectangle's);
// what no monitor covers is black. A wallpaper's picture in memory is used in place of its
// file. Throws PictureError when a file cannot be read or the virtual screen is not an
// acceptable picture size.
Bitmap SpanMonitorWallpapers(const MonitorWallpapers& wallpapers);

// The same on the rectangle `area` of the virtual screen (the whole root window, say), in the
// pixel format given.
Bitmap SpanMonitorWallpapers(const MonitorWallpapers& wallpapers, const Monitor& area,
                             PixelFormat format = PixelFormat::Bgr24);

// Copies `picture` into `canvas` with its top left at (x, y), cut at the canvas's edges,
// converting the pixels to the canvas's format.
void PlacePicture(Bitmap& canvas, const Bitmap& picture, int x, int y);

} // namespace palvina
