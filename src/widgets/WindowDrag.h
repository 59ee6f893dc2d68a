#pragma once

#include <functional>

class QMouseEvent;
class QWidget;

namespace palvina {

// Moves a borderless window with the mouse, as grabbing a caption would: call it from the
// mouse-press handler of the part the user grabbed (any button). A left-button drag is handed to
// the window manager (QWindow::startSystemMove); for the other buttons, or where there is no
// window manager that offers it (a bare X server), the window follows the mouse itself until the
// button is released. `onFinished` runs once, on the UI thread, when the move is over (for the
// bar, to return its top to the screen edge). A drag already running for the window is ended
// first. `window` may be any widget of the window: its top-level window is moved.
void StartWindowDrag(QWidget* window, std::function<void()> onFinished = {});

// The same, with the press that starts it (its button and global position).
void StartWindowDrag(QWidget* window, const QMouseEvent& press, std::function<void()> onFinished = {});

// Makes every mouse-button press on `handle` start a drag of handle's top-level window (the
// frames' title picture and title text, the bar's skin and position label). The press is
// consumed. `onFinished` runs after each drag.
void InstallDragHandle(QWidget* handle, std::function<void()> onFinished = {});

// True while a drag of `window`'s top-level window is running.
bool IsWindowDragActive(const QWidget* window);

// Test use only: false makes every drag use the manual move, as without a window manager.
void SetSystemMoveEnabledForTesting(bool enabled);

} // namespace palvina
