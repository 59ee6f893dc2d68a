#pragma once

#include "compose/Monitors.h"

struct _XDisplay;

namespace palvina {

// The monitors of the X display, primary first, in device pixels: RandR 1.5 monitors; where
// Xinerama is active and reports more heads than RandR has monitors (Xephyr and some other
// servers), the Xinerama heads (the first is primary then). Without either, one monitor that
// is the whole root window. Empty without a display.
MonitorList ReadXMonitors(_XDisplay* display);

// The same on a connection of its own to DISPLAY.
MonitorList ReadXMonitors();

} // namespace palvina
