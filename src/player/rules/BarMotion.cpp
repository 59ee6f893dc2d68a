/*
 * Computes where the floating bar stands and how the collapsed bar slides: a hot-zone test on the
 * cursor, a per-tick step toward the rest top, and a home centred on the first of the ordered
 * monitors. NextCollapsedTopBelow moves desktop coordinates into the home monitor's frame, applies
 * the test and the step there, and moves the result back.
 */
#include "player/rules/BarMotion.h"

#include <algorithm>
#include <cstdint>

namespace palvina {

bool InBarHotZone(int cursorX, int cursorY, int barLeft, int clientWidth, int clientHeight)
{
    // Widening to 64 bits keeps barLeft + clientWidth from overflowing int.
    const std::int64_t x = cursorX;
    return x >= barLeft && x < static_cast<std::int64_t>(barLeft) + clientWidth && cursorY >= 0 &&
           cursorY < clientHeight;
}

int BarRestTop(int clientHeight)
{
    return kBarRestVisible - clientHeight;
}

int NextCollapsedTop(int top, int clientHeight, bool cursorInHotZone)
{
    if (cursorInHotZone) {
        return 0;
    }
    const int rest = BarRestTop(clientHeight);
    return top > rest ? std::max(top - kBarSlideStep, rest) : top;
}

int BarLeftForScreen(int screenWidth, int windowWidth)
{
    // C++ division rounds toward zero, as div does.
    return (screenWidth - windowWidth) / 2;
}

BarHome BarHomeOnMonitors(const MonitorList& monitors, int windowWidth, const Monitor& fallback)
{
    const MonitorList ordered = OrderedMonitors(monitors);
    BarHome home;
    home.monitor = ordered.empty() ? fallback : ordered.front();
    home.left = home.monitor.x + BarLeftForScreen(home.monitor.width, windowWidth);
    home.top = home.monitor.y;
    return home;
}

int NextCollapsedTopBelow(int edgeTop, int top, int barLeft, int clientWidth, int clientHeight, int cursorX,
                          int cursorY)
{
    const bool inHotZone = InBarHotZone(cursorX, cursorY - edgeTop, barLeft, clientWidth, clientHeight);
    // Example with clientHeight 31 and the cursor outside the zone: edgeTop 1080 and top 1070 give
    // -10, which steps to -12 and is returned as 1068.
    return edgeTop + NextCollapsedTop(top - edgeTop, clientHeight, inHotZone);
}

} // namespace palvina
