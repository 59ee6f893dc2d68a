// The bar's floating behaviour: its place at the top centre of the primary monitor, collapse
// into a 2-pixel strip that drops down under the pointer, lock, sideways drag, and the menu
// button.

#include "player/PlayerBar.h"

#include "files/AppSettings.h"
#include "platform/monitors/DesktopMonitors.h"
#include "player/rules/BarMotion.h"
#include "shell/ErrorReport.h"
#include "widgets/PictureButton.h"
#include "widgets/SideBarMenu.h"
#include "widgets/WindowDrag.h"

#include <QGuiApplication>
#include <QMouseEvent>
#include <QPoint>
#include <QScreen>
#include <QTimer>

#include <string>

namespace palvina {

namespace {

Monitor MonitorOfRect(const QRect& rect, bool primary, const std::string& name = {})
{
    return Monitor{name, rect.x(), rect.y(), rect.width(), rect.height(), primary};
}

QRect RectOfMonitor(const Monitor& monitor)
{
    return QRect(monitor.x, monitor.y, monitor.width, monitor.height);
}

} // namespace

void PlayerBar::setTop(int top)
{
    move(x(), home_.top + top);
}

void PlayerBar::placeOnPrimaryMonitor()
{
    // The monitors in device pixels, the bar in Qt's logical ones.
    monitors_.clear();
    if (env_.readMonitors) {
        for (const Monitor& monitor : env_.readMonitors()) {
            monitors_.push_back(MonitorOfRect(LogicalMonitorRect(monitor), monitor.primary, monitor.name));
        }
    }
    const QScreen* screen = QGuiApplication::primaryScreen();
    const Monitor primaryScreen = MonitorOfRect(screen ? screen->geometry() : QRect(), true);
    const int fromEdge = y() - home_.top;
    home_ = BarHomeOnMonitors(monitors_, width(), primaryScreen);
    move(home_.left, home_.top + (collapsed ? fromEdge : 0));
}

QRect PlayerBar::homeMonitor() const
{
    return RectOfMonitor(home_.monitor);
}

QRect PlayerBar::monitorHoldingBar() const
{
    const QPoint centre = geometry().center();
    for (const Monitor& monitor : monitors_) {
        if (RectOfMonitor(monitor).contains(centre)) {
            return RectOfMonitor(monitor);
        }
    }
    return homeMonitor();
}

void PlayerBar::followScreenChanges()
{
    const auto replace = [this] {
        RunReportingErrors([this] {
            placeOnPrimaryMonitor();
            refitWallpaperToMonitors();
        });
    };
    // Queued: Qt reports a change before all screens have their new geometry.
    connect(qGuiApp, &QGuiApplication::screenAdded, this, [this, replace](QScreen* screen) {
        watchScreen(screen);
        replace();
    }, Qt::QueuedConnection);
    connect(qGuiApp, &QGuiApplication::screenRemoved, this, replace, Qt::QueuedConnection);
    connect(qGuiApp, &QGuiApplication::primaryScreenChanged, this, replace, Qt::QueuedConnection);
    for (QScreen* screen : QGuiApplication::screens()) {
        watchScreen(screen);
    }
}

void PlayerBar::watchScreen(QScreen* screen)
{
    connect(screen, &QScreen::geometryChanged, this, [this] {
        RunReportingErrors([this] {
            placeOnPrimaryMonitor();
            refitWallpaperToMonitors();
        });
    }, Qt::QueuedConnection);
}

void PlayerBar::onCollapseClicked()
{
    RunReportingErrors([this] {
        collapsed = true;
        slideTimer->start();
        lockButton->show();
        collapseButton->hide();
        WriteAppSetting("App", "IsShow", "0");
    });
}

void PlayerBar::onLockClicked()
{
    RunReportingErrors([this] {
        slideTimer->stop();
        collapsed = false;
        setTop(0);
        lockButton->hide();
        collapseButton->show();
        WriteAppSetting("App", "IsShow", "1");
    });
}

void PlayerBar::onSlideTimer()
{
    RunReportingErrors([this] {
        slideTimer->stop();
        if (!collapsed) {
            return;
        }
        const QPoint cursor = env_.cursorPosition();
        move(x(), NextCollapsedTopBelow(home_.top, y(), x(), width(), height(), cursor.x(), cursor.y()));
        slideTimer->start();
    });
}

void PlayerBar::onSkinPressed(const QMouseEvent& press)
{
    RunReportingErrors([this, &press] {
        // Moved sideways only: wherever it is dropped, its top returns to the screen edge.
        StartWindowDrag(this, press, [window = QPointer<PlayerBar>(this)] {
            if (window) {
                window->setTop(0);
            }
        });
    });
}

void PlayerBar::onMenuClicked()
{
    RunReportingErrors([this] {
        // Under the menu button's left edge, just below the bar.
        barMenu->popup(QPoint(x() + menuButton->x(), home_.top + height()));
    });
}

} // namespace palvina
