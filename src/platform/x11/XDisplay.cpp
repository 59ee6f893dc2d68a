/*
 * Ties one Xlib connection to the object's life: opened when it is built, closed when it is
 * destroyed if it opened.
 */
#include "platform/x11/XDisplay.h"

#include <X11/Xlib.h>

namespace palvina {

XDisplay::XDisplay()
    : display_(XOpenDisplay(nullptr))
{
}

XDisplay::~XDisplay()
{
    if (display_) {
        XCloseDisplay(display_);
    }
}

} // namespace palvina
