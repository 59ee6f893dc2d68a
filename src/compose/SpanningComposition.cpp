#include "compose/SpanningComposition.h"

#include "compose/BmpFile.h"

#include <algorithm>
#include <map>
#include <string>

namespace palvina {

namespace {

// Copies at most width x height of the picture's top left into the canvas at (x, y).
void PlacePart(Bitmap& canvas, const Bitmap& picture, int x, int y, int width, int height)
{
    const int left = std::max(x, 0);
    const int top = std::max(y, 0);
    const int right = std::min({x + picture.width(), x + width, canvas.width()});
    const int bottom = std::min({y + picture.height(), y + height, canvas.height()});
    if (left >= right || top >= bottom) {
        return;
    }
    for (int row = top; row < bottom; ++row) {
        CopyPixels(picture.row(row - y) + static_cast<std::size_t>(left - x) * picture.bytesPerPixel(),
                   picture.format(), canvas.row(row) + static_cast<std::size_t>(left) * canvas.bytesPerPixel(),
                   canvas.format(), right - left);
    }
}

} // namespace

void PlacePicture(Bitmap& canvas, const Bitmap& picture, int x, int y)
{
    PlacePart(canvas, picture, x, y, picture.width(), picture.height());
}

Bitmap SpanMonitorWallpapers(const MonitorWallpapers& wallpapers)
{
    MonitorList monitors;
    for (const MonitorWallpaper& w : wallpapers) {
        monitors.push_back(w.monitor);
    }
    return SpanMonitorWallpapers(wallpapers, VirtualScreen(monitors));
}

Bitmap SpanMonitorWallpapers(const MonitorWallpapers& wallpapers, const Monitor& screen, PixelFormat format)
{
    Bitmap canvas(screen.width, screen.height, format);
    // Monitors of one size share a file: each file not in memory is read once.
    std::map<std::string, Bitmap> read;
    for (const MonitorWallpaper& w : wallpapers) {
        if (!w.picture) {
            if (auto [entry, added] = read.try_emplace(w.path); added) {
                entry->second = ReadBmpFile(w.path);
            }
        }
        const Bitmap& picture = w.picture ? *w.picture : read.at(w.path);
        // Only the monitor's own rectangle: a larger picture must not reach its neighbours.
        PlacePart(canvas, picture, w.monitor.x - screen.x, w.monitor.y - screen.y, w.monitor.width, w.monitor.height);
    }
    return canvas;
}

} // namespace palvina
