/*
 * Builds the Frame pictures by painting one small 96×208 window and cutting it into twelve border
 * pieces, so neighbouring pieces share pixels and meet without seams. The layout constants drive
 * the painting helpers and the cut rectangles alike. FrameWindow must run before the close
 * buttons, because each close button starts from a copy of that window's band. The generic dialog
 * button is drawn on its own canvas in the same three states as the close button.
 */
#include "FrameSkin.h"

#include <QLinearGradient>
#include <QPainter>

namespace palvina::skins {

namespace {

// The frame is painted once as a small whole window and cut into its parts, so the parts meet
// without seams. Layout of that window (x: 16 | 64 | 16, y: 97 | 17 | 32 | 25 | 37).
constexpr int kEdge = 16;
constexpr int kMiddle = 64;
// 96 pixels wide: two 16-pixel edges around the 64-pixel middle that the window stretches.
constexpr int kWidth = kEdge + kMiddle + kEdge;
constexpr int kBand = 97;
constexpr int kStripTop = 17, kStripMiddle = 32, kStripBottom = 25;
constexpr int kBottom = 37;
// 208 pixels tall; the client opening covers rows 97 to 170, and the bottom band starts at row
// 171.
constexpr int kHeight = kBand + kStripTop + kStripMiddle + kStripBottom + kBottom;
constexpr int kClientTop = kBand, kClientBottom = kBand + kStripTop + kStripMiddle + kStripBottom;
constexpr qreal kCornerRadius = 7;

// Both rim colours fill the whole window first; the inset clip in FrameWindow leaves only a
// one-pixel ring of them, blue around the band and grey-blue below it.
const QColor kBandRim(24, 62, 118);
const QColor kChromeRim(104, 134, 174);
// Drawn as a one-pixel line that hugs the client opening on its left, right and bottom sides.
const QColor kClientBorder(166, 186, 211);
const QColor kStrip(226, 234, 244);

void PaintBand(QPainter& p)
{
    // The title covers rows 1 to 33; row 0 keeps the rim colour.
    QLinearGradient title(0, 1, 0, 34);
    title.setColorAt(0, QColor(62, 124, 208));
    title.setColorAt(1, QColor(38, 92, 174));
    p.fillRect(QRect(0, 1, kWidth, 33), title);
    // The header below the title: a lighter blue that brightens downwards.
    QLinearGradient header(0, 34, 0, kBand - 1);
    header.setColorAt(0, QColor(52, 114, 198));
    header.setColorAt(0.55, QColor(72, 136, 216));
    header.setColorAt(1, QColor(98, 158, 228));
    // kBand - 35 = 62 rows (34 to 95), which leaves row 96 for the band's foot line.
    p.fillRect(QRect(0, 34, kWidth, kBand - 35), header);
    // Crisp lines: the highlight under the rim, the seam between title and header, the band's foot.
    p.fillRect(QRect(0, 1, kWidth, 1), QColor(255, 255, 255, 70));
    p.fillRect(QRect(0, 33, kWidth, 1), QColor(24, 66, 130, 150));
    p.fillRect(QRect(0, 34, kWidth, 1), QColor(255, 255, 255, 40));
    p.fillRect(QRect(0, kBand - 2, kWidth, 1), QColor(255, 255, 255, 50));
    p.fillRect(QRect(0, kBand - 1, kWidth, 1), QColor(40, 92, 164));
}

// A side strip between the bands: vertical shading only, so the middle part stretches cleanly.
void PaintStrip(QPainter& p, int left, bool mirrored)
{
    // column(i) counts inward from the outer edge: for the left strip column(15) is x 15, for the
    // right strip (left 80) it is x 80, so the border always touches the client opening at x
    // 16..79 and the highlight sits near the rim.
    auto column = [&](int i) { return mirrored ? left + kEdge - 1 - i : left + i; };
    QLinearGradient shade(column(1), 0, column(14), 0);
    shade.setColorAt(0, QColor(238, 243, 250));
    shade.setColorAt(1, QColor(214, 225, 239));
    p.fillRect(QRect(left, kClientTop, kEdge, kClientBottom - kClientTop), shade);
    p.fillRect(QRect(column(1), kClientTop, 1, kClientBottom - kClientTop), QColor(255, 255, 255, 170));
    p.fillRect(QRect(column(15), kClientTop, 1, kClientBottom - kClientTop), kClientBorder);
}

void PaintBottom(QPainter& p)
{
    QLinearGradient shade(0, kClientBottom, 0, kHeight);
    shade.setColorAt(0, QColor(236, 242, 249));
    shade.setColorAt(1, QColor(209, 221, 236));
    p.fillRect(QRect(0, kClientBottom, kWidth, kBottom), shade);
    // Row 171 from x 15 to 80 closes the client border under the opening and meets both strips'
    // border columns.
    p.fillRect(QRect(kEdge - 1, kClientBottom, kMiddle + 2, 1), kClientBorder);
    p.fillRect(QRect(0, kClientBottom + 1, kWidth, 1), QColor(255, 255, 255, 150));
    p.fillRect(QRect(kEdge - 1, kClientBottom + 1, kMiddle + 2, 1), QColor(255, 255, 255, 200));
}

QImage FrameWindow()
{
    QImage content = NewCanvas(kWidth, kHeight);
    QPainter p;
    BeginPainter(p, content);
    // Painting the rims over the full rect, then clipping to the outline inset by one pixel,
    // leaves a ring that follows the rounded corners.
    p.fillRect(QRect(0, 0, kWidth, kBand), kBandRim);
    p.fillRect(QRect(0, kBand, kWidth, kHeight - kBand), kChromeRim);
    const QRectF all(0, 0, kWidth, kHeight);
    p.setClipPath(RoundedRect(all.adjusted(1, 1, -1, -1), kCornerRadius - 1, kCornerRadius - 1));
    PaintBand(p);
    PaintStrip(p, 0, false);
    PaintStrip(p, kWidth - kEdge, true);
    PaintBottom(p);
    // A soft shadow from the band onto the top of the side strips (inside their top parts).
    QLinearGradient shadow(0, kBand, 0, kBand + 6);
    shadow.setColorAt(0, QColor(20, 50, 100, 60));
    shadow.setColorAt(1, QColor(20, 50, 100, 0));
    // Rows 97 to 102 fall inside the 17-row top parts of the strips, so the stretched middle
    // pieces carry no shadow; the x ranges stop short of the client opening.
    p.fillRect(QRect(1, kBand, kEdge - 2, 6), shadow);
    p.fillRect(QRect(kWidth - kEdge + 1, kBand, kEdge - 2, 6), shadow);
    p.setClipping(false);
    // Filled last and unclipped, so nothing painted earlier shows through the opening.
    p.fillRect(QRect(kEdge, kClientTop, kMiddle, kClientBottom - kClientTop), Qt::white);
    p.end();
    // The outline passed here is the full, uninset rounded rectangle, one pixel larger than the
    // painting clip.
    return KeyOutside(content, RoundedRect(all, kCornerRadius, kCornerRadius), kFuchsia);
}

// Returns the stroked outline of both diagonals with round caps, so callers can fill and shadow
// the cross as one shape; half 3.5 spans 7 pixels.
QPainterPath Cross(QPointF c, qreal half, qreal width)
{
    QPainterPath lines;
    lines.moveTo(c + QPointF(-half, -half));
    lines.lineTo(c + QPointF(half, half));
    lines.moveTo(c + QPointF(half, -half));
    lines.lineTo(c + QPointF(-half, half));
    QPainterPathStroker stroker;
    stroker.setWidth(width);
    stroker.setCapStyle(Qt::RoundCap);
    return stroker.createStroke(lines);
}

// The close button on the band's own pixels at its place (7 from the top, 14 from the right).
QImage CloseButton(const QImage& window, ButtonState state)
{
    // x = 96 - 14 - 27 = 55, so the button covers x 55..81 and rows 7..23, inside the title rows
    // 1..33; in the Normal state it is just the band with a cross on it.
    const QRect place(kWidth - 14 - 27, 7, 27, 17);
    QImage canvas = CopyUnits(window, place).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p;
    BeginPainter(p, canvas);
    // Half-pixel offsets put the one-pixel strokes on pixel centres, so the borders stay crisp.
    const QRectF box(0.5, 0.5, 26, 16);
    QPainterPath plate;
    plate.addRoundedRect(box, 3, 3);
    QPointF centre(13.5, 8.5);
    if (state == ButtonState::Hover) {
        QLinearGradient fill(box.topLeft(), box.bottomLeft());
        fill.setColorAt(0, QColor(240, 96, 96));
        fill.setColorAt(1, QColor(208, 56, 60));
        p.fillPath(plate, fill);
        p.strokePath(plate, QPen(QColor(140, 30, 36), 1));
        p.save();
        // Clipping to row 1 keeps only the top edge of the inner highlight.
        p.setClipRect(QRectF(0, 1, 27, 1));
        QPainterPath inner;
        inner.addRoundedRect(box.adjusted(1, 1, -1, -1), 2, 2);
        p.strokePath(inner, QPen(QColor(255, 255, 255, 90), 1));
        p.restore();
    } else if (state == ButtonState::Down) {
        QLinearGradient fill(box.topLeft(), box.bottomLeft());
        fill.setColorAt(0, QColor(150, 36, 42));
        fill.setColorAt(1, QColor(186, 50, 56));
        p.fillPath(plate, fill);
        p.strokePath(plate, QPen(QColor(100, 20, 26), 1));
        // The pressed cross drops one pixel.
        centre += QPointF(0, 1);
    }
    const QPainterPath cross = Cross(centre, 3.5, 1.6);
    // The shadow is darker on the bare band than on the red plates.
    DrawShadow(p, cross, QColor(0, 20, 60, state == ButtonState::Normal ? 150 : 90), 1, 0, 1);
    p.fillPath(cross, state == ButtonState::Normal ? QColor(236, 243, 252) : QColor(255, 255, 255));
    p.end();
    return Opaque(canvas);
}

// The generic dialog button (caption drawn by the widget), corners olive on the dialog colour.
QImage DialogButton(ButtonState state)
{
    QImage canvas = NewCanvas(65, 25);
    QPainter p;
    BeginPainter(p, canvas);
    const QRectF box(0.5, 0.5, 64, 24);
    QPainterPath shape;
    shape.addRoundedRect(box, 4, 4);
    QLinearGradient fill(box.topLeft(), box.bottomLeft());
    QColor border;
    switch (state) {
    case ButtonState::Normal:
        fill.setColorAt(0, QColor(255, 255, 255));
        fill.setColorAt(1, QColor(226, 233, 243));
        border = QColor(150, 168, 194);
        break;
    case ButtonState::Hover:
        fill.setColorAt(0, QColor(246, 251, 255));
        fill.setColorAt(1, QColor(206, 227, 252));
        border = QColor(72, 138, 222);
        break;
    case ButtonState::Down:
        fill.setColorAt(0, QColor(196, 216, 242));
        fill.setColorAt(1, QColor(222, 234, 248));
        border = QColor(52, 112, 190);
        break;
    }
    p.fillPath(shape, fill);
    if (state != ButtonState::Down) {
        QPainterPath inner;
        inner.addRoundedRect(box.adjusted(1, 1, -1, -1), 3, 3);
        p.strokePath(inner, QPen(QColor(255, 255, 255, 200), 1));
    } else {
        p.save();
        // Clipping to rows 1 and 2 keeps only the top of the dark inner line, which reads as an
        // inset shade.
        p.setClipRect(QRectF(1, 1, 63, 2));
        QPainterPath inner;
        inner.addRoundedRect(box.adjusted(1, 1, -1, -1), 3, 3);
        p.strokePath(inner, QPen(QColor(30, 70, 130, 60), 1));
        p.restore();
    }
    p.strokePath(shape, QPen(border, 1));
    p.end();
    return KeyByAlpha(canvas, kDialogBackground, kOlive);
}

} // namespace

void AddFrameSkins(SkinSet& set)
{
    // Every border piece and every close button comes from this one window.
    const QImage window = FrameWindow();
    const int right = kWidth - kEdge;
    const int bottom = kHeight - kBottom;
    const int stripTop = kBand, stripMiddle = kBand + kStripTop, stripBottom = stripMiddle + kStripMiddle;
    // The twelve rectangles tile the window exactly: columns 0/16/80 and rows 0/97/114/146/171,
    // with the bottom band at rows 171 to 207.
    const std::pair<const char*, QRect> parts[] = {
        {"top_left", QRect(0, 0, kEdge, kBand)},
        {"top", QRect(kEdge, 0, kMiddle, kBand)},
        {"top_right", QRect(right, 0, kEdge, kBand)},
        {"bottom_left", QRect(0, bottom, kEdge, kBottom)},
        {"bottom", QRect(kEdge, bottom, kMiddle, kBottom)},
        {"bottom_right", QRect(right, bottom, kEdge, kBottom)},
        {"left_top", QRect(0, stripTop, kEdge, kStripTop)},
        {"left", QRect(0, stripMiddle, kEdge, kStripMiddle)},
        {"left_bottom", QRect(0, stripBottom, kEdge, kStripBottom)},
        {"right_top", QRect(right, stripTop, kEdge, kStripTop)},
        {"right", QRect(right, stripMiddle, kEdge, kStripMiddle)},
        {"right_bottom", QRect(right, stripBottom, kEdge, kStripBottom)},
    };
    for (const auto& [name, rect] : parts)
        set.push_back({QStringLiteral("Frame/%1.png").arg(QLatin1String(name)), CopyUnits(window, rect)});

    const std::pair<ButtonState, const char*> states[] = {
        {ButtonState::Normal, "normal"}, {ButtonState::Hover, "hover"}, {ButtonState::Down, "down"}};
    // Each state adds one close button and one dialog button, six pictures in all, named for
    // example close_hover and button_hover.
    for (const auto& [state, suffix] : states) {
        set.push_back({QStringLiteral("Frame/close_%1.png").arg(QLatin1String(suffix)), CloseButton(window, state)});
        set.push_back({QStringLiteral("Frame/button_%1.png").arg(QLatin1String(suffix)), DialogButton(state)});
    }
}

} // namespace palvina::skins
