#include "compose/Monitors.h"

#include "compose/BmpFile.h"
#include "files/Errors.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <string_view>
#include <system_error>

namespace palvina {

MonitorList OrderedMonitors(MonitorList monitors)
{
    std::erase_if(monitors, [](const Monitor& m) { return m.width <= 0 || m.height <= 0; });
    if (monitors.empty()) {
        return monitors;
    }
    const auto primary = std::find_if(monitors.begin(), monitors.end(), [](const Monitor& m) { return m.primary; });
    if (primary != monitors.end() && primary != monitors.begin()) {
        std::rotate(monitors.begin(), primary, primary + 1);
    }
    for (Monitor& m : monitors) {
        m.primary = false;
    }
    monitors.front().primary = true;
    return monitors;
}

Monitor VirtualScreen(const MonitorList& monitors)
{
    if (monitors.empty()) {
        return {};
    }
    int left = monitors.front().x;
    int top = monitors.front().y;
    int right = left;
    int bottom = top;
    for (const Monitor& m : monitors) {
        left = std::min(left, m.x);
        top = std::min(top, m.y);
        right = std::max(right, m.x + m.width);
        bottom = std::max(bottom, m.y + m.height);
    }
    return Monitor{{}, left, top, right - left, bottom - top, false};
}

std::string MonitorCompositionPath(const std::string& primaryPath, int k)
{
    if (k == 0) {
        return primaryPath;
    }
    const std::filesystem::path path(primaryPath);
    std::filesystem::path other = path;
    other.replace_filename(path.stem().string() + "-" + std::to_string(k) + path.extension().string());
    return other.string();
}

std::string PrimaryPathOfMonitorComposition(const std::string& path)
{
    std::filesystem::path parts(path);
    const std::string stem = parts.stem().string();
    const std::size_t dash = stem.rfind('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 == stem.size() || stem[dash + 1] == '0'
        || stem.find_first_not_of("0123456789", dash + 1) != std::string::npos) {
        return "";
    }
    return parts.replace_filename(stem.substr(0, dash) + parts.extension().string()).string();
}

std::string SpanningCompositionPath(const std::string& primaryPath)
{
    std::filesystem::path path(primaryPath);
    const std::string name = path.stem().string() + "-span" + path.extension().string();
    return path.replace_filename(name).string();
}

std::string PrimaryPathOfSpanningComposition(const std::string& spanningPath)
{
    constexpr std::string_view kMark = "-span";
    std::filesystem::path path(spanningPath);
    const std::string stem = path.stem().string();
    if (stem.size() <= kMark.size() || std::string_view(stem).substr(stem.size() - kMark.size()) != kMark) {
        return "";
    }
    const std::string name = stem.substr(0, stem.size() - kMark.size()) + path.extension().string();
    return path.replace_filename(name).string();
}

void RemoveMonitorCompositions(const std::string& primaryPath, int firstUnused)
{
    for (int k = std::max(firstUnused, 1);; ++k) {
        std::error_code error;
        if (!std::filesystem::remove(MonitorCompositionPath(primaryPath, k), error)) {
            return;
        }
    }
}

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
