#pragma once

#include "compose/Monitors.h"

#include <QRect>

#include <vector>

namespace palvina {

// The monitors the desktop shows, primary first, in device pixels, read afresh at every call:
// the X server's own (ReadXMonitors) on an X display, else the screens Qt knows.
MonitorList DesktopMonitors();

// A screen as Qt knows it: its geometry in logical pixels and its device pixel ratio.
struct ScaledScreen {
    QRect geometry;
    qreal ratio = 1.0;
};

// The screens Qt knows now, the primary one first.
std::vector<ScaledScreen> QtScaledScreens();

// A monitor's rectangle (device pixels) in Qt's logical coordinates. Qt keeps a screen's top
// left where it is in device pixels and divides distances from it by the screen's ratio; the
// screen that holds the monitor's top left is taken (the first one when none does, as for a
// Xinerama head that Qt does not know; the identity without screens).
QRect LogicalMonitorRect(const Monitor& monitor, const std::vector<ScaledScreen>& screens);

// The same with the screens Qt knows now.
QRect LogicalMonitorRect(const Monitor& monitor);

} // namespace palvina
