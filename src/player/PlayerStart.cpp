#include "player/PlayerStart.h"

#include "frames/CentreOnScreen.h"
#include "frames/SkinnedFrame.h"
#include "player/PlayerBar.h"
#include "shell/EndRequestWatch.h"
#include "shell/ErrorReport.h"
#include "widgets/SlideNoticeManager.h"

#include <QApplication>
#include <QPointer>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <memory>
#include <thread>
#include <utility>

namespace palvina {

namespace {

// What the process gives back if it ends while the bar has not closed: Qt and Xlib end the
// process with exit() once the X server has gone, and no close step can run then.
std::function<void()> giveBackAtExit;

void GiveBackDesktopAtExit()
{
    const std::function<void()> giveBack = std::exchange(giveBackAtExit, nullptr);
    if (!giveBack) {
        return;
    }
    // On a thread of its own, waited for a while: the exit may have come from inside a desktop
    // call that still holds what the give-back needs.
    auto done = std::make_shared<std::promise<void>>();
    std::future<void> finished = done->get_future();
    std::thread([giveBack, done] {
        try {
            giveBack();
        } catch (...) {
        }
        done->set_value();
    }).detach();
    finished.wait_for(std::chrono::seconds(5));
}

// Armed while the bar borrows the desktop.
void GiveBackAtExitUntilClosed(PlayerBar& bar, std::function<void()> giveBack)
{
    static const bool registered = std::atexit(GiveBackDesktopAtExit) == 0;
    if (!registered) {
        return;
    }
    giveBackAtExit = std::move(giveBack);
    QObject::connect(&bar, &PlayerBar::closed, [] { giveBackAtExit = nullptr; });
}

} // namespace

PlayerWindows StartPlayer(PlayerEnvironment environment)
{
    PlayerWindows windows;
    // A second start ends silently, before any window.
    if (!environment.acquireSingleInstance()) {
        return windows;
    }
    windows.main = std::make_unique<PlayerBar>(std::move(environment));
    windows.main->initialize();
    // Notices come out on the primary monitor, dialogs stand on the monitor that holds the bar.
    const QPointer<PlayerBar> bar(windows.main.get());
    SlideNoticeSettings notices = SlideNoticeManager::instance().settings();
    notices.monitor = [bar] { return bar ? bar->homeMonitor() : QRect(); };
    SlideNoticeManager::instance().setSettings(notices);
    SetDialogMonitor([bar] { return bar ? bar->monitorHoldingBar() : QRect(); });
    // Nothing depends on the hidden frame: a broken skin is reported and the player goes on.
    RunReportingErrors([&windows] { windows.skinnedFrame = std::make_unique<SkinnedFrame>(); });
    windows.main->show();
    return windows;
}

int RunPlayer(QApplication& application, PlayerEnvironment environment)
{
    // The player ends with its main window, not with the last window: the quick-start window
    // may outlive it, and the bar itself is a tool window.
    QApplication::setQuitOnLastWindowClosed(false);
    // Watched from before the start, so that an early SIGTERM is not the default death that
    // would leave the desktop borrowed.
    EndRequestWatch endRequests;
    PlayerWindows windows;
    std::function<void()> giveBackWithoutDisplay = environment.giveBackDesktopWithoutDisplay;
    // The steps report their own errors; what escapes them ends the start with a report.
    if (!RunReportingErrors([&] { windows = StartPlayer(std::move(environment)); })) {
        return 1;
    }
    if (!windows.main) {
        return 0;
    }
    // A close that already ran during the start (firstShow's close request handled inside an
    // error box's own loop) ends the player here; a later one ends its event loop.
    if (windows.main->hasClosed()) {
        return 0;
    }
    PlayerBar* const bar = windows.main.get();
    GiveBackAtExitUntilClosed(*bar, std::move(giveBackWithoutDisplay));
    QObject::connect(bar, &PlayerBar::closed, &application, &QCoreApplication::quit, Qt::QueuedConnection);
    // A signal, a logout, or a quit from elsewhere (the chooser quits when the session ends)
    // ends the player by its own close steps, as its exit button does.
    QObject::connect(&endRequests, &EndRequestWatch::endRequested, bar, &QWidget::close);
    QObject::connect(&application, &QCoreApplication::aboutToQuit, bar, [bar] {
        if (!bar->hasClosed()) {
            bar->close();
        }
    });
    return application.exec();
}

} // namespace palvina
