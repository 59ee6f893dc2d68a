#pragma once

#include "compose/Bitmap.h"
#include "compose/Monitors.h"

#include <memory>
#include <string>
#include <vector>

namespace palvina {

// A monitor with the picture composed for its size: the file, and its pixels while the caller
// still holds them in memory (then whoever shows the picture need not read the file back).
struct MonitorWallpaper {
    Monitor monitor;
    std::string path;
    std::shared_ptr<const Bitmap> picture = nullptr;
};
// Primary first.
using MonitorWallpapers = std::vector<MonitorWallpaper>;

} // namespace palvina
