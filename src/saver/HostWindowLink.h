#pragma once

#include <QObject>
#include <QPointer>
#include <QSize>

#include <cstdint>
#include <memory>
#include <optional>

class QTimer;
class QWidget;
class QWindow;

namespace palvina {

// The screen saver inside an X window that another program owns (the preview's host, the
// window of xscreensaver or of the MATE screen saver). The link has an X connection of its own
// to look at the host: it makes our window a child of the host that fills it, keeps it filling
// the host when the host changes size, and reports when the host is gone.
class HostWindowLink : public QObject {
    Q_OBJECT

public:
    // How often the host is looked at.
    static constexpr int kWatchIntervalMs = 200;

    explicit HostWindowLink(std::uint64_t host, QObject* parent = nullptr);
    ~HostWindowLink() override;

    // The host's size in pixels; nullopt when there is no X display or no such window.
    std::optional<QSize> hostSize() const;

    // Makes `window` (a top-level widget) a child of the host at (0, 0) with the host's size
    // and shows it. False, changing nothing, when the host does not exist.
    bool embed(QWidget* window);

Q_SIGNALS:
    // The host window was destroyed (sent once).
    void hostGone();

private:
    void watch();
    void fill(const QSize& hostPixels);

    struct XConnection;
    std::unique_ptr<XConnection> x_;
    std::uint64_t host_;
    std::unique_ptr<QWindow> foreign_;
    QPointer<QWidget> window_;
    QTimer* timer_ = nullptr;
    bool gone_ = false;
};

// True when Qt runs on an X server (the xcb platform).
bool OnX11();

// The window that stands for the screen in a root-window mode: the virtual root of a screen
// saver or window manager (the child of the root marked with __SWM_VROOT), else the root window.
// 0 without an X display.
std::uint64_t FindVirtualRoot();

// Keeps the top-level `window` out of the taskbar and the pager (_NET_WM_STATE_SKIP_TASKBAR and
// _NET_WM_STATE_SKIP_PAGER, set before the window is first shown). Does nothing off X11.
void KeepOutOfTaskbar(QWidget* window);

} // namespace palvina
