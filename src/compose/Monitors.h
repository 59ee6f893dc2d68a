#pragma once

#include <functional>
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

} // namespace palvina
