#pragma once

class QRegion;
class QWidget;

namespace palvina {

// Shapes the top-level `window` (X SHAPE, bounding and so input) to `region`, given in the
// native window's device pixels. QWidget::setMask takes logical pixels and Qt enlarges each of
// its rectangles by the scale factor, so at a ratio above 1 the edges of a mask go in steps of
// that many pixels; this gives a skin's outline at the screen's own pixels. Call it after
// QWidget::setMask (which keeps the logical mask for Qt and other platforms) once the native
// window exists, and again whenever Qt recreates the window. False, with nothing done, on a
// platform other than X11 or without the SHAPE extension.
bool ShapeWindowInDevicePixels(QWidget* window, const QRegion& region);

} // namespace palvina
