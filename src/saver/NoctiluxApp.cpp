#include "saver/NoctiluxApp.h"

#include "files/PathChecks.h"
#include "platform/monitors/DesktopMonitors.h"
#include "process/SignalPipe.h"
#include "saver/FullScreenShow.h"
#include "saver/HostWindowLink.h"
#include "saver/PreviewWindow.h"
#include "saver/SaverAboutWindow.h"
#include "saver/SlideshowWindow.h"
#include "saver/rules/SaverLaunch.h"
#include "saver/rules/SaverSetting.h"

#include <QApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdlib>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace palvina {

namespace {

// Leaves the event loop at once. QCoreApplication::quit() would first try to close every
// top-level window, and the foreign host window of the hosted modes refuses, which cancels it.
void EndEventLoop()
{
    QCoreApplication::exit(0);
}

// SIGTERM (how xscreensaver and the MATE screen saver end their savers) and SIGINT end the
// event loop, so the windows are destroyed in order and the worker thread is joined. Without a
// pipe the signals keep their default action. The pipe outlives `app` and its notifier.
void QuitOnSignals(QApplication& app, std::optional<SignalPipe>& pipe)
{
    try {
        pipe.emplace(std::vector<int>{SIGTERM, SIGINT});
    } catch (const std::runtime_error&) {
        return;
    }
    auto* notifier = new QSocketNotifier(pipe->readEnd(), QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] { EndEventLoop(); });
}

template <typename TopWindow>
void QuitWhenClosed(TopWindow& window)
{
    QObject::connect(&window, &TopWindow::closed, qApp, &EndEventLoop, Qt::QueuedConnection);
}

int RunSettings()
{
    SaverAboutWindow window;
    QuitWhenClosed(window);
    KeepOutOfTaskbar(&window);
    window.show();
    return QApplication::exec();
}

template <typename TopWindow>
int RunInHost(std::uint64_t host, TopWindow& window)
{
    HostWindowLink link(host);
    QObject::connect(&link, &HostWindowLink::hostGone, qApp, &EndEventLoop);
    if (!link.embed(&window)) {
        return 0;  // no such window: nothing to draw in
    }
    const int code = QApplication::exec();
    window.hide();
    return code;
}

int RunFullScreen(const std::string& playFolder)
{
    FullScreenShow show(playFolder, DesktopMonitors());
    QuitWhenClosed(show);
    show.show();
    return QApplication::exec();
}

} // namespace

int RunNoctilux(int argc, char** argv)
{
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const SaverLaunch launch = ChooseSaverLaunch(arguments, std::getenv("XSCREENSAVER_WINDOW"));
    if (launch.mode == SaverMode::Quit) {
        return 0;
    }
    const std::string playFolder = ReadSaverSetting("App", "PlayPath");
    if (!RegularFileExists(PlayListPath(playFolder))) {
        return 0;
    }
    // Window ids are X window ids: the host modes need the X platform even where Qt would
    // choose another one.
    const bool hostMode = launch.mode == SaverMode::Preview || launch.inHostWindow();
    if (hostMode && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY")) {
        qputenv("QT_QPA_PLATFORM", "xcb");
    }

    std::optional<SignalPipe> quitSignals;
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Noctilux"));
    QuitOnSignals(app, quitSignals);

    switch (launch.mode) {
    case SaverMode::Settings:
        return RunSettings();
    case SaverMode::Preview: {
        PreviewWindow window(playFolder);
        return RunInHost(launch.window, window);
    }
    case SaverMode::Slideshow:
        if (launch.inHostWindow()) {
            const std::uint64_t host = launch.window != 0 ? launch.window : FindVirtualRoot();
            SlideshowWindow window(playFolder, true);
            return RunInHost(host, window);
        }
        return RunFullScreen(playFolder);
    case SaverMode::Quit:
        break;
    }
    return 0;
}

} // namespace palvina
