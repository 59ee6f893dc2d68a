/*
 * Tells whether xscreensaver is running by opening its own X connection and looking among the root
 * window's children for one carrying the _SCREENSAVER_VERSION property.
 */
#include "platform/saverhosts/XscreensaverWindow.h"

#include "platform/x11/XDisplay.h"
#include "platform/x11/XErrorTrap.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace palvina {

bool XscreensaverRunning()
{
    XDisplay connection;
    if (!connection.isOpen()) {
        return false;
    }
    Display* display = connection.get();
    // A window may vanish between the listing and the question: that is no reason to end.
    XErrorTrap trap(display);
    // With only_if_exists set, None means no client ever interned the name, so no window can carry
    // it and the tree is not walked.
    const Atom version = XInternAtom(display, "_SCREENSAVER_VERSION", True);
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    bool found = false;
    if (version != None && XQueryTree(display, DefaultRootWindow(display), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count && !found; ++i) {
            Atom type = None;
            int format = 0;
            unsigned long items = 0;
            unsigned long after = 0;
            unsigned char* data = nullptr;
            // A length of 0 fetches no data, only the type; a type other than None means the
            // property exists on that window.
            if (XGetWindowProperty(display, children[i], version, 0, 0, False, AnyPropertyType, &type, &format,
                                   &items, &after, &data) == Success) {
                found = type != None;
            }
            if (data) {
                XFree(data);
            }
        }
        if (children) {
            XFree(children);
        }
    }
    trap.syncAndCheckError();
    return found;
}

} // namespace palvina
