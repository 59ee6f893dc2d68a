#pragma once

#include <QtGui/qwindowdefs.h>

namespace palvina {

// Asks the window manager for a frame with a title, the window menu and a close button only,
// and for no resizing, minimising or maximising (_MOTIF_WM_HINTS decorations and functions):
// the small fixed dialogs are designed that way. Qt sets only the functions, and window
// managers such as openbox then still draw minimise and maximise buttons. Call it on the
// native window before it is first shown. Nothing happens on a platform other than X11.
void AskForTitleAndCloseOnly(WId window);

} // namespace palvina
