#pragma once

#include "platform/XTestSupport.h"

#include <cstdint>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace palvina::e2e {

struct ScreenRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// The test's side of the display: finding the player's windows, reading the wallpaper and the
// screen, and moving and clicking the pointer as a user would. X errors (a window or pixmap that
// went away between two requests) are ignored: the calls then return empty results.
class XSession {
public:
    XSession();

    bool open() const { return display_.get() != nullptr; }
    Display* display() const { return display_.get(); }
    int width() const { return display_.width(); }
    int height() const { return display_.height(); }
    int depth() const { return DefaultDepth(display_.get(), DefaultScreen(display_.get())); }

    // Viewable windows titled `utf8Name` (_NET_WM_NAME, else WM_NAME; any title when empty), of
    // process `pid` when it is not 0 (by _NET_WM_PID), anywhere in the window tree.
    std::vector<Window> findWindows(const std::string& utf8Name, pid_t pid = 0) const;
    // The window's place on the screen (its client area), or nullopt when it is gone.
    std::optional<ScreenRect> placeOf(Window window) const;

    // The root window's background as the wallpaper setters publish it (_XROOTPMAP_ID), as
    // 0xRRGGBB row by row at the screen's size; empty when there is none or it went away.
    std::vector<std::uint32_t> wallpaperPixels() const;
    // What the screen shows in a rectangle, windows included (0xRRGGBB row by row).
    std::vector<std::uint32_t> screenPixels(const ScreenRect& rect) const;

    void movePointer(int x, int y) const;
    // Presses and releases the left button at the point, through the XTEST extension (xdotool),
    // as real input; true when xdotool did it.
    bool click(int x, int y) const;
    // Asks the window to close as a window manager's close button does (WM_DELETE_WINDOW).
    void requestClose(Window window) const;

    // Whether a window manager runs and manages windows (_NET_SUPPORTING_WM_CHECK naming a live
    // window, and its client list published).
    bool windowManagerRunning() const;
    // Removes what an ended window manager left on the root, so that the next one is seen
    // only once it has announced itself.
    void clearWindowManagerTraces() const;

private:
    xtest::TestDisplay display_;
};

// A plain top-level window of another program on the screen, as "any other window" under the
// pointer; mapped at once and destroyed with this object.
class PlainWindow {
public:
    PlainWindow(const XSession& session, const ScreenRect& place);
    ~PlainWindow();
    PlainWindow(const PlainWindow&) = delete;
    PlainWindow& operator=(const PlainWindow&) = delete;

    Window id() const { return window_; }
    bool viewable() const;
    // Asks for the window to be mapped again (a map request that came too early may be lost).
    void mapAgain() const;
    // Waits until the window is viewable and placed; the place it got.
    std::optional<ScreenRect> waitUntilShown() const;

private:
    const XSession& session_;
    Window window_ = 0;
};

// 0x00BBGGRR (the core's bitmaps) to 0xRRGGBB (the screen's).
inline std::uint32_t BgrToRgb(std::uint32_t bgr)
{
    return ((bgr & 0xFF) << 16) | (bgr & 0xFF00) | ((bgr >> 16) & 0xFF);
}

} // namespace palvina::e2e
