/*
 * Paints the player's control-bar skin with QPainter and collects it as named images. BarSkin
 * paints the static bar once; each button picture is then painted on a copy of that finished bar
 * and cut to the button's rect from BarButtonPlaces, so every button image carries the bar behind
 * it. Small path builders make the glyphs, and PaintPlate, PaintGlyph, PaintChip and
 * PaintTransport give them their Normal, Hover and Down looks. PaintBarLabel and PaintBarGauge
 * fill the label and gauge rects, and AddBarSkins writes the bar, three pictures per button and
 * the two menu side images.
 */
#include "BarSkin.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QTransform>

namespace palvina::skins {

namespace {

// Graphite body with a cool blue accent.
const QColor kRim(11, 13, 17);
// Stops 0, 0.45 and 1 of the body's vertical gradient in PaintBarContent.
const QColor kBodyTop(68, 75, 89);
const QColor kBodyMid(47, 52, 62);
const QColor kBodyBottom(33, 37, 45);
// Used through WithAlpha at various strengths for the hover shadows and the line along the bar's
// bottom.
const QColor kAccent(74, 140, 255);
// Glyph fill colours for Normal, Hover and Down, chosen by GlyphColour.
const QColor kGlyph(180, 192, 214);
const QColor kGlyphHover(255, 255, 255);
const QColor kGlyphDown(150, 165, 192);

// Corner radii of the outline; the body inside it uses each radius minus one.
constexpr qreal kTopRadius = 3;
constexpr qreal kBottomRadius = 8;
constexpr qreal kCentreY = 15.5;   // the bar's middle row line
// The display well, x 102 to 216 and y 5 to 28, between the PlayText chip ending at x 98 and the
// first transport button at x 220.
constexpr QRectF kWell{102, 5, 114, 23};

QColor GlyphColour(ButtonState state)
{
    // The default branch covers Normal.
    switch (state) {
    case ButtonState::Hover:
        return kGlyphHover;
    case ButtonState::Down:
        return kGlyphDown;
    default:
        return kGlyph;
    }
}

// Pressed glyphs sink by one pixel.
QPointF PressShift(ButtonState state)
{
    return state == ButtonState::Down ? QPointF(0, 1) : QPointF(0, 0);
}

// The light plate behind a hovered button and the sunken one behind a pressed button.
void PaintPlate(QPainter& p, const QPainterPath& shape, ButtonState state)
{
    // The box only orients the gradients top to bottom; Normal falls through both branches and
    // paints nothing, so the bar shows through.
    const QRectF box = shape.boundingRect();
    if (state == ButtonState::Hover) {
        QLinearGradient fill(box.topLeft(), box.bottomLeft());
        fill.setColorAt(0, QColor(120, 170, 255, 74));
        fill.setColorAt(1, QColor(74, 128, 230, 40));
        p.fillPath(shape, fill);
        p.strokePath(shape, QPen(QColor(140, 186, 255, 120), 1));
    } else if (state == ButtonState::Down) {
        QLinearGradient fill(box.topLeft(), box.bottomLeft());
        fill.setColorAt(0, QColor(0, 0, 0, 96));
        fill.setColorAt(1, QColor(0, 0, 0, 48));
        p.fillPath(shape, fill);
        p.strokePath(shape, QPen(QColor(0, 0, 0, 120), 1));
    }
}

void PaintGlyph(QPainter& p, const QPainterPath& glyph, ButtonState state)
{
    // The shadow and the fill both use the moved path, so a pressed glyph's shadow sinks with it.
    const QPainterPath moved = glyph.translated(PressShift(state));
    if (state == ButtonState::Hover)
        DrawShadow(p, moved, WithAlpha(kAccent, 200), 2);
    else
        DrawShadow(p, moved, QColor(0, 0, 0, 140), 1, 0, 1);
    p.fillPath(moved, GlyphColour(state));
}

QPainterPath StrokeOf(const QPainterPath& path, qreal width)
{
    // Returns the area a stroke would cover as a fillable path, so line drawings can be filled
    // like solid glyphs and joined with united().
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    stroker.setJoinStyle(Qt::RoundJoin);
    return stroker.createStroke(path);
}

// Pushpin standing upright in a 14 × 14 box (bar locked: click to let it slide away).
QPainterPath PinGlyph()
{
    QPainterPath pin;
    // Head, shaft, collar and needle. The shaft overlaps head and collar, and the needle starts
    // inside the collar, so the union is one solid shape with its tip at y 13.4.
    pin.addRoundedRect(QRectF(3.5, 1.5, 7, 2), 1, 1);
    pin.addRect(QRectF(4.8, 3.3, 4.4, 4.4));
    pin.addRoundedRect(QRectF(2, 7.5, 10, 1.8), 0.9, 0.9);
    QPainterPath needle;
    needle.moveTo(6.3, 9.2);
    needle.lineTo(7.7, 9.2);
    needle.lineTo(7, 13.4);
    needle.closeSubpath();
    return pin.united(needle);
}

QPainterPath MonitorGlyph(QPointF origin)
{
    QPainterPath screen;
    screen.addRoundedRect(QRectF(1.5, 3.5, 13, 10), 1.5, 1.5);
    // The screen is only an outline stroked 1.3 wide, so its inside stays clear for the icon
    // tiles.
    QPainterPath glyph = StrokeOf(screen, 1.3);
    // The desktop's icons: two columns of small tiles on the left of the screen.
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 2; ++column)
            glyph.addRect(QRectF(4 + column * 3, 6 + row * 3, 2, 2));
    }
    // A stand column and a foot below the screen, whose lower edge is at 13.5.
    glyph.addRect(QRectF(7, 14, 2, 2));
    glyph.addRoundedRect(QRectF(4.5, 16, 7, 1.4), 0.7, 0.7);
    // simplified() merges the overlapping pieces; with QPainterPath's default odd-even fill the
    // overlaps would otherwise show as holes. The origin is added last, so the shape is designed
    // at 0,0.
    return glyph.simplified().translated(origin);
}

QPainterPath Triangle(QPointF a, QPointF b, QPointF c)
{
    QPainterPath path;
    path.moveTo(a);
    path.lineTo(b);
    path.lineTo(c);
    path.closeSubpath();
    // Softened corners read better at this size than needle points.
    return path.united(StrokeOf(path, 0.9));
}

QPainterPath PlayGlyph(QPointF c)
{
    // The left edge lies 3.2 left of `c` and the tip 5.2 right of it.
    return Triangle(c + QPointF(-3.2, -5.2), c + QPointF(5.2, 0), c + QPointF(-3.2, 5.2));
}

QPainterPath StopGlyph(QPointF c)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(c.x() - 4.5, c.y() - 4.5, 9, 9), 1.5, 1.5);
    return path;
}

QPainterPath SkipGlyph(QPointF c, bool forward)
{
    // `s` mirrors the x offsets. Forward at c.x 291: the triangle spans 287.2 to 294 and the bar
    // 294.4 to 296.4. Backward at 234.5: the tip is at 231.5, the base at 238.3, and the bar 229.1
    // to 231.1.
    const qreal s = forward ? 1 : -1;
    QPainterPath path = Triangle(c + QPointF(-3.8 * s, -4.6), c + QPointF(3.0 * s, 0), c + QPointF(-3.8 * s, 4.6));
    QPainterPath bar;
    const qreal x = c.x() + (forward ? 3.4 : -5.4);
    bar.addRoundedRect(QRectF(x, c.y() - 4.6, 2, 9.2), 0.6, 0.6);
    return path.united(bar);
}

QPainterPath CrossGlyph(QPointF c, qreal half, qreal width)
{
    // Two diagonals reaching `half` from the centre each way; half 2.5 makes a 5 × 5 cross before
    // stroking.
    QPainterPath lines;
    lines.moveTo(c + QPointF(-half, -half));
    lines.lineTo(c + QPointF(half, half));
    lines.moveTo(c + QPointF(half, -half));
    lines.lineTo(c + QPointF(-half, half));
    return StrokeOf(lines, width);
}

QPainterPath ChevronDown(QPointF c)
{
    // An open V, 4 wide and 2 tall, that only has area once stroked.
    QPainterPath path;
    path.moveTo(c + QPointF(-2, -1));
    path.lineTo(c + QPointF(0, 1));
    path.lineTo(c + QPointF(2, -1));
    return StrokeOf(path, 1.2);
}

QPainterPath TvGlyph(QPointF origin)
{
    // Stroked body and antenna with a filled screen inside. PaintChip repositions the icon by its
    // bounding box, which is why PlayText passes origin 0,0.
    QPainterPath body;
    body.addRoundedRect(QRectF(0.5, 3.5, 11, 8), 1.6, 1.6);
    QPainterPath glyph = StrokeOf(body, 1.2);
    QPainterPath antenna;
    antenna.moveTo(3.2, 0.6);
    antenna.lineTo(6, 3.3);
    antenna.lineTo(8.8, 0.6);
    glyph = glyph.united(StrokeOf(antenna, 1.1));
    QPainterPath screen;
    screen.addRoundedRect(QRectF(2.6, 5.6, 6.8, 3.8), 0.8, 0.8);
    return glyph.united(screen).translated(origin);
}

// Text with its centre line on `centreY`, the baseline snapped to a whole pixel.
QPainterPath TextGlyph(const QString& text, const QFont& font, qreal left, qreal centreY)
{
    const QFontMetricsF metrics(font);
    // Example: centreY 15.5 with ascent 11 and descent 3 gives 15.5 + 4 = 19.5, rounded to 20.
    const qreal baseline = std::round(centreY + (metrics.ascent() - metrics.descent()) / 2);
    QPainterPath path;
    path.addText(left, baseline, font, text);
    return path;
}

// A capsule button carrying an icon (optional), a caption and a small drop-down arrow.
void PaintChip(QPainter& p, const QRectF& rect, const QPainterPath& icon, const QString& caption, bool arrow,
               ButtonState state)
{
    constexpr qreal kRadius = 6;
    QPainterPath chip;
    chip.addRoundedRect(rect, kRadius, kRadius);
    QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
    QColor border;
    // Each state sets both the fill and the border, so there is no default.
    switch (state) {
    case ButtonState::Normal:
        fill.setColorAt(0, QColor(255, 255, 255, 24));
        fill.setColorAt(1, QColor(255, 255, 255, 8));
        border = QColor(255, 255, 255, 30);
        break;
    case ButtonState::Hover:
        fill.setColorAt(0, QColor(96, 156, 255, 150));
        fill.setColorAt(1, QColor(56, 112, 220, 110));
        border = QColor(150, 195, 255, 170);
        break;
    case ButtonState::Down:
        fill.setColorAt(0, QColor(0, 0, 0, 110));
        fill.setColorAt(1, QColor(0, 0, 0, 60));
        border = QColor(0, 0, 0, 130);
        break;
    }
    // Down gets neither this outer shadow nor the top highlight below.
    if (state != ButtonState::Down)
        DrawShadow(p, chip, QColor(0, 0, 0, 90), 1, 0, 1);
    p.fillPath(chip, fill);
    p.strokePath(chip, QPen(border, 1));
    if (state != ButtonState::Down) {
        // Crisp one-pixel highlight along the top of the capsule.
        p.save();
        // The one-row clip keeps only the straight top run of the inset outline.
        p.setClipRect(QRectF(rect.left(), rect.top() + 1, rect.width(), 1));
        QPainterPath inner;
        const QRectF in = rect.adjusted(1, 1, -1, -1);
        inner.addRoundedRect(in, kRadius - 1, kRadius - 1);
        p.strokePath(inner, QPen(QColor(255, 255, 255, state == ButtonState::Hover ? 90 : 34), 1));
        p.restore();
    }

    const QFont font = UiFont(12);
    // The content row is icon plus a 5-pixel gap, the caption, then a 2-pixel gap and a
    // 4-pixel-wide chevron.
    const qreal textWidth = QFontMetricsF(font).horizontalAdvance(caption);
    const qreal iconWidth = icon.isEmpty() ? 0 : icon.boundingRect().width() + 5;
    const qreal arrowWidth = arrow ? 2 + 4 : 0;
    const qreal contentWidth = iconWidth + textWidth + arrowWidth;
    const qreal cy = rect.center().y();
    // Centred and snapped. Example for the menu chip: centre 329.5, no icon, a caption 24 wide and
    // arrow 6 give width 30 and x = round(314.5) = 315.
    qreal x = std::round(rect.center().x() - contentWidth / 2);
    QPainterPath glyph;
    if (!icon.isEmpty()) {
        const QRectF box = icon.boundingRect();
        // The icon's bounding box is moved to start at x and centred vertically on a whole-pixel
        // row, whatever origin the path was built at.
        glyph.addPath(icon.translated(x - box.left(), std::round(cy - box.height() / 2) - box.top()));
        x += iconWidth;
    }
    const QPointF shift = PressShift(state);
    const QColor textColour = state == ButtonState::Hover ? kGlyphHover
                              : state == ButtonState::Down ? kGlyphDown
                                                           : QColor(214, 222, 236);
    // This path only casts the shadow; the caption itself is drawn with drawText below, at the
    // same baseline.
    QPainterPath text = TextGlyph(caption, font, x, cy + 0.5);
    // The chevron's centre sits 4 past the caption, so its 4-pixel width starts 2 pixels after the
    // text and fills arrowWidth.
    if (arrow)
        glyph.addPath(ChevronDown(QPointF(x + textWidth + 2 + 2, cy + 1)));
    p.save();
    // One translate shifts shadow, icon, arrow and caption together when pressed.
    p.translate(shift);
    if (state != ButtonState::Down)
        DrawShadow(p, glyph.united(text), QColor(0, 0, 0, state == ButtonState::Hover ? 110 : 150), 1, 0, 1);
    // In Normal the icon and arrow take a lighter label colour while the caption uses the pale
    // blue-grey.
    p.fillPath(glyph, state == ButtonState::Normal ? kLabelColour.lighter(115) : textColour);
    p.setPen(textColour);
    p.setFont(font);
    const QFontMetricsF metrics(font);
    p.drawText(QPointF(x, std::round(cy + 0.5 + (metrics.ascent() - metrics.descent()) / 2)), caption);
    p.restore();
}

// The round transport buttons: previous and next are bare glyphs that light up on hover, play and
// stop sit on a disc of their own.
void PaintTransport(QPainter& p, QPointF centre, const QPainterPath& glyph, bool disc, ButtonState state)
{
    QPainterPath circle;
    if (disc) {
        // A 23-pixel disc inside the 28-pixel-tall button rect.
        const qreal r = 11.5;
        circle.addEllipse(centre, r, r);
        const QRectF box = circle.boundingRect();
        QLinearGradient fill(box.topLeft(), box.bottomLeft());
        QColor ring;
        // Down runs its gradient dark to light, the reverse of the other two states.
        switch (state) {
        case ButtonState::Normal:
            fill.setColorAt(0, QColor(86, 95, 112));
            fill.setColorAt(1, QColor(50, 56, 67));
            ring = QColor(10, 12, 16);
            break;
        case ButtonState::Hover:
            fill.setColorAt(0, QColor(110, 170, 255));
            fill.setColorAt(1, QColor(44, 104, 214));
            ring = QColor(18, 44, 96);
            break;
        case ButtonState::Down:
            fill.setColorAt(0, QColor(34, 80, 170));
            fill.setColorAt(1, QColor(58, 118, 224));
            ring = QColor(10, 26, 60);
            break;
        }
        if (state == ButtonState::Hover)
            DrawShadow(p, circle, WithAlpha(kAccent, 170), 2);
        else
            DrawShadow(p, circle, QColor(0, 0, 0, 120), 1, 0, 1);
        p.fillPath(circle, fill);
        p.strokePath(circle, QPen(ring, 1));
        if (state != ButtonState::Down) {
            QPainterPath inner;
            inner.addEllipse(centre, r - 1, r - 1);
            p.save();
            // The clip is 0.7 × r, about 8 pixels tall, so only the upper arc of the inner ring is
            // lit.
            p.setClipRect(QRectF(centre.x() - r, centre.y() - r, 2 * r, r * 0.7));
            p.strokePath(inner, QPen(QColor(255, 255, 255, state == ButtonState::Hover ? 110 : 50), 1));
            p.restore();
        }
        // Disc glyphs always get the dark shadow and are near-white in Normal, pure white
        // otherwise.
        const QPainterPath moved = glyph.translated(PressShift(state));
        DrawShadow(p, moved, QColor(0, 0, 0, 130), 1, 0, 1);
        p.fillPath(moved, state == ButtonState::Normal ? QColor(226, 234, 247) : QColor(255, 255, 255));
        return;
    }
    // Bare buttons use an 11-radius circle only as the plate shape, so Normal shows the glyph
    // alone.
    circle.addEllipse(centre, 11, 11);
    PaintPlate(p, circle, state);
    PaintGlyph(p, glyph, state);
}

} // namespace

const std::vector<BarButtonPlace>& BarButtonPlaces()
{
    // Built once on first use. Its order is the order AddBarSkins writes files in and PlaceOf
    // searches in; Stop and Play share one rect, and Dong and Jing overlap.
    static const std::vector<BarButtonPlace> places{
        {BarButton::Dong, "dong", QRect(3, 1, 15, 14)},
        {BarButton::Jing, "jing", QRect(4, 1, 14, 14)},
        {BarButton::Hide, "hide", QRect(19, 6, 16, 20)},
        {BarButton::PlayText, "playtext", QRect(38, 3, 60, 24)},
        {BarButton::Pre, "pre", QRect(220, 1, 28, 28)},
        {BarButton::Stop, "stop", QRect(248, 1, 30, 28)},
        {BarButton::Play, "play", QRect(248, 1, 30, 28)},
        {BarButton::Next, "next", QRect(277, 1, 27, 28)},
        {BarButton::Menu, "menu", QRect(311, 3, 38, 24)},
        {BarButton::Exit, "exit", QRect(348, 2, 11, 10)},
    };
    return places;
}

const BarButtonPlace& PlaceOf(BarButton id)
{
    // A linear search; an id not in the table falls back to the first entry.
    for (const BarButtonPlace& place : BarButtonPlaces()) {
        if (place.id == id)
            return place;
    }
    return BarButtonPlaces().front();
}

QPainterPath BarOutline()
{
    // The one outline shape: BarSkin keys everything outside it, and PaintBarContent insets it by
    // one pixel for the body.
    return RoundedRect(QRectF(QPointF(0, 0), QSizeF(kBarSize)), kTopRadius, kBottomRadius);
}

void PaintBarContent(QPainter& p)
{
    const QRectF all(QPointF(0, 0), QSizeF(kBarSize));
    // The whole canvas starts rim-coloured; the body painted over it leaves a one-pixel rim that
    // follows the outline.
    p.fillRect(all, kRim);

    // Body, one pixel inside the outline: the outline's own pixels stay rim-coloured.
    const QPainterPath body = RoundedRect(all.adjusted(1, 1, -1, -1), kTopRadius - 1, kBottomRadius - 1);
    // The gradient runs over the body's rows, y 1 to 30.
    QLinearGradient fill(0, 1, 0, 30);
    fill.setColorAt(0, kBodyTop);
    fill.setColorAt(0.45, kBodyMid);
    fill.setColorAt(1, kBodyBottom);
    p.fillPath(body, fill);

    // Crisp top highlight, fading out at the ends.
    QLinearGradient shine(0, 0, all.width(), 0);
    shine.setColorAt(0, QColor(255, 255, 255, 0));
    shine.setColorAt(0.08, QColor(255, 255, 255, 44));
    shine.setColorAt(0.92, QColor(255, 255, 255, 44));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    // Row 1 only, from x 2 to two pixels short of the right edge.
    p.fillRect(QRectF(2, 1, all.width() - 4, 1), shine);

    // The blue accent along the bottom: the two rows that stay on screen when the bar is tucked
    // away show it as a thin glowing line.
    p.save();
    // The clip keeps the accent and glow off the rim and inside the rounded bottom corners.
    p.setClipPath(body);
    QLinearGradient accent(0, 0, all.width(), 0);
    accent.setColorAt(0, WithAlpha(kAccent, 40));
    accent.setColorAt(0.25, WithAlpha(kAccent, 220));
    accent.setColorAt(0.75, WithAlpha(kAccent, 220));
    accent.setColorAt(1, WithAlpha(kAccent, 40));
    p.fillRect(QRectF(0, 29, all.width(), 1), accent);
    QLinearGradient glow(0, 0, all.width(), 0);
    glow.setColorAt(0, WithAlpha(kAccent, 0));
    glow.setColorAt(0.3, WithAlpha(kAccent, 46));
    glow.setColorAt(0.7, WithAlpha(kAccent, 46));
    glow.setColorAt(1, WithAlpha(kAccent, 0));
    p.fillRect(QRectF(0, 27, all.width(), 2), glow);
    p.restore();

    // The display well behind the position label and the download gauge.
    QPainterPath well;
    well.addRoundedRect(kWell, 4, 4);
    // A faint copy of the well one pixel lower, then the dark well over it, leaves a light lip
    // along the well's bottom edge.
    p.fillPath(well.translated(0, 1), QColor(255, 255, 255, 22));
    p.fillPath(well, QColor(8, 10, 13));
    QPainterPath inner;
    const QRectF innerRect = kWell.adjusted(1, 1, -1, -1);
    inner.addRoundedRect(innerRect, 3, 3);
    QLinearGradient wellFill(innerRect.topLeft(), innerRect.bottomLeft());
    wellFill.setColorAt(0, QColor(14, 17, 22));
    wellFill.setColorAt(1, QColor(24, 28, 35));
    p.fillPath(inner, wellFill);
    p.save();
    p.setClipPath(inner);
    // The inner area's first row is darkened, clipped to its rounded corners.
    p.fillRect(QRectF(innerRect.left(), innerRect.top(), innerRect.width(), 1), QColor(0, 0, 0, 120));
    p.restore();

    // A grip of dots under the pin: the bar is dragged by its skin.
    for (int row = 0; row < 2; ++row) {
        for (int column = 0; column < 3; ++column) {
            // Dots at x 6, 9, 12 and y 20, 23, each a dark pixel with a light one diagonally below
            // and right.
            const int x = 6 + column * 3, y = 20 + row * 3;
            p.fillRect(QRect(x + 1, y + 1, 1, 1), QColor(255, 255, 255, 34));
            p.fillRect(QRect(x, y, 1, 1), QColor(0, 0, 0, 150));
        }
    }

    // Groove between the transport group and the menu.
    QLinearGradient groove(0, 6, 0, 25);
    groove.setColorAt(0, QColor(0, 0, 0, 0));
    groove.setColorAt(0.5, QColor(0, 0, 0, 160));
    groove.setColorAt(1, QColor(0, 0, 0, 0));
    // A dark column at x 307 and a light one at 308, between Next ending at 304 and Menu starting
    // at 311, both fading out toward y 6 and y 25.
    p.fillRect(QRectF(307, 6, 1, 19), groove);
    QLinearGradient grooveLight(0, 6, 0, 25);
    grooveLight.setColorAt(0, QColor(255, 255, 255, 0));
    grooveLight.setColorAt(0.5, QColor(255, 255, 255, 30));
    grooveLight.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRectF(308, 6, 1, 19), grooveLight);
}

void PaintBarButton(QPainter& p, BarButton button, ButtonState state)
{
    // The plate is inset half a pixel from the integer place rect so its one-pixel stroke covers
    // whole pixels.
    const QRect r = PlaceOf(button).rect;
    const QRectF plate = QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath plateShape;
    plateShape.addRoundedRect(plate, 3, 3);
    switch (button) {
    case BarButton::Jing:
        PaintPlate(p, plateShape, state);
        PaintGlyph(p, PinGlyph().translated(r.topLeft()), state);
        break;
    case BarButton::Dong: {
        // The same pin lying on its side: the bar slides away until it is pinned again.
        QTransform turn;
        // The turn is about 7,7, the centre of the pin's 14 × 14 box, so the turned pin stays in
        // that box before it is moved to the button.
        turn.translate(7, 7);
        turn.rotate(90);
        turn.translate(-7, -7);
        PaintPlate(p, plateShape, state);
        PaintGlyph(p, turn.map(PinGlyph()).translated(r.topLeft() + QPointF(0.5, 0)), state);
        break;
    }
    case BarButton::Hide:
        PaintPlate(p, plateShape, state);
        PaintGlyph(p, MonitorGlyph(r.topLeft()), state);
        break;
    case BarButton::PlayText:
        // The place rect 38,3,60,24 inset by half a pixel and one pixel narrower and shorter, as
        // the plates are.
        PaintChip(p, QRectF(38.5, 3.5, 59, 23), TvGlyph(QPointF(0, 0)), QStringLiteral("频道"), false, state);
        break;
    case BarButton::Menu:
        PaintChip(p, QRectF(311.5, 3.5, 36, 23), QPainterPath(), QStringLiteral("菜单"), true, state);
        break;
    case BarButton::Pre:
        // The transport centres sit mid-button: 234.5 for Pre, 263 for Stop and Play, 291 for
        // Next, and y 15, halfway down the rows 1 to 29.
        PaintTransport(p, QPointF(234.5, kCentreY - 0.5), SkipGlyph(QPointF(234.5, kCentreY - 0.5), false), false,
                       state);
        break;
    case BarButton::Stop:
        PaintTransport(p, QPointF(263, kCentreY - 0.5), StopGlyph(QPointF(263, kCentreY - 0.5)), true, state);
        break;
    case BarButton::Play:
        PaintTransport(p, QPointF(263, kCentreY - 0.5), PlayGlyph(QPointF(263.5, kCentreY - 0.5)), true, state);
        break;
    case BarButton::Next:
        PaintTransport(p, QPointF(291, kCentreY - 0.5), SkipGlyph(QPointF(291, kCentreY - 0.5), true), false,
                       state);
        break;
    case BarButton::Exit: {
        // The red square spans 349.5 to 357.5 and 3 to 11, inside the place rect 348 to 359 by 2
        // to 12, around the cross centre.
        const QPointF c(353.5, 7);
        if (state != ButtonState::Normal) {
            QPainterPath back;
            back.addRoundedRect(QRectF(349.5, 3, 8, 8), 2, 2);
            p.fillPath(back, state == ButtonState::Hover ? QColor(226, 72, 80) : QColor(160, 44, 52));
            // The press shift is halved here, so the cross moves half a pixel when Down.
            p.fillPath(CrossGlyph(c + PressShift(state) * 0.5, 2.3, 1.3), Qt::white);
        } else {
            PaintGlyph(p, CrossGlyph(c, 2.5, 1.3), state);
        }
        break;
    }
    }
}

void PaintBarLabel(QPainter& p, const QString& text)
{
    const QFont font = UiFont(12);
    const QFontMetricsF metrics(font);
    p.setFont(font);
    p.setPen(kLabelColour);
    // The baseline sits the rounded ascent below the rect's top, so the text's top lines up with
    // the rect.
    p.drawText(QPointF(kLabelRect.left(), kLabelRect.top() + std::round(metrics.ascent())), text);
}

void PaintBarGauge(QPainter& p, qreal fraction)
{
    p.fillRect(kGaugeRect, Qt::black);
    // The fill is width × fraction, rounded: 0.33 of a 50-pixel gauge fills round(16.5) = 17
    // pixels; the fraction is used as given, not clamped.
    p.fillRect(QRectF(kGaugeRect.left(), kGaugeRect.top(), std::round(kGaugeRect.width() * fraction),
                      kGaugeRect.height()),
               kGaugeColour);
}

namespace {

QImage BarSkin()
{
    // Painted onto a fresh canvas, then everything outside BarOutline is handed to KeyOutside with
    // the fuchsia key.
    QImage content = NewCanvas(kBarSize);
    QPainter p;
    BeginPainter(p, content);
    PaintBarContent(p);
    p.end();
    return KeyOutside(content, BarOutline(), kFuchsia);
}

QImage ButtonPicture(const QImage& bar, BarButton button, ButtonState state)
{
    // The copy of the keyed bar is converted for painting, so each button picture holds the bar's
    // background and the key colour around its outline.
    QImage canvas = bar.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p;
    BeginPainter(p, canvas);
    PaintBarButton(p, button, state);
    p.end();
    // Outside the bar's outline the button is transparent: the key colour of a button is olive.
    return ReplaceColour(Opaque(CopyUnits(canvas, PlaceOf(button).rect)), kFuchsia, kOlive);
}

// Horizontal shading of the menu's side bar, shared by its background and its picture.
QLinearGradient SideShade()
{
    // One gradient across the 25 columns is shared, so the tile and the picture match column for
    // column.
    QLinearGradient shade(0, 0, 25, 0);
    shade.setColorAt(0, QColor(52, 58, 70));
    shade.setColorAt(1, QColor(36, 40, 49));
    return shade;
}

void PaintSideEdge(QPainter& p, int height)
{
    // Column 24 is a dark edge and column 0 a faint light one, at any height.
    p.fillRect(QRect(24, 0, 1, height), QColor(20, 23, 29));
    p.fillRect(QRect(0, 0, 1, height), QColor(255, 255, 255, 18));
}

QImage MenuSideBackground()
{
    // A 16-row tile of the plain side bar, with the same shading and edges as the picture.
    QImage image = NewCanvas(25, 16);
    QPainter p;
    BeginPainter(p, image);
    p.fillRect(image.rect(), SideShade());
    PaintSideEdge(p, 16);
    p.end();
    return Opaque(image);
}

// The side bar's foot: the background darkens into a blue glow under the vertical product name.
QImage MenuSidePicture()
{
    // The glow covers columns 0 to 23; column 24 is left to the dark edge drawn last.
    const int h = 200;
    QImage image = NewCanvas(25, h);
    QPainter p;
    BeginPainter(p, image);
    p.fillRect(image.rect(), SideShade());
    QLinearGradient glow(0, 0, 0, h);
    glow.setColorAt(0, QColor(44, 100, 210, 0));
    glow.setColorAt(0.35, QColor(44, 100, 210, 40));
    glow.setColorAt(1, QColor(52, 118, 235, 235));
    p.fillRect(QRect(0, 0, 24, h), glow);
    // The bloom is centred 10 pixels above the bottom with radius 40, and only the bottom 60 rows
    // are filled with it.
    QRadialGradient bloom(QPointF(12.5, h - 10), 40);
    bloom.setColorAt(0, QColor(140, 190, 255, 110));
    bloom.setColorAt(1, QColor(140, 190, 255, 0));
    p.fillRect(QRect(0, h - 60, 24, 60), bloom);
    PaintSideEdge(p, h);

    // Product name read upwards, as side bars of menus do.
    QFont font = UiFont(13, true);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.5);
    const QString name = QStringLiteral("Kestova桌面");
    const QFontMetricsF metrics(font);
    p.save();
    // After the translate and the -90 turn, local x runs upward from 10 pixels above the bottom
    // and local y becomes the image column. The baseline formula then centres the glyphs on column
    // 12.5, the middle of the 25-pixel bar.
    p.translate(0, h - 10);
    p.rotate(-90);
    QPainterPath text;
    const qreal baseline = std::round(12.5 + (metrics.ascent() - metrics.descent()) / 2);
    text.addText(0, baseline, font, name);
    DrawShadow(p, text, QColor(0, 20, 60, 200), 1, 0, 1);
    p.fillPath(text, QColor(255, 255, 255));
    p.restore();
    p.end();
    return Opaque(image);
}

} // namespace

void AddBarSkins(SkinSet& set)
{
    // The bar is painted once and reused as the background of every button picture.
    const QImage bar = BarSkin();
    set.push_back({QStringLiteral("Bar/bar.png"), bar});
    // Ten places times these three states give 30 button files, written in table order between the
    // bar and the two side images.
    const std::pair<ButtonState, const char*> states[] = {
        {ButtonState::Normal, "normal"}, {ButtonState::Hover, "hover"}, {ButtonState::Down, "down"}};
    for (const BarButtonPlace& place : BarButtonPlaces()) {
        for (const auto& [state, suffix] : states) {
            set.push_back({QStringLiteral("Bar/%1_%2.png").arg(QLatin1String(place.name), QLatin1String(suffix)),
                           ButtonPicture(bar, place.id, state)});
        }
    }
    set.push_back({QStringLiteral("Bar/menu_side.png"), MenuSidePicture()});
    set.push_back({QStringLiteral("Bar/menu_side_bg.png"), MenuSideBackground()});
}

} // namespace palvina::skins
