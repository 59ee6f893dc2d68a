/*
 * Builds one SlideshowWindow per monitor, in monitor order and primary first, and makes every
 * other window follow the first one's slides. All windows share one source of random draws. show()
 * places each window on its monitor geometry, and closing any window closes the rest through
 * closeAll, which emits closed once.
 */
#include "saver/FullScreenShow.h"

#include "platform/monitors/DesktopMonitors.h"
#include "saver/HostWindowLink.h"
#include "saver/SlideshowWindow.h"
#include "saver/rules/SharedDraws.h"

#include <QGuiApplication>
#include <QScreen>

#include <random>

namespace palvina {

namespace {

RandomBelow SeededRandom()
{
    auto generator = std::make_shared<std::mt19937>(std::random_device{}());
    // Draws evenly from 0 to n − 1, so n = 3 gives 0, 1 or 2. The shared generator keeps one state
    // across all copies of the function.
    return [generator](int n) { return std::uniform_int_distribution<int>(0, n - 1)(*generator); };
}

} // namespace

FullScreenShow::FullScreenShow(const std::string& playFolder, const MonitorList& monitors, RandomBelow random)
{
    for (const Monitor& monitor : OrderedMonitors(monitors)) {
        geometries_.push_back(LogicalMonitorRect(monitor));
    }
    // With no monitor known, the primary screen's geometry is used, or an empty rectangle when
    // there is no screen, which show() turns into plain full screen.
    if (geometries_.empty()) {
        const QScreen* screen = QGuiApplication::primaryScreen();
        geometries_.push_back(screen ? screen->geometry() : QRect());
    }
    // Each window reads from the same SharedDraws, so the draws are shared rather than repeated
    // per window.
    const auto draws = SharedDraws::create(random ? std::move(random) : SeededRandom());
    for (std::size_t i = 0; i < geometries_.size(); ++i) {
        auto window = std::make_unique<SlideshowWindow>(playFolder);
        window->setRandom(draws->reader());
        // Window 0 is the primary monitor's, and every other window changes slides when it does.
        if (i > 0) {
            window->followSlidesOf(windows_.front().get());
        }
        // Each window's close leads to closeAll.
        connect(window.get(), &SlideshowWindow::closed, this, &FullScreenShow::closeAll);
        windows_.push_back(std::move(window));
    }
}

FullScreenShow::~FullScreenShow() = default;

void FullScreenShow::show()
{
    // Counts down from size − 1 to 0 without unsigned wrap-around, so the primary window (index 0)
    // is shown last.
    for (std::size_t i = windows_.size(); i-- > 0;) {
        SlideshowWindow& window = *windows_[i];
        KeepOutOfTaskbar(&window);
        const QRect& monitor = geometries_[i];
        if (monitor.isEmpty()) {
            window.showFullScreen();
            continue;
        }
        window.setGeometry(monitor);
        // Full screen is the whole of Qt's screen: where Qt's screens are not the monitors (a
        // Xinerama head Qt does not know, one screen over several heads), the window covers
        // just its monitor, frameless and on top.
        const QScreen* screen = QGuiApplication::screenAt(monitor.center());
        // Full screen only when Qt's screen at the monitor's centre has exactly the monitor's
        // geometry.
        if (screen && screen->geometry() == monitor) {
            window.showFullScreen();
        } else {
            window.show();
        }
    }
}

void FullScreenShow::closeAll()
{
    // Closing each window emits closed again and re-enters here; the flag keeps the loop and the
    // signal to one run.
    if (closing_) {
        return;
    }
    closing_ = true;
    for (const auto& window : windows_) {
        // A window that is already closed is not closed a second time.
        if (window->isVisible()) {
            window->close();
        }
    }
    Q_EMIT closed();
}

} // namespace palvina
