#include "player/PlayerStart.h"

#include "frames/SkinnedFrame.h"
#include "player/PlayerBar.h"
#include "shell/ErrorReport.h"

#include <QApplication>

#include <utility>

namespace palvina {

PlayerWindows StartPlayer(PlayerEnvironment environment)
{
    PlayerWindows windows;
    // A second start ends silently, before any window.
    if (!environment.acquireSingleInstance()) {
        return windows;
    }
    windows.main = std::make_unique<PlayerBar>(std::move(environment));
    windows.main->initialize();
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
    PlayerWindows windows;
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
    QObject::connect(windows.main.get(), &PlayerBar::closed, &application, &QCoreApplication::quit,
                     Qt::QueuedConnection);
    return application.exec();
}

} // namespace palvina
