/*
 * Lists monitors in device pixels. On the xcb platform it prefers ReadXMonitors, and otherwise, or
 * when that finds none, it falls back to Qt's screens passed through OrderedMonitors.
 */
#include "platform/DesktopMonitors.h"

#include "platform/XMonitors.h"

#include <QGuiApplication>
#include <QScreen>

namespace palvina {

namespace {

MonitorList QtScreenMonitors()
{
    MonitorList monitors;
    const QScreen* primary = QGuiApplication::primaryScreen();
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QRect area = screen->geometry();
        // Qt gives geometry in logical units, and scaling by the ratio with rounding converts it
        // to device pixels. Example: 1920 wide at ratio 1.5 gives 2880.
        const qreal ratio = screen->devicePixelRatio();
        monitors.push_back(Monitor{screen->name().toStdString(), qRound(area.x() * ratio), qRound(area.y() * ratio),
                                   qRound(area.width() * ratio), qRound(area.height() * ratio), screen == primary});
    }
    return OrderedMonitors(std::move(monitors));
}

} // namespace

MonitorList DesktopMonitors()
{
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        MonitorList monitors = ReadXMonitors();
        // An empty list from X falls back to Qt instead of reporting no monitors.
        if (!monitors.empty()) {
            return monitors;
        }
    }
    return QtScreenMonitors();
}

} // namespace palvina
