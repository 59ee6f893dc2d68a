#pragma once

#include <QRect>

namespace palvina {

// The work area on one monitor, in Qt's logical coordinates: the desktop's work area
// (_NET_WORKAREA, which Qt gives as a screen's available geometry) cut to the monitor, since
// one Qt screen may span several monitors; the whole monitor when the two do not meet.
QRect MonitorWorkArea(const QRect& monitor, const QRect& desktopWorkArea);

// The same with the available geometry of the Qt screen that holds the monitor's centre (the
// primary screen when none does).
QRect MonitorWorkArea(const QRect& monitor);

} // namespace palvina
