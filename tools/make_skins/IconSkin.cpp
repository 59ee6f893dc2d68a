/*
 * Paints the program icon and the screen saver's logo as vector drawings scaled by the side length
 * s, so one routine serves every size. Each picture fills Tile's rounded square, clips its scene
 * to it and strokes the rim last, outside the clip. Icon runs a painter routine on a canvas at the
 * current render scale, and AddIconSkins files the results under their paths.
 */
#include "IconSkin.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace palvina::skins {

namespace {

// The rounded square every icon stands in, with a soft shadow under it at the larger sizes.
QPainterPath Tile(qreal s)
{
    // Tiny icons get a fixed half-unit inset; from 32 up the bottom is lifted by 3% of s to leave
    // room for the shadow. Example: s = 48 gives margin 2.88, width 42.24, height 40.8 and a
    // corner radius of about 9.3.
    const qreal margin = s <= 18 ? 0.5 : s * 0.06;
    QPainterPath tile;
    const QRectF box(margin, margin, s - 2 * margin, s - 2 * margin - (s >= 32 ? s * 0.03 : 0));
    tile.addRoundedRect(box, box.width() * 0.22, box.width() * 0.22);
    return tile;
}

void PaintTileEdges(QPainter& p, const QPainterPath& tile, qreal s, QColor edge)
{
    const qreal w = s <= 22 ? 0.8 : 1.0;
    p.strokePath(tile, QPen(edge, w));
    if (s >= 22) {
        // Light catches the tile's upper edge.
        p.save();
        // The light ring shows only in the top 40% of the square and is inset one unit inside the
        // dark rim.
        p.setClipRect(QRectF(0, 0, s, s * 0.4));
        const QRectF box = tile.boundingRect().adjusted(1, 1, -1, -1);
        QPainterPath inner;
        inner.addRoundedRect(box, box.width() * 0.2, box.width() * 0.2);
        p.strokePath(inner, QPen(QColor(255, 255, 255, 90), 1));
        p.restore();
    }
}

QPainterPath Polygon(qreal s, std::initializer_list<QPointF> points)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF& point : points) {
        if (first)
            path.moveTo(point * s);
        else
            path.lineTo(point * s);
        first = false;
    }
    path.closeSubpath();
    return path;
}

// The floating bar as a small dark capsule at the top of the picture.
void PaintBarCapsule(QPainter& p, qreal s)
{
    // Height never drops below 2 units, and top, left and width are rounded to whole units.
    // Example: s = 16 gives height 2, top 3, left 4, width 7; s = 48 gives height 4.32, top 7,
    // left 13, width 22.
    const qreal height = std::max(2.0, s * 0.09);
    const qreal top = std::round(s * (s <= 18 ? 0.16 : 0.15));
    const QRectF bar(std::round(s * 0.27), top, std::round(s * 0.46), height);
    QPainterPath capsule;
    capsule.addRoundedRect(bar, height / 2, height / 2);
    if (s >= 32)
        DrawShadow(p, capsule, QColor(0, 20, 60, 120), 1, 0, 1);
    p.fillPath(capsule, QColor(30, 35, 44, 235));
    if (s >= 32) {
        p.save();
        p.setClipPath(capsule);
        // The accent line starts max(1, s/48) above the capsule's bottom and is s/48 + 0.5 tall,
        // and the clip trims what passes the rounded ends; at s = 48 it starts one unit up and is
        // 1.5 tall.
        p.fillRect(QRectF(bar.left(), bar.bottom() - std::max(1.0, s / 48), bar.width(), s / 48 + 0.5),
                   QColor(90, 160, 255));
        p.restore();
    }
}

void PaintNightLogo(QPainter& p, qreal s)
{
    const QPainterPath tile = Tile(s);
    DrawShadow(p, tile, QColor(0, 0, 0, 90), 1, 0, 1);
    QLinearGradient sky(0, 0, s * 0.3, s);
    sky.setColorAt(0, QColor(34, 46, 104));
    sky.setColorAt(1, QColor(78, 66, 150));
    p.fillPath(tile, sky);
    p.save();
    p.setClipPath(tile);
    // Crescent moon: a disc with a second, offset disc taken away.
    QPainterPath moon;
    moon.addEllipse(QPointF(s * 0.64, s * 0.34), s * 0.17, s * 0.17);
    QPainterPath bite;
    bite.addEllipse(QPointF(s * 0.72, s * 0.27), s * 0.15, s * 0.15);
    // Subtracting the offset disc leaves the crescent, and the glow is drawn from that shape so it
    // follows it.
    moon = moon.subtracted(bite);
    DrawShadow(p, moon, QColor(255, 230, 150, 160), 2);
    p.fillPath(moon, QColor(255, 234, 168));
    for (const QPointF star : {QPointF(0.28, 0.26), QPointF(0.42, 0.44), QPointF(0.22, 0.5)}) {
        QPainterPath dot;
        dot.addEllipse(star * s, s * 0.028, s * 0.028);
        p.fillPath(dot, QColor(255, 255, 255, 220));
    }
    p.fillPath(Polygon(s, {{0, 0.86}, {0.34, 0.56}, {0.55, 0.76}, {0.70, 0.64}, {1, 0.9}, {1, 1}, {0, 1}}),
               QColor(120, 120, 200, 120));
    QPainterPath hill;
    hill.moveTo(0, s * 0.82);
    hill.cubicTo(s * 0.35, s * 0.70, s * 0.62, s * 0.74, s, s * 0.86);
    hill.lineTo(s, s);
    hill.lineTo(0, s);
    hill.closeSubpath();
    p.fillPath(hill, QColor(22, 26, 60));
    p.restore();
    PaintTileEdges(p, tile, s, QColor(14, 18, 50, 200));
}

// Ends the painter before reading the image and returns straight alpha, since the canvas is
// premultiplied.
QImage Icon(int size, void (*paint)(QPainter&, int))
{
    QImage image = NewCanvas(size, size);
    QPainter p;
    BeginPainter(p, image);
    paint(p, size);
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

void PaintAppIcon(QPainter& p, int size)
{
    const qreal s = size;
    const QPainterPath tile = Tile(s);
    // The shadow radius grows one unit per 32 pixels (2 at 64), and its downward offset matches
    // the 3% of s that Tile left free below the square.
    if (s >= 32)
        DrawShadow(p, tile, QColor(0, 0, 0, 100), std::max(1, size / 32), 0, s * 0.03);
    QLinearGradient sky(0, 0, s * 0.35, s);
    sky.setColorAt(0, QColor(96, 186, 255));
    sky.setColorAt(1, QColor(40, 104, 222));
    p.fillPath(tile, sky);

    p.save();
    p.setClipPath(tile);
    // Sun with a warm glow.
    const QPointF sun(s * 0.68, s * 0.44);
    QRadialGradient glow(sun, s * 0.3);
    glow.setColorAt(0, QColor(255, 236, 170, 150));
    glow.setColorAt(1, QColor(255, 236, 170, 0));
    p.fillRect(QRectF(0, 0, s, s), glow);
    QPainterPath disc;
    disc.addEllipse(sun, s * 0.1, s * 0.1);
    p.fillPath(disc, QColor(255, 214, 96));
    // Far mountains, then a near hill.
    p.fillPath(Polygon(s, {{0, 0.84}, {0.33, 0.52}, {0.55, 0.74}, {0.69, 0.62}, {1, 0.88}, {1, 1}, {0, 1}}),
               QColor(255, 255, 255, 110));
    QPainterPath hill;
    hill.moveTo(0, s * 0.8);
    hill.cubicTo(s * 0.3, s * 0.68, s * 0.62, s * 0.72, s, s * 0.84);
    hill.lineTo(s, s);
    hill.lineTo(0, s);
    hill.closeSubpath();
    QLinearGradient ground(0, s * 0.7, 0, s);
    ground.setColorAt(0, QColor(236, 246, 255));
    ground.setColorAt(1, QColor(190, 218, 250));
    p.fillPath(hill, ground);
    // Painted inside the tile's clip, so the capsule's shadow is cut at the tile's edge too.
    PaintBarCapsule(p, s);
    p.restore();
    PaintTileEdges(p, tile, s, QColor(18, 60, 150, 170));
}

QImage AppIcon(int size)
{
    return Icon(size, PaintAppIcon);
}

void AddIconSkins(SkinSet& set)
{
    for (int size : {16, 18, 22, 32, 48, 64})
        set.push_back({QStringLiteral("Icons/app%1.png").arg(size), Icon(size, PaintAppIcon)});
    // PaintNightLogo takes qreal, so a capture-less lambda adapts it to the int function pointer
    // Icon expects.
    set.push_back({QStringLiteral("Saver/logo32.png"),
                   Icon(32, [](QPainter& p, int size) { PaintNightLogo(p, size); })});
}

} // namespace palvina::skins
