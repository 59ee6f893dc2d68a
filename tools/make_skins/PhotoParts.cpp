/*
 * Geometry and painting helpers shared by the glyph painters, all working in the painter's current
 * coordinates. PaintPhoto builds on Box, PaintLandscape and DrawShadow, which follows the
 * painter's transform, so a turned print gets a turned shadow. Glyph turns any of these routines
 * into a saved picture at the current render scale.
 */
#include "PhotoParts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPathStroker>

namespace palvina::skins {

QPainterPath Box(const QRectF& r, qreal radius)
{
    QPainterPath path;
    // A radius of zero or less gives a plain, square-cornered rectangle.
    if (radius > 0)
        path.addRoundedRect(r, radius, radius);
    else
        path.addRect(r);
    return path;
}

QPainterPath Line(QPointF from, QPointF to, qreal width)
{
    QPainterPath line;
    line.moveTo(from);
    line.lineTo(to);
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::FlatCap);
    // The stroker turns the segment into a filled outline; flat caps make it end exactly at from
    // and to.
    return stroker.createStroke(line);
}

void PaintLandscape(QPainter& p, const QRectF& r, bool sun)
{
    p.save();
    p.setClipRect(r);
    QLinearGradient sky(r.topLeft(), r.bottomLeft());
    sky.setColorAt(0, QColor(70, 148, 232));
    sky.setColorAt(1, QColor(178, 218, 252));
    p.fillRect(r, sky);
    auto at = [&r](qreal fx, qreal fy) { return QPointF(r.left() + fx * r.width(), r.top() + fy * r.height()); };
    if (sun) {
        QPainterPath disc;
        disc.addEllipse(at(0.74, 0.28), r.height() * 0.16, r.height() * 0.16);
        p.fillPath(disc, QColor(255, 206, 64));
    }
    QPainterPath ridge;
    ridge.moveTo(at(0, 1));
    ridge.lineTo(at(0, 0.7));
    ridge.lineTo(at(0.3, 0.42));
    ridge.lineTo(at(0.55, 0.68));
    ridge.lineTo(at(0.72, 0.56));
    ridge.lineTo(at(1, 0.78));
    ridge.lineTo(at(1, 1));
    ridge.closeSubpath();
    p.fillPath(ridge, QColor(92, 142, 170));
    QPainterPath hill;
    hill.moveTo(at(0, 0.86));
    hill.cubicTo(at(0.3, 0.66), at(0.62, 0.7), at(1, 0.82));
    // The hill runs a little past the bottom, where the clip cuts it, so no partly covered row of
    // sky shows under its lower edge.
    hill.lineTo(at(1, 1.01));
    hill.lineTo(at(0, 1.01));
    hill.closeSubpath();
    QLinearGradient grass(at(0, 0.66), at(0, 1));
    grass.setColorAt(0, QColor(112, 196, 72));
    grass.setColorAt(1, QColor(54, 138, 46));
    p.fillPath(hill, grass);
    p.restore();
}

void PaintPhoto(QPainter& p, const QRectF& card, qreal angle, qreal border, QColor inner, bool shadow)
{
    p.save();
    p.translate(card.center());
    p.rotate(angle);
    // Centring the box on the origin after translate and rotate turns the card about its own
    // centre; the outline is stroked last so it covers the picture's edge.
    const QRectF box(-card.width() / 2, -card.height() / 2, card.width(), card.height());
    const QPainterPath shape = Box(box, 0.8);
    if (shadow)
        DrawShadow(p, shape, QColor(0, 10, 40, 90), 1, 0.6, 1);
    p.fillPath(shape, QColor(255, 255, 255));
    const QRectF picture = box.adjusted(border, border, -border, -border);
    if (inner.isValid()) {
        QLinearGradient fill(picture.topLeft(), picture.bottomRight());
        fill.setColorAt(0, inner.lighter(125));
        fill.setColorAt(1, inner);
        p.fillRect(picture, fill);
    } else {
        PaintLandscape(p, picture);
    }
    p.strokePath(shape, QPen(kCardOutline, 1));
    p.restore();
}

QImage Glyph(int size, void (*paint)(QPainter&))
{
    QImage image = NewCanvas(size, size);
    QPainter p;
    BeginPainter(p, image);
    paint(p);
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace palvina::skins
