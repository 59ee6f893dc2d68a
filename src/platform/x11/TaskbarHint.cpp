#include "platform/x11/TaskbarHint.h"

#include <QGuiApplication>
#include <QWidget>

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace palvina {

void MarkSkipTaskbar(QWidget* window)
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    if (!display || !window) {
        return;
    }
    const auto id = static_cast<Window>(window->winId());
    // Set on the unmapped window: Qt adds its own states (above) to the property when it maps
    // the window, and the window manager reads them all then.
    Atom states[] = {XInternAtom(display, "_NET_WM_STATE_SKIP_TASKBAR", False),
                     XInternAtom(display, "_NET_WM_STATE_SKIP_PAGER", False)};
    XChangeProperty(display, id, XInternAtom(display, "_NET_WM_STATE", False), XA_ATOM, 32, PropModeAppend,
                    reinterpret_cast<unsigned char*>(states), 2);
    XFlush(display);
}

} // namespace palvina
