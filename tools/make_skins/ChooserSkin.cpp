#include "ChooserSkin.h"

#include "PhotoParts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

#include <cmath>
#include <utility>

namespace palvina::skins {

namespace {

const QColor kPaperLine(150, 160, 178);

// Pictorials: an open magazine, a large photo and text on the left page, a red headline and
// text on the right, a red cover showing under the pages.
void PaintMagazine(QPainter& p)
{
    constexpr qreal spine = 16;
    // One page as seen from the front: its top and bottom edges dip towards the spine.
    auto page = [](qreal outer, qreal top, qreal bottom, qreal dip) {
        const qreal dir = outer < spine ? 1 : -1;
        auto x = [&](qreal fraction) { return outer + dir * fraction * std::abs(spine - outer); };
        QPainterPath path;
        path.moveTo(spine, top + dip);
        path.cubicTo(x(0.7), top + 0.2, x(0.3), top - 0.6, outer, top);
        path.lineTo(outer, bottom);
        path.cubicTo(x(0.3), bottom - 0.6, x(0.7), bottom + 0.2, spine, bottom + dip);
        path.closeSubpath();
        return path;
    };
    const QPainterPath coverLeft = page(1, 8, 26, 3);
    const QPainterPath coverRight = page(31, 8, 26, 3);
    const QPainterPath cover = coverLeft.united(coverRight);
    DrawShadow(p, cover, QColor(0, 10, 40, 100), 1, 0, 1);
    QLinearGradient red(0, 8, 0, 29);
    red.setColorAt(0, QColor(226, 74, 62));
    red.setColorAt(1, QColor(176, 34, 36));
    p.fillPath(cover, red);
    p.strokePath(cover, QPen(QColor(110, 20, 24), 1));

    const QPainterPath left = page(2.5, 6, 24, 2.5);
    const QPainterPath right = page(29.5, 6, 24, 2.5);
    QLinearGradient leftShade(2.5, 0, spine, 0);
    leftShade.setColorAt(0, QColor(255, 255, 255));
    leftShade.setColorAt(0.75, QColor(244, 246, 250));
    leftShade.setColorAt(1, QColor(200, 208, 222));
    QLinearGradient rightShade(29.5, 0, spine, 0);
    rightShade.setColorAt(0, QColor(255, 255, 255));
    rightShade.setColorAt(0.75, QColor(244, 246, 250));
    rightShade.setColorAt(1, QColor(200, 208, 222));
    p.fillPath(left, leftShade);
    p.fillPath(right, rightShade);

    // Left page: the feature photo and three lines of text.
    const QRectF photo(4, 8.5, 10, 8);
    PaintLandscape(p, photo);
    p.strokePath(Box(photo.adjusted(-0.5, -0.5, 0.5, 0.5)), QPen(QColor(90, 104, 128, 160), 1));
    for (const auto& [y, end] : {std::pair{18.5, 14.0}, {20.5, 14.0}, {22.5, 11.0}})
        p.fillPath(Line({4, y}, {end, y + 0.3}, 1), kPaperLine);
    // Right page: a red headline over lines of text.
    p.fillPath(Line({18, 9.6}, {28, 9.1}, 2), QColor(208, 52, 48));
    for (const auto& [y, end] : {std::pair{13.0, 28.0}, {15.0, 28.0}, {17.0, 28.0}, {19.0, 28.0}, {21.0, 24.0}})
        p.fillPath(Line({18, y + 0.5}, {end, y}, 1), kPaperLine);

    p.strokePath(left, QPen(kGlyphOutline, 1));
    p.strokePath(right, QPen(kGlyphOutline, 1));
}

// Wallpapers: a monitor on its stand showing a landscape.
void PaintMonitor(QPainter& p)
{
    const QPainterPath stand = [] {
        QPainterPath neck;
        neck.moveTo(13, 24);
        neck.lineTo(19, 24);
        neck.lineTo(20.5, 27.5);
        neck.lineTo(11.5, 27.5);
        neck.closeSubpath();
        return neck.united(Box(QRectF(7.5, 26.5, 17, 3), 1.5));
    }();
    const QPainterPath body = Box(QRectF(1.5, 3.5, 29, 21), 2.5);
    DrawShadow(p, body.united(stand), QColor(0, 10, 40, 100), 1, 0, 1);
    QLinearGradient metal(0, 24, 0, 29.5);
    metal.setColorAt(0, QColor(150, 158, 172));
    metal.setColorAt(1, QColor(204, 210, 220));
    p.fillPath(stand, metal);
    p.strokePath(stand, QPen(kGlyphOutline, 1));

    QLinearGradient bezel(0, 3.5, 0, 24.5);
    bezel.setColorAt(0, QColor(84, 92, 110));
    bezel.setColorAt(1, QColor(40, 44, 56));
    p.fillPath(body, bezel);
    p.strokePath(body, QPen(QColor(22, 26, 36), 1));
    const QRectF screen(4, 6, 24, 16);
    PaintLandscape(p, screen);
    // Glass: a faint sheen over the upper left of the screen.
    QPainterPath sheen;
    sheen.moveTo(screen.topLeft());
    sheen.lineTo(screen.left() + 15, screen.top());
    sheen.lineTo(screen.left(), screen.top() + 10);
    sheen.closeSubpath();
    p.fillPath(sheen, QColor(255, 255, 255, 46));
    p.fillRect(QRectF(screen.left(), screen.top() - 1, screen.width(), 1), QColor(20, 24, 32, 120));
}

// My albums: a small stack of photo prints.
void PaintPhotoStack(QPainter& p)
{
    PaintPhoto(p, QRectF(2, 4, 21, 16), -14, 2, QColor(232, 150, 70));
    PaintPhoto(p, QRectF(10, 5, 20, 15), 11, 2, QColor(120, 160, 220));
    PaintPhoto(p, QRectF(4.5, 11.5, 23, 18), 0, 2.5);
}

// Shared albums: a photo print with a globe over its corner.
void PaintSharedPhotos(QPainter& p)
{
    PaintPhoto(p, QRectF(6, 2, 22, 17), 10, 2, QColor(120, 160, 220));
    PaintPhoto(p, QRectF(1.5, 6.5, 22, 17), -4, 2.5);

    const QPointF centre(22.5, 21.5);
    constexpr qreal radius = 8.5;
    QPainterPath globe;
    globe.addEllipse(centre, radius, radius);
    // A white ring parts the globe from the photo under it.
    QPainterPath ring;
    ring.addEllipse(centre, radius + 1.5, radius + 1.5);
    DrawShadow(p, ring, QColor(0, 10, 40, 110), 1, 0, 1);
    p.fillPath(ring, QColor(255, 255, 255));
    QRadialGradient sea(centre + QPointF(-3, -3.5), radius * 1.6);
    sea.setColorAt(0, QColor(120, 210, 255));
    sea.setColorAt(0.55, QColor(40, 140, 230));
    sea.setColorAt(1, QColor(18, 84, 180));
    p.fillPath(globe, sea);
    p.save();
    p.setClipPath(globe);
    // Two blobs of land, then the grid of meridians and parallels.
    QPainterPath land;
    land.moveTo(centre + QPointF(-6, -3));
    land.cubicTo(centre + QPointF(-3, -7), centre + QPointF(1, -5), centre + QPointF(-1, -2));
    land.cubicTo(centre + QPointF(-2, 1), centre + QPointF(-4, 3), centre + QPointF(-6, 1));
    land.closeSubpath();
    land.moveTo(centre + QPointF(2, 1));
    land.cubicTo(centre + QPointF(6, 0), centre + QPointF(7, 4), centre + QPointF(4, 7));
    land.cubicTo(centre + QPointF(2, 6), centre + QPointF(1, 4), centre + QPointF(2, 1));
    land.closeSubpath();
    p.fillPath(land, QColor(84, 184, 84));
    const QPen grid(QColor(255, 255, 255, 190), 0.9);
    p.setPen(grid);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(centre, radius * 0.42, radius);
    p.drawLine(QPointF(centre.x(), centre.y() - radius), QPointF(centre.x(), centre.y() + radius));
    p.drawLine(QPointF(centre.x() - radius, centre.y()), QPointF(centre.x() + radius, centre.y()));
    for (const qreal dy : {-4.6, 4.6}) {
        const qreal half = std::sqrt(radius * radius - dy * dy);
        p.drawLine(QPointF(centre.x() - half, centre.y() + dy), QPointF(centre.x() + half, centre.y() + dy));
    }
    p.restore();
    p.strokePath(globe, QPen(QColor(14, 60, 140), 1));
}

// Album list row mark: a small photo print.
void PaintSmallPhoto(QPainter& p)
{
    const QRectF card(1.5, 2.5, 13, 11);
    p.fillRect(QRectF(card.left() + 1.5, card.bottom() + 0.5, card.width(), 1), QColor(0, 10, 40, 60));
    p.fillRect(QRectF(card.right() + 0.5, card.top() + 1.5, 1, card.height()), QColor(0, 10, 40, 60));
    p.fillPath(Box(card), Qt::white);
    PaintLandscape(p, QRectF(3, 4, 10, 8));
    p.strokePath(Box(card), QPen(kCardOutline, 1));
}

// "有无边框" column header mark: a picture in a wide gilt frame, lit from the top left.
void PaintSmallFrame(QPainter& p)
{
    const QRectF outer(0.5, 1.5, 15, 13);
    const QRectF inner(3.5, 4.5, 9, 7);
    auto quad = [](QPointF a, QPointF b, QPointF c, QPointF d) {
        QPainterPath path;
        path.moveTo(a);
        path.lineTo(b);
        path.lineTo(c);
        path.lineTo(d);
        path.closeSubpath();
        return path;
    };
    const QColor lit(232, 186, 96), mid(206, 150, 64), shade(158, 102, 38);
    p.fillPath(quad(outer.topLeft(), outer.topRight(), inner.topRight(), inner.topLeft()), lit);
    p.fillPath(quad(outer.topLeft(), inner.topLeft(), inner.bottomLeft(), outer.bottomLeft()), mid);
    p.fillPath(quad(outer.topRight(), outer.bottomRight(), inner.bottomRight(), inner.topRight()), mid);
    p.fillPath(quad(outer.bottomLeft(), inner.bottomLeft(), inner.bottomRight(), outer.bottomRight()), shade);
    PaintLandscape(p, inner.adjusted(0.5, 0.5, -0.5, -0.5), false);
    p.strokePath(Box(inner), QPen(QColor(110, 66, 24), 1));
    p.strokePath(Box(outer), QPen(QColor(96, 56, 18), 1));
}

// The rows of the title band that a page button covers, as the chooser shows the band (95 high).
QImage BandUnderButtons(const SkinSet& set)
{
    const QImage top = FindSkin(set, QStringLiteral("Frame/top.png"));
    const int width = qRound(top.deviceIndependentSize().width());
    const QImage band = ScaledToUnits(top, QSize(width, kChooserBandHeight));
    return ScaledToUnits(CopyUnits(band, QRect(0, kPageButtonTop, width, kPageButtonSize.height())), kPageButtonSize)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// A page button over the band's own pixels; olive outside its rounded outline. Idle and hovered
// buttons are darker than the band so that their white caption reads; the current page's is a
// light tab, a little taller than the others, under a black caption.
QImage PageButton(const QImage& band, ButtonState state)
{
    QImage canvas = band;
    QPainter p;
    BeginPainter(p, canvas);
    const bool down = state == ButtonState::Down;
    const QRectF box = down ? QRectF(0.5, 0.5, 88, 56) : QRectF(0.5, 2.5, 88, 54);
    constexpr qreal kTopRadius = 6, kBottomRadius = 3;
    const QPainterPath shape = RoundedRect(box, kTopRadius, kBottomRadius);
    const QPainterPath inner = RoundedRect(box.adjusted(1, 1, -1, -1), kTopRadius - 1, kBottomRadius - 1);
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    switch (state) {
    case ButtonState::Normal:
        fill.setColorAt(0, QColor(12, 44, 108, 56));
        fill.setColorAt(0.45, QColor(12, 44, 108, 84));
        fill.setColorAt(1, QColor(12, 44, 108, 120));
        p.fillPath(shape, fill);
        p.strokePath(inner, QPen(QColor(255, 255, 255, 34), 1));
        p.strokePath(shape, QPen(QColor(16, 52, 116, 170), 1));
        break;
    case ButtonState::Hover: {
        fill.setColorAt(0, QColor(96, 164, 242));
        fill.setColorAt(0.45, QColor(58, 122, 214));
        fill.setColorAt(1, QColor(36, 92, 184));
        p.fillPath(shape, fill);
        // A glow rising from the foot, as if the button were lit from below.
        QRadialGradient glow(QPointF(box.center().x(), box.bottom()), box.width() * 0.55);
        glow.setColorAt(0, QColor(130, 200, 255, 70));
        glow.setColorAt(1, QColor(130, 200, 255, 0));
        p.save();
        p.setClipPath(shape);
        p.fillRect(box, glow);
        p.restore();
        p.strokePath(inner, QPen(QColor(255, 255, 255, 80), 1));
        p.strokePath(shape, QPen(QColor(188, 222, 255), 1));
        break;
    }
    case ButtonState::Down: {
        fill.setColorAt(0, QColor(255, 255, 255));
        fill.setColorAt(0.5, QColor(240, 246, 253));
        fill.setColorAt(1, QColor(212, 227, 246));
        p.fillPath(shape, fill);
        // A warm accent along the tab's top marks the current page.
        p.save();
        p.setClipPath(inner);
        p.fillRect(QRectF(box.left(), box.top(), box.width(), 3.5), QColor(255, 176, 52));
        p.fillRect(QRectF(box.left(), box.top() + 3.5, box.width(), 1), QColor(255, 226, 170));
        p.restore();
        p.strokePath(shape, QPen(QColor(24, 66, 134), 1));
        break;
    }
    }
    p.end();
    return KeyOutside(canvas, RoundedRect(box.adjusted(-0.5, -0.5, 0.5, 0.5), kTopRadius + 0.5, kBottomRadius + 0.5),
                      kOlive);
}

// The panel every channel thumbnail is copied onto: light, softly shaded, with a thin border.
QImage ThumbBackdrop()
{
    constexpr int w = 128, h = 48;
    QImage canvas = NewCanvas(w, h, Qt::white);
    QPainter p;
    BeginPainter(p, canvas);
    QLinearGradient shade(0, 0, 0, h);
    shade.setColorAt(0, QColor(250, 252, 255));
    shade.setColorAt(1, QColor(226, 234, 245));
    p.fillRect(QRect(0, 0, w, h), shade);
    QRadialGradient light(QPointF(w / 2.0, h * 0.3), w * 0.5);
    light.setColorAt(0, QColor(255, 255, 255, 150));
    light.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRect(0, 0, w, h), light);
    p.fillRect(QRect(1, 1, w - 2, 1), QColor(255, 255, 255));
    p.fillRect(QRect(1, 1, 1, h - 2), QColor(255, 255, 255, 200));
    p.setPen(QPen(QColor(176, 192, 214), 1));
    p.setBrush(Qt::NoBrush);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.drawRect(QRect(0, 0, w - 1, h - 1));
    p.end();
    return Opaque(canvas);
}

} // namespace

void AddChooserSkins(SkinSet& set)
{
    const QImage band = BandUnderButtons(set);
    const std::pair<ButtonState, const char*> states[] = {
        {ButtonState::Normal, "normal"}, {ButtonState::Hover, "hover"}, {ButtonState::Down, "down"}};
    for (const auto& [state, suffix] : states)
        set.push_back({QStringLiteral("Chooser/page_%1.png").arg(QLatin1String(suffix)), PageButton(band, state)});

    void (*const glyphs[])(QPainter&) = {PaintMagazine, PaintMonitor, PaintPhotoStack, PaintSharedPhotos};
    for (int i = 0; i < 4; ++i)
        set.push_back({QStringLiteral("Chooser/%1.png").arg(QLatin1String(kPageGlyphs[i])), Glyph(32, glyphs[i])});

    set.push_back({QStringLiteral("Chooser/thumb_backdrop.png"), ThumbBackdrop()});
    set.push_back({QStringLiteral("Chooser/album.png"), Glyph(16, PaintSmallPhoto)});
    set.push_back({QStringLiteral("Chooser/album_frame.png"), Glyph(16, PaintSmallFrame)});
}

} // namespace palvina::skins
