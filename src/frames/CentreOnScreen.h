#pragma once

#include <QRect>

#include <functional>

class QWidget;

namespace palvina {

// Moves the top-level window so that it is centred on the work area of the program's dialog
// monitor (SetDialogMonitor); without one, on the work area of its screen (the primary screen
// while it has none).
void CentreOnScreen(QWidget* window);

// The monitor dialogs are centred on, in Qt's logical coordinates, asked at each centring (the
// player: the monitor that holds its bar). Unset, or an empty rectangle: the window's screen.
void SetDialogMonitor(std::function<QRect()> monitor);

} // namespace palvina
