#pragma once

#include "compose/Monitors.h"

namespace palvina {

// The monitors the desktop shows, primary first, in device pixels, read afresh at every call:
// the X server's own (ReadXMonitors) on an X display, else the screens Qt knows.
MonitorList DesktopMonitors();

} // namespace palvina
