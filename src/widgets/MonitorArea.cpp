/*
 * Computes a monitor's usable rectangle by cutting the screen's available geometry to the monitor.
 * For example, monitor (1920,0,1920,1080) with work area (0,0,3840,1050) gives (1920,0,1920,1050).
 */
#include "widgets/MonitorArea.h"

#include <QGuiApplication>
#include <QScreen>

namespace palvina {

QRect MonitorWorkArea(const QRect& monitor, const QRect& desktopWorkArea)
{
    const QRect area = monitor.intersected(desktopWorkArea);
    return area.isEmpty() ? monitor : area;
}

QRect MonitorWorkArea(const QRect& monitor)
{
    const QScreen* screen = QGuiApplication::screenAt(monitor.center());
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    return MonitorWorkArea(monitor, screen ? screen->availableGeometry() : monitor);
}

} // namespace palvina
