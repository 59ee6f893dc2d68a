/*
 * Lists the desktop's monitors in device pixels and maps them back into Qt's logical coordinates.
 * On X the X server is asked first, with Qt's screens as the fallback. LogicalMonitorRect undoes
 * the per-screen scaling, using the screen list from QtScaledScreens.
 */
#include "platform/monitors/DesktopMonitors.h"

#include "platform/monitors/XMonitors.h"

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
        // Qt reports logical geometry; multiplying by the ratio gives device pixels, e.g. 1280x720
        // at ratio 1.5 becomes 1920x1080.
        const qreal ratio = screen->devicePixelRatio();
        monitors.push_back(Monitor{screen->name().toStdString(), qRound(area.x() * ratio), qRound(area.y() * ratio),
                                   qRound(area.width() * ratio), qRound(area.height() * ratio), screen == primary});
    }
    return OrderedMonitors(std::move(monitors));
}

} // namespace

std::vector<ScaledScreen> QtScaledScreens()
{
    std::vector<ScaledScreen> screens;
    const QScreen* primary = QGuiApplication::primaryScreen();
    if (primary) {
        screens.push_back({primary->geometry(), primary->devicePixelRatio()});
    }
    for (const QScreen* screen : QGuiApplication::screens()) {
        if (screen != primary) {
            screens.push_back({screen->geometry(), screen->devicePixelRatio()});
        }
    }
    return screens;
}

QRect LogicalMonitorRect(const Monitor& monitor, const std::vector<ScaledScreen>& screens)
{
    const QRect device(monitor.x, monitor.y, monitor.width, monitor.height);
    if (screens.empty()) {
        return device;
    }
    // The first screen is the fallback holder; with QtScaledScreens' list that is the primary one.
    const ScaledScreen* holder = &screens.front();
    for (const ScaledScreen& screen : screens) {
        // The screen's extent in device pixels keeps its top left and multiplies its size by the
        // ratio, e.g. (1280,0) 1280x720 at ratio 2 covers 2560x1440 from (1280,0).
        const QRect native(screen.geometry.topLeft(), (QSizeF(screen.geometry.size()) * screen.ratio).toSize());
        if (native.contains(device.topLeft())) {
            holder = &screen;
            break;
        }
    }
    const QPoint origin = holder->geometry.topLeft();
    const qreal ratio = holder->ratio > 0 ? holder->ratio : 1.0;
    // Tracing that screen: a monitor at (2560,0) 1280x720 is 1280 px right of the origin, so it
    // lands at (1920,0) with size 640x360. A ratio of zero or less counts as 1.
    const QPoint topLeft = origin + (QPointF(device.topLeft() - origin) / ratio).toPoint();
    return QRect(topLeft, (QSizeF(device.size()) / ratio).toSize());
}

QRect LogicalMonitorRect(const Monitor& monitor)
{
    return LogicalMonitorRect(monitor, QtScaledScreens());
}

MonitorList DesktopMonitors()
{
    if (QGuiApplication::platformName() == QLatin1String("xcb")) {
        MonitorList monitors = ReadXMonitors();
        // An empty X answer, such as when no display could be opened, falls back to Qt's screens.
        if (!monitors.empty()) {
            return monitors;
        }
    }
    return QtScreenMonitors();
}

} // namespace palvina
