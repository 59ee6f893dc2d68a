/*
 * Paints the Builder dialog's four pictures with QPainter and adds them to a SkinSet: a wizard
 * icon, an "add picture" glyph, a pencil title glyph and a sample landscape photo. Each picture is
 * built from small path helpers (Polygon, Disc, Star) and shared painting helpers, layered back to
 * front on a fresh canvas. The wizard icon is painted on its own canvas and then given a light
 * rim. The sample photo calls eight scene painters in a fixed order, each covering part of what
 * the one before drew. AddBuilderSkins is the only entry point and pushes the four images under
 * their Builder/ file names.
 */
#include "BuilderSkin.h"

#include "PhotoParts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPathStroker>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <random>
#include <tuple>

namespace palvina::skins {

namespace {

// Joins the points with straight lines and closes the shape back to the first point; the first
// point only starts the subpath.
QPainterPath Polygon(std::initializer_list<QPointF> points)
{
    QPainterPath path;
    bool first = true;
    for (const QPointF& point : points) {
        if (first)
            path.moveTo(point);
        else
            path.lineTo(point);
        first = false;
    }
    path.closeSubpath();
    return path;
}

// A circle as a path, so it can be filled, stroked or joined with other paths.
QPainterPath Disc(QPointF centre, qreal radius)
{
    QPainterPath path;
    path.addEllipse(centre, radius, radius);
    return path;
}

// A star of `points` tips between `outer` and `inner` radii, its first tip straight up.
QPainterPath Star(QPointF centre, int points, qreal outer, qreal inner)
{
    QPainterPath path;
    for (int i = 0; i < 2 * points; ++i) {
        // Each of the 2 × points corners is pi / points apart, and the -pi/2 offset puts corner 0
        // straight up, because y grows downwards. For points = 4 the corners fall every 45°,
        // alternating between the outer and inner radius.
        const qreal angle = std::numbers::pi * i / points - std::numbers::pi / 2;
        const qreal radius = i % 2 ? inner : outer;
        const QPointF at = centre + QPointF(std::cos(angle) * radius, std::sin(angle) * radius);
        if (i == 0)
            path.moveTo(at);
        else
            path.lineTo(at);
    }
    path.closeSubpath();
    return path;
}

// A glint of light: a four-pointed star with thin waist.
void PaintTwinkle(QPainter& p, QPointF centre, qreal radius)
{
    // The inner radius is 0.24 of the outer one, which gives the thin waist between the four tips.
    const QPainterPath twinkle = Star(centre, 4, radius, radius * 0.24);
    p.fillPath(twinkle, QColor(255, 244, 170));
    p.strokePath(twinkle, QPen(QColor(196, 132, 20), 0.8));
}

// A magician's wand lying across the front print's corner, a gold star at its tip.
void PaintWand(QPainter& p)
{
    // The tip is up and to the left of the tail, so the rod slopes at 45°; its length is
    // hypot(11.2, 11.2) ≈ 15.8.
    const QPointF tail(44.8, 45.3), tip(33.6, 34.1);
    // Turns the segment from-to into a filled outline of the given width and cap, so the rod and
    // its ferrules can be filled, shadowed and intersected like any other shape.
    auto stroke = [](QPointF from, QPointF to, qreal width, Qt::PenCapStyle cap) {
        QPainterPath line;
        line.moveTo(from);
        line.lineTo(to);
        QPainterPathStroker stroker;
        stroker.setWidth(width);
        stroker.setCapStyle(cap);
        return stroker.createStroke(line);
    };
    const QPainterPath rod = stroke(tail, tip, 3.6, Qt::RoundCap);
    DrawShadow(p, rod, QColor(0, 10, 40, 110), 1, 0.6, 1);
    const QPointF middle = (tail + tip) / 2;
    // The gradient runs across the rod, not along it, from its lit upper-right side to its dark
    // lower-left side.
    QLinearGradient ebony(middle + QPointF(1.3, -1.3), middle + QPointF(-1.3, 1.3));
    ebony.setColorAt(0, QColor(104, 110, 128));
    ebony.setColorAt(0.5, QColor(42, 44, 56));
    ebony.setColorAt(1, QColor(16, 18, 26));
    p.fillPath(rod, ebony);
    // The white ferrules of a stage wand at both ends.
    const QPointF along = (tip - tail) / std::hypot(tip.x() - tail.x(), tip.y() - tail.y());
    // The tail ferrule is cut down to the rod's outline so it never reaches past the rod's own
    // rounded end.
    p.fillPath(stroke(tail, tail + along * 2.6, 3.6, Qt::RoundCap).intersected(rod), QColor(240, 242, 248));
    p.fillPath(stroke(tip - along * 3.4, tip, 3.6, Qt::FlatCap), QColor(240, 242, 248));
    p.strokePath(rod, QPen(QColor(14, 16, 24), 0.9));

    // The star sits just beyond the tip, up and to the left, so it covers the end of the rod.
    const QPointF centre = tip + QPointF(-1.6, -1.6);
    const QPainterPath star = Star(centre, 5, 7.6, 3.3);
    DrawShadow(p, star, QColor(255, 236, 140, 230), 2);
    QRadialGradient gold(centre + QPointF(-1.5, -2), 8);
    gold.setColorAt(0, QColor(255, 252, 214));
    gold.setColorAt(0.45, QColor(255, 214, 66));
    gold.setColorAt(1, QColor(236, 150, 18));
    p.fillPath(star, gold);
    p.strokePath(star, QPen(QColor(150, 88, 10), 0.9));
}

void PaintWizardContent(QPainter& p)
{
    // The two tilted back prints are drawn first so the straight front print at -2° covers them;
    // the wand and twinkles come after the print.
    PaintPhoto(p, QRectF(2.5, 6, 29, 22), -13, 2.5, QColor(232, 150, 70));
    PaintPhoto(p, QRectF(14, 3, 29, 22), 10, 2.5, QColor(120, 160, 220));
    PaintPhoto(p, QRectF(3.5, 13.5, 34, 26), -2, 3);
    PaintWand(p);
    PaintTwinkle(p, QPointF(42, 26), 4.2);
    PaintTwinkle(p, QPointF(22.5, 44), 3.4);
}

// `content` over a light rim that follows its outline, so a picture with dark edges stays apart
// from the blue band it stands on.
QImage WithLightRim(const QImage& content, QColor rim)
{
    // The blurred copy spreads the content's alpha about one pixel outwards; that spread becomes
    // the rim.
    const QImage soft = Blurred(content, 1);
    QImage out = NewCanvas(content.deviceIndependentSize().toSize());
    for (int y = 0; y < out.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(soft.constScanLine(y));
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // Blurred alpha is tripled so even a faint spill gives a visible rim, then scaled by
            // the rim colour's alpha. For example, blurred alpha 40 gives min(255, 120) = 120, and
            // 120 × 210 / 255 = 98.
            const int a = std::min(255, qAlpha(in[x]) * 3) * rim.alpha() / 255;
            // The colour channels are scaled by a as well as the alpha.
            row[x] = qRgba(rim.red() * a / 255, rim.green() * a / 255, rim.blue() * a / 255, a);
        }
    }
    QPainter p(&out);
    // The sharp content goes over the rim, so only the blurred spill outside the content's outline
    // stays visible.
    p.drawImage(0, 0, content);
    p.end();
    return out;
}

QImage WizardIcon()
{
    QImage content = NewCanvas(48, 48);
    QPainter p;
    BeginPainter(p, content);
    PaintWizardContent(p);
    p.end();
    // The rim is nearly white with alpha 210; the result is converted to plain ARGB32 before it is
    // stored.
    return WithLightRim(content, QColor(236, 244, 255, 210)).convertToFormat(QImage::Format_ARGB32);
}

// A small photo print with a green plus over its lower right corner.
void PaintAddPicture(QPainter& p)
{
    const QRectF card(0.5, 1.5, 12, 10);
    // Two one-pixel strips offset 1.5 to the right and down stand in for the card's shadow.
    p.fillRect(QRectF(card.left() + 1.5, card.bottom() + 0.5, card.width(), 1), QColor(0, 10, 40, 70));
    p.fillRect(QRectF(card.right() + 0.5, card.top() + 1.5, 1, card.height()), QColor(0, 10, 40, 70));
    p.fillPath(Box(card), Qt::white);
    PaintLandscape(p, QRectF(2, 3, 9, 7));
    p.strokePath(Box(card), QPen(kCardOutline, 1));

    // The plus is centred on the card's lower-right corner (card right is 12.5, bottom 11.5). With
    // an arm of 4.1 it spans 7.4 to 15.6, which fits inside the 16-pixel glyph.
    const QPointF centre(11.5, 11.5);
    constexpr qreal arm = 4.1, half = 1.45;
    QPainterPath plus = Box(QRectF(centre.x() - arm, centre.y() - half, 2 * arm, 2 * half), 0.6)
                            .united(Box(QRectF(centre.x() - half, centre.y() - arm, 2 * half, 2 * arm), 0.6));
    // Simplifying merges the two crossing bars into one outline, so the stroke below does not draw
    // the inner crossing lines.
    plus = plus.simplified();
    // A white ring parts the plus from the picture under it.
    QPainterPathStroker ring;
    ring.setWidth(3.2);
    ring.setJoinStyle(Qt::RoundJoin);
    // A 3.2-wide stroke of the plus, joined with the plus itself, makes a halo reaching 1.6 past
    // its edge.
    p.fillPath(ring.createStroke(plus).united(plus), QColor(255, 255, 255, 235));
    QLinearGradient green(centre.x(), centre.y() - arm, centre.x(), centre.y() + arm);
    green.setColorAt(0, QColor(120, 222, 86));
    green.setColorAt(1, QColor(38, 150, 44));
    p.fillPath(plus, green);
    p.strokePath(plus, QPen(QColor(18, 96, 28), 0.9));
}

// A yellow pencil lying from the lower left (its point) to the upper right (its eraser).
void PaintPencil(QPainter& p)
{
    p.save();
    p.translate(8, 8);
    // After this, the pencil is laid out along the local x axis from tipEnd to end and turned 45°
    // anticlockwise about (8, 8). The point at (-9.2, 0) lands near (1.5, 14.5) in the lower left,
    // and the eraser lands in the upper right.
    p.rotate(-45);
    // Section boundaries along the pencil, from point to eraser: cone from tipEnd to woodEnd,
    // painted body to bodyEnd, ferrule to ferruleEnd, eraser to end. half is half the pencil's
    // thickness.
    constexpr qreal half = 2.35, tipEnd = -9.2, woodEnd = -4.4, bodyEnd = 4.0, ferruleEnd = 5.8, end = 8.6;
    const QPainterPath whole = [&] {
        QPainterPath path;
        path.moveTo(tipEnd, 0);
        path.lineTo(woodEnd, -half);
        path.lineTo(end - 1.2, -half);
        path.quadTo(end, -half, end, 0);
        path.quadTo(end, half, end - 1.2, half);
        path.lineTo(woodEnd, half);
        path.closeSubpath();
        return path;
    }();
    DrawShadow(p, whole, QColor(0, 10, 40, 80), 1, 0.4, 0.9);
    p.save();
    // The clip keeps the rectangular fills below inside the pointed and rounded outline.
    p.setClipPath(whole);
    // Wood of the sharpened cone, then its graphite point.
    p.fillRect(QRectF(tipEnd, -half, woodEnd - tipEnd, 2 * half), QColor(238, 200, 150));
    p.fillPath(Polygon({{tipEnd, 0}, {tipEnd + 2.2, -1.1}, {tipEnd + 2.2, 1.1}}), QColor(52, 56, 66));
    // The body's three faces: lit, middle, shaded.
    p.fillRect(QRectF(woodEnd, -half, bodyEnd - woodEnd, 2 * half), QColor(246, 184, 34));
    p.fillRect(QRectF(woodEnd, -half, bodyEnd - woodEnd, 1.5), QColor(255, 222, 96));
    p.fillRect(QRectF(woodEnd, half - 1.4, bodyEnd - woodEnd, 1.4), QColor(212, 138, 18));
    // Metal ferrule and pink eraser.
    QLinearGradient metal(0, -half, 0, half);
    metal.setColorAt(0, QColor(236, 238, 244));
    metal.setColorAt(1, QColor(150, 156, 170));
    p.fillRect(QRectF(bodyEnd, -half, ferruleEnd - bodyEnd, 2 * half), metal);
    p.fillRect(QRectF(ferruleEnd, -half, end - ferruleEnd, 2 * half), QColor(240, 128, 140));
    p.fillRect(QRectF(ferruleEnd, -half, end - ferruleEnd, 1.3), QColor(252, 176, 184));
    // Removes the clip, so the seam lines and outline that follow are not cut off at the edge.
    p.restore();
    // The edge where the paint ends and the wood begins.
    const QPen seam(QColor(150, 96, 30), 0.8);
    p.setPen(seam);
    p.drawLine(QPointF(woodEnd, -half + 0.3), QPointF(woodEnd, half - 0.3));
    p.setPen(QPen(QColor(110, 114, 126), 0.8));
    p.drawLine(QPointF(ferruleEnd, -half + 0.3), QPointF(ferruleEnd, half - 0.3));
    p.strokePath(whole, QPen(kGlyphOutline, 0.9));
    p.restore();
}

// kW and kH are the sample photo's size; the scene coordinates below are in these pixels.
constexpr int kW = kSampleSize.width(), kH = kSampleSize.height();
constexpr qreal kWater = 60;  // the lake's far shore line
const QPointF kSun(97, 23);

void PaintSky(QPainter& p)
{
    QLinearGradient sky(0, 0, 0, kWater);
    sky.setColorAt(0, QColor(44, 112, 206));
    sky.setColorAt(0.5, QColor(118, 180, 236));
    sky.setColorAt(0.85, QColor(214, 228, 236));
    sky.setColorAt(1, QColor(255, 226, 182));
    // The sky is filled one pixel past the shore line so it overlaps the top of the lake.
    p.fillRect(QRectF(0, 0, kW, kWater + 1), sky);
    // The glow fades to full transparency at 34 pixels from the sun, so the rest of the sky keeps
    // its gradient.
    QRadialGradient glow(kSun, 34);
    glow.setColorAt(0, QColor(255, 246, 210, 220));
    glow.setColorAt(0.3, QColor(255, 236, 180, 110));
    glow.setColorAt(1, QColor(255, 236, 180, 0));
    p.fillRect(QRectF(0, 0, kW, kWater + 1), glow);
    p.fillPath(Disc(kSun, 6.5), QColor(255, 248, 214));
    p.fillPath(Disc(kSun, 5.2), QColor(255, 254, 240));
}

// Soft white clouds: bundles of discs on a flat base, blurred a little.
void PaintClouds(QPainter& p)
{
    // Clouds are drawn on their own layer so that only they get blurred before being laid on the
    // sky.
    QImage layer = NewCanvas(kW, kH);
    QPainter q;
    BeginPainter(q, layer);
    struct Puff {
        qreal x, y, r;
    };
    const Puff cloudA[] = {{16, 17, 5}, {23, 13, 7}, {31, 15, 6}, {38, 18, 4.5}, {10, 19, 3.5}};
    const Puff cloudB[] = {{58, 9, 3.5}, {64, 6.5, 5}, {71, 8, 4}, {76, 10, 3}};
    const Puff cloudC[] = {{118, 33, 3}, {124, 30.5, 4.2}, {130, 32, 3.2}};
    // Takes any array of puffs; the winding fill rule lets overlapping discs merge into one solid
    // shape.
    auto cloud = [&q](const auto& puffs, qreal base, QColor colour) {
        QPainterPath shape;
        shape.setFillRule(Qt::WindingFill);
        qreal left = 1e9, right = -1e9;
        for (const Puff& puff : puffs) {
            shape.addEllipse(QPointF(puff.x, puff.y), puff.r, puff.r);
            left = std::min(left, puff.x - puff.r);
            right = std::max(right, puff.x + puff.r);
        }
        QPainterPath cut;
        // The cut runs from above the picture down to base and a pixel past the puffs on each
        // side, so the clouds get a flat bottom at base.
        cut.addRect(QRectF(left - 1, -10, right - left + 2, base + 10));
        shape = shape.intersected(cut);
        // Each cloud darkens over the 14 pixels above its base, by the factor given to
        // darker(112).
        QLinearGradient shade(0, base - 14, 0, base);
        shade.setColorAt(0, colour);
        shade.setColorAt(1, colour.darker(112));
        q.fillPath(shape, shade);
    };
    cloud(cloudA, 21, QColor(255, 255, 255, 236));
    cloud(cloudB, 12, QColor(255, 255, 255, 200));
    cloud(cloudC, 34.5, QColor(255, 246, 236, 220));
    q.end();
    p.drawImage(0, 0, Blurred(layer, 1));
}

void PaintBirds(QPainter& p)
{
    p.setPen(QPen(QColor(40, 46, 64, 200), 0.8, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    // Each tuple is a bird's centre x, y and its half wingspan s.
    for (const auto& [x, y, s] : {std::tuple{50.0, 24.0, 2.4}, {56.0, 21.0, 1.8}, {45.0, 19.5, 1.5}}) {
        QPainterPath wing;
        // Two quadratic curves meet at (x, y) from wing tips s to each side and s/2 higher, making
        // a shallow V.
        wing.moveTo(x - s, y - s * 0.5);
        wing.quadTo(x - s * 0.4, y - s * 0.6, x, y);
        wing.quadTo(x + s * 0.4, y - s * 0.6, x + s, y - s * 0.5);
        p.drawPath(wing);
    }
}

QPainterPath FarRidge()
{
    // The ridge is closed along the shore line y = kWater, so it can also be mirrored into the
    // lake.
    return Polygon({{0, kWater}, {0, 45}, {12, 40}, {24, 44}, {40, 36}, {55, 30}, {65, 38}, {73, 35}, {87, 29},
                    {100, 40}, {112, 36}, {124, 44}, {135, 40}, {135, kWater}});
}

void PaintMountains(QPainter& p)
{
    const QPainterPath ridge = FarRidge();
    QLinearGradient haze(0, 29, 0, kWater);
    haze.setColorAt(0, QColor(112, 132, 184));
    haze.setColorAt(1, QColor(176, 190, 214));
    p.fillPath(ridge, haze);
    // Snow on the two high peaks.
    p.save();
    // Clipping keeps the snow caps inside the ridge's outline.
    p.setClipPath(ridge);
    // These two points are ridge corners, the highest peaks, so each cap hangs down from a summit.
    for (const QPointF peak : {QPointF(55, 30), QPointF(87, 29)}) {
        p.fillPath(Polygon({peak, peak + QPointF(5, 4.5), peak + QPointF(2.5, 4), peak + QPointF(0.5, 5.5),
                            peak + QPointF(-2, 4), peak + QPointF(-4.5, 4.5)}),
                   QColor(246, 248, 255));
    }
    // The flanks turned away from the sun lie in shade.
    p.fillPath(Polygon({{40, 36}, {55, 30}, {52, 42}, {46, 48}}), QColor(70, 84, 140, 55));
    p.fillPath(Polygon({{73, 35}, {87, 29}, {84, 40}, {78, 48}}), QColor(70, 84, 140, 55));
    p.restore();
}

// The nearer, green shores behind the lake, a wood along the left one and a small house on the right.
void PaintFarShores(QPainter& p)
{
    QPainterPath left;
    left.moveTo(0, 47);
    // The left shore falls from y = 47 at the left edge to the water line at x = 62; the right
    // shore starts at x = 84, leaving open water between them.
    left.cubicTo(14, 44, 34, 49, 62, kWater);
    left.lineTo(0, kWater);
    left.closeSubpath();
    QPainterPath right;
    right.moveTo(84, kWater);
    right.cubicTo(96, 52, 112, 48, 135, 50);
    right.lineTo(135, kWater);
    right.closeSubpath();
    QLinearGradient green(0, 44, 0, kWater);
    green.setColorAt(0, QColor(92, 150, 84));
    green.setColorAt(1, QColor(62, 122, 70));
    p.fillPath(left, green);
    p.fillPath(right, green);
    // A line of dark pines along the left shore's crest.
    for (int i = 0; i < 12; ++i) {
        const qreal x = 2 + i * 4.2;
        // The base drops as x grows, so the pines follow the falling shore. At i = 0 (x = 2) it is
        // about 47.5; at i = 11 (x = 48.2) it is about 57.5.
        const qreal base = 47.5 + 0.00042 * std::pow(x, 2.6);
        // (i × 7) % 5 cycles through 0, 2, 4, 1, 3, so the heights vary between 4.5 and 6.9
        // without a random source.
        const qreal height = 4.5 + (i * 7 % 5) * 0.6;
        p.fillPath(Polygon({{x - 2.1, base + 1.5}, {x, base - height}, {x + 2.1, base + 1.5}}), QColor(34, 86, 52));
    }
    // The house: white walls, a red roof, a dark door.
    const QRectF wall(111, 47.5, 8, 5);
    p.fillRect(wall, QColor(246, 240, 226));
    // A strip on the wall's right side is shaded darker than the rest of the wall.
    p.fillRect(QRectF(wall.right() - 2, wall.top() + 0.5, 2, wall.height() - 0.5), QColor(214, 204, 188));
    p.fillPath(Polygon({{109.8, 48}, {115, 43.8}, {120.2, 48}}), QColor(196, 52, 40));
    p.fillRect(QRectF(113, 49.5, 1.6, 3), QColor(90, 60, 44));
    p.fillRect(QRectF(116, 49, 1.6, 1.4), QColor(110, 160, 210));
}

// The near shore, from the left edge to the right.
QPainterPath Shore()
{
    QPainterPath shore;
    shore.moveTo(0, 63);
    // The near shore starts at y = 63 on the left, dips to about 76.5 around the middle, and ends
    // at 73 on the right.
    shore.cubicTo(28, 64, 46, 76, 80, 76.5);
    shore.cubicTo(104, 77, 120, 72, 135, 73);
    return shore;
}

QPainterPath Meadow()
{
    QPainterPath meadow = Shore();
    // The shore curve is closed along the bottom of the picture, so the meadow takes everything
    // below it.
    meadow.lineTo(135, kH);
    meadow.lineTo(0, kH);
    meadow.closeSubpath();
    return meadow;
}

// The lake mirrors the sky, the far shores and the sun; fine ripples break the mirror.
void PaintLake(QPainter& p)
{
    const QRectF water(0, kWater, kW, kH - kWater);
    QLinearGradient deep(0, kWater, 0, 80);
    deep.setColorAt(0, QColor(186, 206, 222));
    deep.setColorAt(0.35, QColor(110, 166, 214));
    deep.setColorAt(1, QColor(52, 110, 176));
    p.fillRect(water, deep);
    p.save();
    // Everything up to the matching restore stays inside the water rectangle.
    p.setClipRect(water);
    // Mirror image of the ridge, faint.
    p.save();
    // Together with the flip below, this maps y to 2 × kWater − y, mirroring the ridge about the
    // shore line. A peak at y = 30 lands at y = 90.
    p.translate(0, 2 * kWater);
    p.scale(1, -1);
    p.fillPath(FarRidge(), QColor(96, 116, 170, 70));
    p.restore();
    // Green bands under the two far shores reflect them; their widths match the shores' extents (0
    // to 64 and 86 to the right edge).
    p.fillRect(QRectF(0, kWater, 64, 3.5), QColor(52, 104, 70, 120));
    p.fillRect(QRectF(86, kWater, 49, 3), QColor(52, 104, 70, 120));
    // The sun's glittering path.
    for (int i = 0; i < 7; ++i) {
        // The sun's path has seven strips starting 2 pixels below the shore. Strip i is 4 + 1.6i
        // wide and shifted −1.2, 0 or +1.2, and its alpha falls from 210 to 102.
        const qreal y = kWater + 2 + i * 2.1;
        const qreal width = 4 + i * 1.6;
        const qreal shift = (i % 3 - 1) * 1.2;
        p.fillRect(QRectF(kSun.x() - width / 2 + shift, y, width, 0.9), QColor(255, 246, 210, 210 - i * 18));
    }
    // Ripples.
    for (int i = 0; i < 9; ++i) {
        const qreal y = kWater + 4 + i * 1.7;
        // (i × 37) % 60 scatters the ripples: i = 1 gives x = 57, and i = 2 gives 74 % 60 = 14, so
        // x = 34.
        const qreal x = 20 + (i * 37 % 60);
        p.fillRect(QRectF(x, y, 7 + i % 3 * 3, 0.7), QColor(255, 255, 255, 60));
    }
    p.restore();
    // A faint white line marks the shore line and is drawn after the clip is removed.
    p.fillRect(QRectF(0, kWater, kW, 0.8), QColor(255, 255, 255, 90));
}

void PaintMeadow(QPainter& p)
{
    const QPainterPath meadow = Meadow();
    QLinearGradient grass(0, 63, 0, kH);
    grass.setColorAt(0, QColor(150, 206, 86));
    grass.setColorAt(0.45, QColor(104, 178, 62));
    grass.setColorAt(1, QColor(58, 132, 44));
    p.fillPath(meadow, grass);
    p.save();
    // Clipping to the meadow keeps the rim, the grass blades and the flowers off the lake.
    p.setClipPath(meadow);
    // A light rim along the shore, then blades of grass and flowers, larger towards the front.
    QPainterPathStroker rim;
    rim.setWidth(1.6);
    p.fillPath(rim.createStroke(Shore()), QColor(222, 214, 160));
    // A fixed seed makes the grass and flowers come out the same on every run.
    std::minstd_rand random(20090501);
    auto uniform = [&random](qreal from, qreal to) {
        // Maps the generator's output range linearly onto [from, to].
        return from + (to - from) * static_cast<qreal>(random() - random.min()) / (random.max() - random.min());
    };
    for (int i = 0; i < 150; ++i) {
        const qreal y = uniform(66, kH + 2);
        const qreal x = uniform(-2, kW + 2);
        // depth is 0 at the shore (y = 64) and 1 at the bottom edge, so blades grow from 1.5 to
        // 4.5 long towards the front.
        const qreal depth = (y - 64) / (kH - 64);
        const qreal length = 1.5 + 3 * depth;
        // About one blade in three is drawn light, the rest dark.
        const bool light = random() % 3 == 0;
        p.setPen(QPen(light ? QColor(176, 226, 104, 180) : QColor(40, 100, 34, 150), 0.7));
        p.drawLine(QPointF(x, y), QPointF(x + uniform(-1, 1), y - length));
    }
    const QColor petals[] = {QColor(240, 60, 70), QColor(255, 214, 40), QColor(255, 255, 255), QColor(170, 96, 220),
                             QColor(255, 140, 40)};
    for (int i = 0; i < 46; ++i) {
        const qreal y = uniform(72, kH);
        const qreal x = uniform(0, kW);
        // Flower radius grows from 0.55 at y = 70 to 1.45 at the bottom edge.
        const qreal depth = (y - 70) / (kH - 70);
        const qreal radius = 0.55 + 0.9 * depth;
        const QColor colour = petals[random() % 5];
        p.fillPath(Disc(QPointF(x, y), radius), colour);
        // Only flowers with radius over 1.0 get a centre dot, which means the front half. Yellow
        // flowers get a brown-orange centre and all others a yellow one.
        if (radius > 1.0)
            p.fillPath(Disc(QPointF(x, y), radius * 0.4), colour == QColor(255, 214, 40) ? QColor(200, 90, 20)
                                                                                          : QColor(255, 220, 60));
    }
    p.restore();
}

// A round leafy tree on the left, its shadow on the grass.
void PaintTree(QPainter& p)
{
    QPainterPath shadow;
    shadow.addEllipse(QPointF(30, 82.5), 14, 2.8);
    p.fillPath(shadow, QColor(24, 70, 24, 90));

    QPainterPath trunk;
    trunk.moveTo(19.5, 83);
    trunk.cubicTo(21, 74, 20.5, 60, 21, 50);
    trunk.lineTo(24.5, 50);
    trunk.cubicTo(24.5, 60, 24.5, 74, 26.5, 83);
    trunk.closeSubpath();
    QLinearGradient bark(19, 0, 27, 0);
    bark.setColorAt(0, QColor(128, 88, 56));
    bark.setColorAt(1, QColor(76, 50, 32));
    p.fillPath(trunk, bark);
    p.fillPath(Line({22.8, 58}, {29, 49.5}, 1.6), QColor(96, 64, 40));
    p.fillPath(Line({22.2, 62}, {16, 53}, 1.4), QColor(96, 64, 40));

    struct Clump {
        qreal x, y, r;
    };
    const Clump clumps[] = {{13, 45, 8}, {31, 45, 8.5}, {22, 35, 11}, {14, 35, 7}, {30, 34, 7.5},
                            {22, 47, 8},  {36, 40, 5.5}, {8, 41, 5}};
    QPainterPath crown;
    crown.setFillRule(Qt::WindingFill);
    for (const Clump& c : clumps)
        crown.addEllipse(QPointF(c.x, c.y), c.r, c.r);
    // Simplifying turns the overlapping discs into one outline, so the shadow and the final stroke
    // follow only the crown's outer edge.
    crown = crown.simplified();
    DrawShadow(p, crown, QColor(20, 50, 20, 90), 1, 1, 1.2);
    p.fillPath(crown, QColor(36, 98, 44));
    // Each clump lit from the upper right, where the sun stands.
    for (const Clump& c : clumps) {
        // The highlight's centre is moved up and to the right of each clump, towards the sun.
        QRadialGradient lit(QPointF(c.x + c.r * 0.35, c.y - c.r * 0.4), c.r);
        lit.setColorAt(0, QColor(132, 200, 80, 230));
        lit.setColorAt(0.6, QColor(76, 150, 60, 130));
        lit.setColorAt(1, QColor(36, 98, 44, 0));
        p.fillPath(Disc(QPointF(c.x, c.y), c.r * 0.92), lit);
    }
    // A fixed seed makes the leaf speckles the same on every run.
    std::minstd_rand random(7);
    p.save();
    p.setClipPath(crown);
    for (int i = 0; i < 40; ++i) {
        // Speckle x runs from 4 to 39.9 and y from 24 to 53.9 in tenths; the crown clip removes
        // those that fall outside the leaves.
        const qreal x = 4 + static_cast<qreal>(random() % 360) / 10;
        const qreal y = 24 + static_cast<qreal>(random() % 300) / 10;
        // Speckles in the upper right of the crown are light and the others dark, matching the
        // clump lighting.
        const bool light = x > 20 && y < 42;
        p.fillPath(Disc(QPointF(x, y), 0.9), light ? QColor(176, 226, 110, 170) : QColor(24, 72, 34, 140));
    }
    p.restore();
    p.strokePath(crown, QPen(QColor(26, 70, 34, 180), 0.8));
}

QImage SamplePhoto()
{
    QImage canvas = NewCanvas(kW, kH, Qt::white);
    QPainter p;
    BeginPainter(p, canvas);
    // The layers are painted back to front: sky, clouds, birds, mountains, shores, lake, meadow,
    // tree. Each one covers part of those before it, so their order must not change.
    PaintSky(p);
    PaintClouds(p);
    PaintBirds(p);
    PaintMountains(p);
    PaintFarShores(p);
    PaintLake(p);
    PaintMeadow(p);
    PaintTree(p);
    p.end();
    return Opaque(canvas);
}

} // namespace

void AddBuilderSkins(SkinSet& set)
{
    // Each entry pairs a path below the skin folder with its image; the two 16-pixel glyphs go
    // through Glyph with their painter functions.
    set.push_back({QStringLiteral("Builder/icon_wizard.png"), WizardIcon()});
    set.push_back({QStringLiteral("Builder/icon_add.png"), Glyph(16, PaintAddPicture)});
    set.push_back({QStringLiteral("Builder/icon_title.png"), Glyph(16, PaintPencil)});
    set.push_back({QStringLiteral("Builder/sample.png"), SamplePhoto()});
}

} // namespace palvina::skins
