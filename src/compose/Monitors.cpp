/*
 * Drops monitors without area, moves the primary to the front so that exactly one monitor is
 * marked primary, and measures the rectangle that encloses every monitor.
 */
#include "compose/Monitors.h"

#include <algorithm>

namespace palvina {

MonitorList OrderedMonitors(MonitorList monitors)
{
    std::erase_if(monitors, [](const Monitor& m) { return m.width <= 0 || m.height <= 0; });
    if (monitors.empty()) {
        return monitors;
    }
    const auto primary = std::find_if(monitors.begin(), monitors.end(), [](const Monitor& m) { return m.primary; });
    if (primary != monitors.end() && primary != monitors.begin()) {
        // Rotating only the range from begin to primary + 1 moves the primary alone to the front
        // and keeps the others in order, e.g. [A, B, P, C] becomes [P, A, B, C].
        std::rotate(monitors.begin(), primary, primary + 1);
    }
    // The flags are cleared and only the front is marked, so duplicates found after the first
    // marked one lose their mark.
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
    // The box starts from the first monitor rather than from 0, so monitors at negative
    // coordinates still count.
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

} // namespace palvina
