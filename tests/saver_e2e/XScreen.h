#pragma once

// GoogleTest and Qt before Xlib, whose macros (None, Bool, Status) break their headers.
#include <gtest/gtest.h>

#include <QImage>
#include <QRect>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdint>
#include <string>
#include <vector>

namespace palvina::e2e {

// The test's own connection to the X display: reads what the screen shows and makes host windows.
class XScreen {
public:
    // The display named `name`, DISPLAY's without one.
    explicit XScreen(const char* name = nullptr)
        : display_(XOpenDisplay(name))
    {
    }
    ~XScreen()
    {
        if (display_) {
            XCloseDisplay(display_);
        }
    }
    XScreen(const XScreen&) = delete;
    XScreen& operator=(const XScreen&) = delete;

    bool open() const { return display_ != nullptr; }
    Display* display() const { return display_; }
    Window root() const { return DefaultRootWindow(display_); }
    int width() const { return DisplayWidth(display_, DefaultScreen(display_)); }
    int height() const { return DisplayHeight(display_, DefaultScreen(display_)); }

    // What the screen shows in `area` (root coordinates), as the monitor would.
    QImage grab(const QRect& area) const
    {
        QImage image(area.size(), QImage::Format_RGB32);
        XImage* x = XGetImage(display_, root(), area.x(), area.y(), static_cast<unsigned>(area.width()),
                              static_cast<unsigned>(area.height()), AllPlanes, ZPixmap);
        if (!x) {
            return QImage();
        }
        for (int y = 0; y < area.height(); ++y) {
            auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
            for (int col = 0; col < area.width(); ++col) {
                line[col] = 0xFF000000u | static_cast<QRgb>(XGetPixel(x, col, y) & 0xFFFFFF);
            }
        }
        XDestroyImage(x);
        return image;
    }

    QRgb pixel(int x, int y) const { return grab(QRect(x, y, 1, 1)).pixel(0, 0) & 0xFFFFFF; }

    // True when every pixel of `area` has the colour.
    bool filledWith(const QRect& area, QRgb colour) const
    {
        const QImage image = grab(area);
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if ((image.pixel(x, y) & 0xFFFFFF) != (colour & 0xFFFFFF)) {
                    return false;
                }
            }
        }
        return !image.isNull();
    }

    // A plain mapped window standing for a host (a child of the root).
    Window makeHost(const QRect& geometry, unsigned long background = 0x808080) const
    {
        const Window window = XCreateSimpleWindow(display_, root(), geometry.x(), geometry.y(),
                                                  static_cast<unsigned>(geometry.width()),
                                                  static_cast<unsigned>(geometry.height()), 0, 0, background);
        XMapWindow(display_, window);
        XSync(display_, False);
        return window;
    }

    void destroy(Window window) const
    {
        XDestroyWindow(display_, window);
        XSync(display_, False);
    }

    // The mapped children of a window, with their geometry relative to it.
    struct Child {
        Window window = 0;
        QRect geometry;
    };
    std::vector<Child> mappedChildren(Window parent) const
    {
        std::vector<Child> found;
        Window rootReturn = 0;
        Window parentReturn = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (XQueryTree(display_, parent, &rootReturn, &parentReturn, &children, &count) == 0) {
            return found;
        }
        for (unsigned int i = 0; i < count; ++i) {
            XWindowAttributes attributes{};
            if (XGetWindowAttributes(display_, children[i], &attributes) != 0 && attributes.map_state == IsViewable) {
                found.push_back({children[i], QRect(attributes.x, attributes.y, attributes.width, attributes.height)});
            }
        }
        if (children) {
            XFree(children);
        }
        return found;
    }

    // Whether a mapped child of `parent` has exactly that geometry.
    bool hasMappedChild(Window parent, const QRect& geometry) const
    {
        for (const Child& child : mappedChildren(parent)) {
            if (child.geometry == geometry) {
                return true;
            }
        }
        return false;
    }

private:
    Display* display_;
};

} // namespace palvina::e2e
