/*
 * Sets the X SHAPE bounding outline of a widget's native window straight from a QRegion in device
 * pixels, so Qt's logical mask is not applied again. It reaches Xlib through Qt's X11 native
 * interface and returns false without doing anything when that interface, the widget or the SHAPE
 * extension is missing.
 */
#include "platform/x11/DeviceWindowShape.h"

#include <QGuiApplication>
#include <QRegion>
#include <QWidget>

#include <vector>

#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

namespace palvina {

bool ShapeWindowInDevicePixels(QWidget* window, const QRegion& region)
{
    const auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    Display* display = x11 ? x11->display() : nullptr;
    int eventBase = 0, errorBase = 0;
    if (!display || !window || !XShapeQueryExtension(display, &eventBase, &errorBase)) {
        return false;
    }
    // winId() makes the native window if it does not exist yet, so the shape lands on a real X
    // window.
    const auto id = static_cast<Window>(window->winId());
    if (region.isEmpty()) {
        // No region is no shape, as for QWidget::setMask.
        XShapeCombineMask(display, id, ShapeBounding, 0, 0, None, ShapeSet);
        XFlush(display);
        return true;
    }
    std::vector<XRectangle> rects;
    rects.reserve(static_cast<std::size_t>(region.rectCount()));
    // Each rectangle of the region becomes one XRectangle; passing Unsorted makes no claim to the
    // server about their order.
    for (const QRect& rect : region) {
        rects.push_back({static_cast<short>(rect.x()), static_cast<short>(rect.y()),
                         static_cast<unsigned short>(rect.width()), static_cast<unsigned short>(rect.height())});
    }
    XShapeCombineRectangles(display, id, ShapeBounding, 0, 0, rects.data(), static_cast<int>(rects.size()), ShapeSet,
                            Unsorted);
    // Flushed so the request reaches the server now rather than with Qt's next flush.
    XFlush(display);
    return true;
}

} // namespace palvina
