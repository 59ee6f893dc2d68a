#pragma once

#include "player/PlayerEnvironment.h"

#include <memory>

class QApplication;

namespace palvina {

class PlayerBar;
class SkinnedFrame;

// The windows of one player start.
struct PlayerWindows {
    std::unique_ptr<PlayerBar> main;             // null when another player runs
    std::unique_ptr<SkinnedFrame> skinnedFrame;  // created hidden, as a window of its own
};

// The program's start without its event loop: the single-instance guard; then the main window
// is created and initialized (PlayerBar::initialize), the hidden skinned frame after it, and
// the main window is shown. When another player runs nothing is created.
PlayerWindows StartPlayer(PlayerEnvironment environment);

// The whole player: StartPlayer, then the event loop until the main window has closed; SIGTERM,
// SIGHUP, SIGINT and the end of the session close the main window as its exit button does. Returns
// the program's exit status: 0, also when another player runs; 1 when the start itself failed
// (reported).
int RunPlayer(QApplication& application, PlayerEnvironment environment = DesktopPlayerEnvironment());

} // namespace palvina
