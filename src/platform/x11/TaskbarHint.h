#pragma once

class QWidget;

namespace palvina {

// Asks the window manager to keep the top-level window out of the taskbar and the pager
// (_NET_WM_STATE_SKIP_TASKBAR and _SKIP_PAGER). Call it before the window is first shown; it
// creates the native window. Nothing happens on a platform other than X11.
void MarkSkipTaskbar(QWidget* window);

} // namespace palvina
