/*
 * Embeds a Qt window into a foreign X window given by its id, and keeps it sized to that window.
 * Size queries use a separate Xlib connection opened per link, under a trap that counts X errors
 * instead of letting them end the process. embed() reparents the native window into a QWindow
 * wrapping the host, sizes it, shows it and starts a timer. watch() resizes the window on each
 * tick and emits hostGone once the host can no longer be queried. Off the xcb platform no display
 * is opened, so each X call here returns without effect.
 */
#include "saver/HostWindowLink.h"

#include <QGuiApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>

// Xlib after Qt: its macros (None, Bool, Status ...) clash with Qt's names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace palvina {

namespace {

// Global because an Xlib error handler is a plain function that receives no user data.
int g_xErrors = 0;

int CountXError(Display*, XErrorEvent*)
{
    ++g_xErrors;
    return 0;
}

// Catches the X errors of the requests made while it lives (a window that vanished gives
// BadWindow, which must not end the process).
class XErrorTrap {
public:
    explicit XErrorTrap(Display* display)
        : display_(display)
    {
        // The sync first hands errors of earlier requests to the previous handler, so they are not
        // counted here.
        XSync(display_, False);
        g_xErrors = 0;
        previous_ = XSetErrorHandler(CountXError);
    }
    ~XErrorTrap()
    {
        XSync(display_, False);
        // Syncs again before restoring the handler, so errors of requests made under the trap
        // still reach CountXError.
        XSetErrorHandler(previous_);
    }
    XErrorTrap(const XErrorTrap&) = delete;
    XErrorTrap& operator=(const XErrorTrap&) = delete;

    bool failed()
    {
        // X errors arrive after the server replies, so the round trip makes the count cover every
        // request sent so far.
        XSync(display_, False);
        return g_xErrors != 0;
    }

private:
    Display* display_;
    int (*previous_)(Display*, XErrorEvent*) = nullptr;
};

struct DisplayCloser {
    void operator()(Display* display) const
    {
        if (display) {
            XCloseDisplay(display);
        }
    }
};
using DisplayPtr = std::unique_ptr<Display, DisplayCloser>;

DisplayPtr OpenDisplay()
{
    return DisplayPtr(OnX11() ? XOpenDisplay(nullptr) : nullptr);
}

std::optional<QSize> WindowSize(Display* display, Window window)
{
    XErrorTrap trap(display);
    XWindowAttributes attributes{};
    const Status status = XGetWindowAttributes(display, window, &attributes);
    // A zero status and an error such as BadWindow both mean the size is unknown.
    if (trap.failed() || status == 0) {
        return std::nullopt;
    }
    return QSize(attributes.width, attributes.height);
}

} // namespace

struct HostWindowLink::XConnection {
    // The connection lives as long as the link and is closed by DisplayCloser.
    DisplayPtr display = OpenDisplay();
};

bool OnX11()
{
    return QGuiApplication::platformName() == QLatin1String("xcb");
}

HostWindowLink::HostWindowLink(std::uint64_t host, QObject* parent)
    : QObject(parent),
      x_(std::make_unique<XConnection>()),
      host_(host),
      timer_(new QTimer(this))
{
    timer_->setInterval(kWatchIntervalMs);
    connect(timer_, &QTimer::timeout, this, &HostWindowLink::watch);
}

HostWindowLink::~HostWindowLink()
{
    // The foreign window is the parent of our native window: hand ours back before it goes.
    if (window_ && window_->windowHandle() && foreign_) {
        window_->windowHandle()->setParent(nullptr);
    }
}

std::optional<QSize> HostWindowLink::hostSize() const
{
    // A host id of 0 means there is no host.
    if (!x_->display || host_ == 0) {
        return std::nullopt;
    }
    return WindowSize(x_->display.get(), static_cast<Window>(host_));
}

bool HostWindowLink::embed(QWidget* window)
{
    const std::optional<QSize> size = hostSize();
    if (!size) {
        return false;
    }
    window_ = window;
    // Forces a native window, so that windowHandle() is not null below.
    window->winId();  // creates the native window
    // foreign_ owns the QWindow that wraps the host window's id.
    foreign_.reset(QWindow::fromWinId(static_cast<WId>(host_)));
    window->windowHandle()->setParent(foreign_.get());
    // Sized before show() and again after it; fill only sets the geometry when it differs.
    fill(*size);
    window->show();
    fill(*size);
    timer_->start();
    return true;
}

void HostWindowLink::fill(const QSize& hostPixels)
{
    if (!window_) {
        return;
    }
    const qreal ratio = window_->devicePixelRatioF();
    // Host pixels become logical pixels: a 400 × 300 host at ratio 2 gives 200 × 150.
    const QSize logical(qRound(hostPixels.width() / ratio), qRound(hostPixels.height() / ratio));
    if (window_->geometry() != QRect(QPoint(0, 0), logical)) {
        window_->setGeometry(QRect(QPoint(0, 0), logical));
    }
}

void HostWindowLink::watch()
{
    // Keeps hostGone to a single emission even if a timeout was already queued before the timer
    // stopped.
    if (gone_) {
        return;
    }
    const std::optional<QSize> size = hostSize();
    if (!size) {
        // A single failed size query counts as the host being gone.
        gone_ = true;
        timer_->stop();
        Q_EMIT hostGone();
        return;
    }
    fill(*size);
}

std::uint64_t FindVirtualRoot()
{
    const DisplayPtr display = OpenDisplay();
    if (!display) {
        return 0;
    }
    Display* d = display.get();
    const Window root = DefaultRootWindow(d);
    const Atom virtualRoot = XInternAtom(d, "__SWM_VROOT", False);
    XErrorTrap trap(d);
    Window rootReturn = 0;
    Window parentReturn = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // Returns the real root when no child carries the property; the loop stops at the first child
    // that does.
    Window found = root;
    if (XQueryTree(d, root, &rootReturn, &parentReturn, &children, &count) != 0) {
        for (unsigned int i = 0; i < count && found == root; ++i) {
            Atom type = 0;
            int format = 0;
            unsigned long items = 0;
            unsigned long after = 0;
            unsigned char* data = nullptr;
            // Only a single 32-bit window value is accepted, so a property of any other type or
            // size is ignored.
            if (XGetWindowProperty(d, children[i], virtualRoot, 0, 1, False, XA_WINDOW, &type, &format, &items,
                                   &after, &data) == Success
                && type == XA_WINDOW && format == 32 && items == 1 && data) {
                found = *reinterpret_cast<Window*>(data);
            }
            // Property data is freed whether or not it matched.
            if (data) {
                XFree(data);
            }
        }
        if (children) {
            XFree(children);
        }
    }
    return found;
}

void KeepOutOfTaskbar(QWidget* window)
{
    const DisplayPtr display = OpenDisplay();
    if (!display) {
        return;
    }
    Display* d = display.get();
    const Atom states[] = {XInternAtom(d, "_NET_WM_STATE_SKIP_TASKBAR", False),
                           XInternAtom(d, "_NET_WM_STATE_SKIP_PAGER", False)};
    XErrorTrap trap(d);
    // Appends both states to _NET_WM_STATE. The trap is destroyed before the display, so its sync
    // runs while the connection is still open.
    XChangeProperty(d, static_cast<Window>(window->winId()), XInternAtom(d, "_NET_WM_STATE", False), XA_ATOM, 32,
                    PropModeAppend, reinterpret_cast<const unsigned char*>(states), 2);
}

} // namespace palvina
