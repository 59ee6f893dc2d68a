#pragma once

#include "compose/Monitors.h"
#include "saver/rules/SlideOrder.h"

#include <QObject>

#include <memory>
#include <string>
#include <vector>

namespace palvina {

class SlideshowWindow;

// The full-screen slideshow on every monitor: one SlideshowWindow per monitor at that
// monitor's geometry, so each composes its slides for its own size. All of them take one
// series of random draws (the same pictures and transitions in the same order) and change
// slides when the primary monitor's window does; an exit rule met in any of them closes them
// all.
class FullScreenShow : public QObject {
    Q_OBJECT

public:
    // `monitors` in device pixels, primary first (DesktopMonitors); none: the primary screen.
    // `random` is the source of the draws (unset: a generator seeded at random).
    FullScreenShow(const std::string& playFolder, const MonitorList& monitors, RandomBelow random = {});
    ~FullScreenShow() override;

    // Shows every window over its monitor (full screen where Qt's screen is that monitor), the
    // primary one last so that it has the keyboard.
    void show();

    // Primary first.
    const std::vector<std::unique_ptr<SlideshowWindow>>& windows() const { return windows_; }

Q_SIGNALS:
    // One of the windows was closed, and with it all: the program ends. Emitted once.
    void closed();

private:
    void closeAll();

    std::vector<std::unique_ptr<SlideshowWindow>> windows_;
    std::vector<QRect> geometries_;
    bool closing_ = false;
};

} // namespace palvina
