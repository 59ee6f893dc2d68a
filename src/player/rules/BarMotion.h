#pragma once

#include "compose/Monitors.h"

namespace palvina {

// The floating bar's position rules.

// How many pixels of a collapsed bar stay on screen when it rests, and how far it slides per tick.
inline constexpr int kBarRestVisible = 2;
inline constexpr int kBarSlideStep = 2;

// Whether the cursor is in the screen rectangle the fully shown bar covers: x from barLeft to
// barLeft + clientWidth, y from 0 to clientHeight, right and bottom edges excluded. Independent of
// the bar's current top.
bool InBarHotZone(int cursorX, int cursorY, int barLeft, int clientWidth, int clientHeight);

// The collapsed bar's rest position: 2 - clientHeight (-29 for the 31-pixel bar).
int BarRestTop(int clientHeight);

// The collapsed bar's top after one slideTimer tick: 0 at once when the cursor is in the hot
// zone; otherwise 2 pixels higher while above the rest position, never past it (15 ticks from 0
// to -29); a top already at or past the rest position stays.
int NextCollapsedTop(int top, int clientHeight, bool cursorInHotZone);

// The bar's left edge, centred on the screen: (screenWidth - windowWidth) div 2, rounding toward
// zero (1024 wide, 361 bar -> 331).
int BarLeftForScreen(int screenWidth, int windowWidth);

// Where the fully shown bar stands: the top centre of the primary monitor. The hot zone and the
// collapse motion count their tops from `monitor.y`.
struct BarHome {
    Monitor monitor;  // the monitor that holds the bar
    int left = 0;
    int top = 0;
};

// The bar's home among `monitors` (any coordinates, the bar's width in the same units): the
// primary monitor (the first when none is marked), the bar centred on it by BarLeftForScreen,
// its top at the monitor's top. Without monitors: a screen of `fallback`.
BarHome BarHomeOnMonitors(const MonitorList& monitors, int windowWidth, const Monitor& fallback);

// One slideTimer tick of the collapsed bar whose home monitor has its top at `edgeTop`: the
// cursor, `top` and the result in desktop coordinates, the hot zone (InBarHotZone) and the
// motion (NextCollapsedTop) counted from the monitor's top edge.
int NextCollapsedTopBelow(int edgeTop, int top, int barLeft, int clientWidth, int clientHeight, int cursorX,
                          int cursorY);

} // namespace palvina
