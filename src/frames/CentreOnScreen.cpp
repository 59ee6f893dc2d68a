/*
 * Centres top-level windows on a work area chosen at each call. That area is the monitor rectangle
 * from the callback set by SetDialogMonitor, or else the window's own screen. The callback is kept
 * in one function-local static shared by every caller.
 */
#include "frames/CentreOnScreen.h"

#include "widgets/MonitorArea.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <utility>

namespace palvina {

namespace {

std::function<QRect()>& DialogMonitor()
{
    static std::function<QRect()> monitor;
    return monitor;
}

QPoint CentredTopLeft(const QRect& area, QSize size)
{
    // Integer halves: an area (0, 0, 1920, 1040) and a 400 x 300 window give (760, 370). A window
    // larger than the area gets a negative offset.
    return {area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2};
}

} // namespace

void SetDialogMonitor(std::function<QRect()> monitor)
{
    DialogMonitor() = std::move(monitor);
}

void CentreOnScreen(QWidget* window)
{
    const QRect monitor = DialogMonitor() ? DialogMonitor()() : QRect();
    QRect area;
    if (!monitor.isEmpty()) {
        area = MonitorWorkArea(monitor);
    } else {
        QScreen* screen = window->screen();
        if (screen == nullptr) {
            screen = QGuiApplication::primaryScreen();
        }
        if (screen == nullptr) {
            return;
        }
        area = screen->availableGeometry();
    }
    window->move(CentredTopLeft(area, window->frameGeometry().size()));
}

} // namespace palvina
