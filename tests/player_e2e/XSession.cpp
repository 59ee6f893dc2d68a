/*
 * Wraps the test's X connection with the queries the player tests need. It finds viewable windows
 * by name and process, reports where a window sits on the root, and reads root and wallpaper
 * pixels. It also clicks, asks a window to close and tells whether a window manager has started.
 * The constructor's error handler turns X errors into failed calls, which each helper reports as
 * an empty or false result. PlainWindow is a bare client window that stands for another program
 * and serves as a readiness probe.
 */
#include "XSession.h"

#include "platform/ProcessSupport.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

#include <chrono>
#include <string>

namespace palvina::e2e {

namespace {

// Xlib's default handler ends the process on any error; returning 0 lets a request on a vanished
// window fail quietly instead.
int IgnoreXErrors(Display*, XErrorEvent*)
{
    return 0;
}

// A property of 32-bit items (WINDOW, CARDINAL ...), or nothing.
std::vector<unsigned long> LongProperty(Display* display, Window window, const char* name, Atom type)
{
    std::vector<unsigned long> values;
    Atom actualType = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // Reads at most 64 items of the requested type, since the length is counted in 32-bit units.
    // For format 32, Xlib hands the data back as C longs whatever their size, which is why it is
    // read as unsigned long.
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, 64, False, type, &actualType,
                           &format, &items, &after, &data) == Success
        && data && format == 32) {
        const auto* longs = reinterpret_cast<const unsigned long*>(data);
        values.assign(longs, longs + items);
    }
    if (data) {
        XFree(data);
    }
    return values;
}

std::string WindowName(Display* display, Window window)
{
    std::string name;
    Atom actualType = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // Tries _NET_WM_NAME as UTF-8 first; an empty result falls back to the legacy WM_NAME,
    // converted to UTF-8.
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 1024, False,
                           XInternAtom(display, "UTF8_STRING", False), &actualType, &format, &items, &after,
                           &data) == Success
        && data && format == 8) {
        name.assign(reinterpret_cast<const char*>(data), items);
    }
    if (data) {
        XFree(data);
    }
    if (!name.empty()) {
        return name;
    }
    XTextProperty text{};
    if (XGetWMName(display, window, &text) && text.value) {
        char** list = nullptr;
        int count = 0;
        // A negative result means the conversion failed; Success, or a positive count of
        // unconvertible characters, still yields a list.
        if (Xutf8TextPropertyToTextList(display, &text, &list, &count) >= Success && list && count > 0) {
            name = list[0];
        }
        if (list) {
            XFreeStringList(list);
        }
        XFree(text.value);
    }
    return name;
}

void Collect(Display* display, Window window, const std::string& name, pid_t pid, std::vector<Window>& found)
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display, window, &attributes)) {
        return;
    }
    // An empty name matches any window and a pid of 0 matches any process; a window without
    // _NET_WM_PID never matches a nonzero pid.
    if (attributes.map_state == IsViewable && (name.empty() || WindowName(display, window) == name)) {
        const auto pids = LongProperty(display, window, "_NET_WM_PID", XA_CARDINAL);
        if (pid == 0 || (!pids.empty() && static_cast<pid_t>(pids[0]) == pid)) {
            found.push_back(window);
        }
    }
    Window root = 0;
    Window parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // Children are searched even when this window did not match, since a window manager may put a
    // client inside its own frame window.
    if (XQueryTree(display, window, &root, &parent, &children, &count) && children) {
        for (unsigned int i = 0; i < count; ++i) {
            Collect(display, children[i], name, pid, found);
        }
        XFree(children);
    }
}

std::vector<std::uint32_t> ReadImage(Display* display, Drawable drawable, const ScreenRect& rect)
{
    std::vector<std::uint32_t> pixels;
    XImage* image = XGetImage(display, drawable, rect.x, rect.y, static_cast<unsigned>(rect.width),
                              static_cast<unsigned>(rect.height), AllPlanes, ZPixmap);
    // A failed read, such as a rectangle reaching outside the drawable, gives an empty vector.
    if (!image) {
        return pixels;
    }
    pixels.reserve(static_cast<std::size_t>(rect.width) * static_cast<std::size_t>(rect.height));
    // The test display is 24 bits deep, red in the high byte (Xvfb's TrueColor visual).
    for (int y = 0; y < rect.height; ++y) {
        for (int x = 0; x < rect.width; ++x) {
            // Keeping the low 24 bits gives 0xRRGGBB, the same form as SkinPixels values.
            pixels.push_back(static_cast<std::uint32_t>(XGetPixel(image, x, y)) & 0xFFFFFFu);
        }
    }
    XDestroyImage(image);
    return pixels;
}

} // namespace

XSession::XSession()
{
    // Xlib keeps one error handler per process, so this applies to every connection the test
    // opens.
    XSetErrorHandler(IgnoreXErrors);
}

std::vector<Window> XSession::findWindows(const std::string& utf8Name, pid_t pid) const
{
    std::vector<Window> found;
    if (open()) {
        Collect(display(), display_.root(), utf8Name, pid, found);
    }
    return found;
}

std::optional<ScreenRect> XSession::placeOf(Window window) const
{
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(display(), window, &attributes)) {
        return std::nullopt;
    }
    int x = 0;
    int y = 0;
    Window child = 0;
    // Translates the window's origin into root coordinates, so a framed window reports where its
    // inside sits on screen.
    if (!XTranslateCoordinates(display(), window, display_.root(), 0, 0, &x, &y, &child)) {
        return std::nullopt;
    }
    return ScreenRect{x, y, attributes.width, attributes.height};
}

std::vector<std::uint32_t> XSession::wallpaperPixels() const
{
    // _XROOTPMAP_ID names the pixmap that desktop programs publish as the wallpaper; without that
    // property the result is empty.
    const Pixmap pixmap = display_.rootPixmapProperty("_XROOTPMAP_ID");
    if (!pixmap) {
        return {};
    }
    // A screen-sized area is read, so a pixmap smaller than the screen fails the read and gives an
    // empty vector.
    return ReadImage(display(), pixmap, ScreenRect{0, 0, width(), height()});
}

std::vector<std::uint32_t> XSession::screenPixels(const ScreenRect& rect) const
{
    return ReadImage(display(), display_.root(), rect);
}

void XSession::movePointer(int x, int y) const
{
    display_.warpPointer(x, y);
}

bool XSession::click(int x, int y) const
{
    // The warp has reached the server when it returns (xdotool's own "mousemove --sync" waits
    // for a motion that never comes when the pointer is already there).
    movePointer(x, y);
    // Clicks button 1 where the pointer now is; the result is true only when xdotool reports
    // status 0.
    const auto result = test::RunProgramForOutput({"xdotool", "click", "1"}, {}, std::chrono::seconds(10));
    return result.status == 0;
}

void XSession::requestClose(Window window) const
{
    // The same WM_DELETE_WINDOW message a window manager sends for a close button, sent straight
    // to the window.
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display(), "WM_PROTOCOLS", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = static_cast<long>(XInternAtom(display(), "WM_DELETE_WINDOW", False));
    event.xclient.data.l[1] = CurrentTime;
    // With no event mask, the event goes to the client that created the window; XSync makes sure
    // it has been sent before returning.
    XSendEvent(display(), window, False, NoEventMask, &event);
    XSync(display(), False);
}

bool XSession::windowManagerRunning() const
{
    const auto check = LongProperty(display(), display_.root(), "_NET_SUPPORTING_WM_CHECK", XA_WINDOW);
    XWindowAttributes attributes{};
    // A leftover property naming a window that no longer exists fails XGetWindowAttributes and
    // counts as not running.
    if (check.empty() || !XGetWindowAttributes(display(), static_cast<Window>(check[0]), &attributes)) {
        return false;
    }
    // The check window comes early in a window manager's start; the client list (empty or not)
    // comes once it manages windows. A window mapped between the two may never be managed.
    Atom type = 0;
    int format = 0;
    unsigned long items = 0;
    unsigned long after = 0;
    unsigned char* data = nullptr;
    // A zero-length read only asks whether _NET_CLIENT_LIST exists; a missing property comes back
    // with type None (0).
    const bool listed = XGetWindowProperty(display(), display_.root(), XInternAtom(display(), "_NET_CLIENT_LIST", False),
                                           0, 0, False, AnyPropertyType, &type, &format, &items, &after, &data)
            == Success
        && type != 0;
    if (data) {
        XFree(data);
    }
    return listed;
}

void XSession::clearWindowManagerTraces() const
{
    // Deletes what an earlier window manager left on the root, so windowManagerRunning cannot be
    // satisfied before the new one sets these again.
    for (const char* name : {"_NET_SUPPORTING_WM_CHECK", "_NET_CLIENT_LIST", "_NET_CLIENT_LIST_STACKING"}) {
        XDeleteProperty(display(), display_.root(), XInternAtom(display(), name, False));
    }
    XSync(display(), False);
}

PlainWindow::PlainWindow(const XSession& session, const ScreenRect& place)
    : session_(session)
{
    Display* display = session.display();
    window_ = XCreateSimpleWindow(display, DefaultRootWindow(display), place.x, place.y,
                                  static_cast<unsigned>(place.width), static_cast<unsigned>(place.height), 0, 0,
                                  0x808080);
    XStoreName(display, window_, "another program");
    // The place is the user's choice, so a window manager keeps it.
    XSizeHints hints{};
    hints.flags = USPosition | USSize;
    hints.x = place.x;
    hints.y = place.y;
    hints.width = place.width;
    hints.height = place.height;
    XSetWMNormalHints(display, window_, &hints);
    // Mapped raised and synced, so the request has reached the server when the constructor
    // returns.
    XMapRaised(display, window_);
    XSync(display, False);
}

PlainWindow::~PlainWindow()
{
    XDestroyWindow(session_.display(), window_);
    XSync(session_.display(), False);
}

bool PlainWindow::viewable() const
{
    XWindowAttributes attributes{};
    return XGetWindowAttributes(session_.display(), window_, &attributes) && attributes.map_state == IsViewable;
}

void PlainWindow::mapAgain() const
{
    // Repeats the map for a window manager that dropped the first request.
    XMapRaised(session_.display(), window_);
    XSync(session_.display(), False);
}

std::optional<ScreenRect> PlainWindow::waitUntilShown() const
{
    std::optional<ScreenRect> place;
    // Waits up to ten seconds for the window to be viewable and its place readable; nullopt when
    // that never happens.
    test::WaitUntil(
        [&] {
            if (!viewable()) {
                return false;
            }
            place = session_.placeOf(window_);
            return place.has_value();
        },
        std::chrono::seconds(10));
    return place;
}

} // namespace palvina::e2e
