/*
 * Reads monitors from the X server through RandR and Xinerama and orders each list with
 * OrderedMonitors. It keeps whichever list has more entries, with RandR winning a tie. When both
 * are empty it falls back to the whole default screen.
 */
#include "platform/monitors/XMonitors.h"

#include "platform/x11/XDisplay.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xinerama.h>
#include <X11/extensions/Xrandr.h>

namespace palvina {

namespace {

MonitorList RandrMonitors(Display* display, Window root)
{
    MonitorList monitors;
    int eventBase = 0;
    int errorBase = 0;
    int major = 0;
    int minor = 0;
    // XRRGetMonitors needs RandR 1.5, so a server reporting 1.4 fails the minor check and gives an
    // empty list.
    if (!XRRQueryExtension(display, &eventBase, &errorBase) || !XRRQueryVersion(display, &major, &minor)
        || major < 1 || (major == 1 && minor < 5)) {
        return monitors;
    }
    int count = 0;
    // True asks for active monitors only.
    XRRMonitorInfo* infos = XRRGetMonitors(display, root, True, &count);
    if (!infos) {
        return monitors;
    }
    for (int i = 0; i < count; ++i) {
        Monitor m;
        // A monitor without a name atom keeps an empty name; the atom's text is copied before it
        // is freed.
        if (infos[i].name != 0) {
            if (char* name = XGetAtomName(display, infos[i].name)) {
                m.name = name;
                XFree(name);
            }
        }
        m.x = infos[i].x;
        m.y = infos[i].y;
        m.width = infos[i].width;
        m.height = infos[i].height;
        m.primary = infos[i].primary != 0;
        monitors.push_back(std::move(m));
    }
    XRRFreeMonitors(infos);
    return monitors;
}

MonitorList XineramaHeads(Display* display)
{
    MonitorList monitors;
    int eventBase = 0;
    int errorBase = 0;
    if (!XineramaQueryExtension(display, &eventBase, &errorBase) || !XineramaIsActive(display)) {
        return monitors;
    }
    int count = 0;
    XineramaScreenInfo* heads = XineramaQueryScreens(display, &count);
    if (!heads) {
        return monitors;
    }
    for (int i = 0; i < count; ++i) {
        // Xinerama gives no primary flag or names, so the first head is marked primary and names
        // stay empty.
        monitors.push_back(Monitor{{}, heads[i].x_org, heads[i].y_org, heads[i].width, heads[i].height, i == 0});
    }
    XFree(heads);
    return monitors;
}

} // namespace

MonitorList ReadXMonitors(_XDisplay* display)
{
    if (!display) {
        return {};
    }
    const Window root = DefaultRootWindow(display);
    MonitorList monitors = OrderedMonitors(RandrMonitors(display, root));
    MonitorList heads = OrderedMonitors(XineramaHeads(display));
    // Strictly more heads are needed, so RandR wins a tie.
    if (heads.size() > monitors.size()) {
        monitors = std::move(heads);
    }
    if (monitors.empty()) {
        const int screen = DefaultScreen(display);
        // Without RandR monitors or Xinerama heads, the default screen's full size stands in as
        // one primary monitor at the origin.
        monitors.push_back(Monitor{{}, 0, 0, DisplayWidth(display, screen), DisplayHeight(display, screen), true});
    }
    return monitors;
}

MonitorList ReadXMonitors()
{
    XDisplay display;
    return display.isOpen() ? ReadXMonitors(display.get()) : MonitorList{};
}

} // namespace palvina
