// Drawing parts shared by the glyphs of the chooser and the album builder: boxes, strokes, the
// small landscape and the photo print, all in one outlined, full-colour style.
#pragma once

#include "SkinCanvas.h"

#include <QColor>
#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

class QPainter;

namespace palvina::skins {

// The glyphs are full-colour pictures with a dark outline, so that they read both on dark blue
// bands and on light panels.
inline const QColor kGlyphOutline{38, 46, 64};
inline const QColor kCardOutline{66, 76, 98};

QPainterPath Box(const QRectF& r, qreal radius = 0);

// A straight stroke of `width` with flat ends, as a fillable path.
QPainterPath Line(QPointF from, QPointF to, qreal width);

// A small landscape filling `r`: sky, sun, a far ridge and a green hill. Proportions are taken
// from `r`, so it serves the 16-pixel marks as well as the larger glyphs.
void PaintLandscape(QPainter& p, const QRectF& r, bool sun = true);

// A photo print: white card with an outline and a picture inside a `border`-wide margin, turned
// by `angle` degrees about its centre. `inner` fills the picture (a landscape when invalid).
void PaintPhoto(QPainter& p, const QRectF& card, qreal angle, qreal border, QColor inner = QColor(),
                bool shadow = true);

// A transparent square picture of `size` painted by `paint`, saved with straight alpha.
QImage Glyph(int size, void (*paint)(QPainter&));

} // namespace palvina::skins
