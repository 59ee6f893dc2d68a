#include "saver/NoctiluxApp.h"

#include "files/PathChecks.h"
#include "platform/monitors/DesktopMonitors.h"
#include "saver/FullScreenShow.h"
#include "saver/HostWindowLink.h"
#include "saver/SaverAboutWindow.h"
#include "saver/SlideshowWindow.h"
#include "saver/PreviewWindow.h"
#include "saver/rules/SaverLaunch.h"
#include "saver/rules/SaverSetting.h"

#include <QApplication>
#include <QSocketNotifier>

#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>
#include <vector>

namespace palvina {

namespace {

int g_signalPipe[2] = {-1, -1};

// Leaves the event loop at once. QCoreApplication::quit() would first try to close every
// top-level window, and the foreign host window of the hosted modes refuses, which cancels it.
void EndEventLoop()
{
    QCoreApplication::exit(0);
}

void OnQuitSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = write(g_signalPipe[1], &byte, 1);
}

// SIGTERM (how xscreensaver and the MATE screen saver end their savers) and SIGINT end the
// event loop, so the windows are destroyed in order and the worker thread is joined.
void QuitOnSignals(QApplication& app)
{
    if (pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        return;
    }
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, &app);
    QObject::connect(notifier, &QSocketNotifier::activated, &app, [] { EndEventLoop(); });
    struct sigaction action {};
    action.sa_handler = OnQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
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

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Noctilux"));
    QuitOnSignals(app);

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
