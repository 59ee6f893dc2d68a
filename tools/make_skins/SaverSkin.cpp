/*
 * Paints the screen saver's about window once at its 318 × 138 design size and cuts most skin
 * pictures out of it with CopyUnits, so the slices share one set of colours and rims. The tiling
 * title, side and bottom slices come from plain stretches of the strips, the right end of the
 * title strip is cut whole, and the close button's three states are painted over a piece of that
 * right end. The main panel is painted on its own.
 */
#include "SaverSkin.h"

#include <QLinearGradient>
#include <QPainter>

namespace palvina::skins {

namespace {

// The window is painted whole at its design size and cut into its parts.
constexpr int kWidth = 318, kHeight = 138;
constexpr int kTitle = 28, kEdge = 4;
// Width of the title strip's right end, which holds the close button and is saved whole as
// title_right.
constexpr int kTitleRight = 63;

const QColor kRim(22, 58, 112);

void PaintTitle(QPainter& p)
{
    QLinearGradient title(0, 0, 0, kTitle);
    title.setColorAt(0, QColor(66, 128, 212));
    title.setColorAt(1, QColor(36, 90, 170));
    p.fillRect(QRect(0, 0, kWidth, kTitle), title);
    p.fillRect(QRect(0, 0, kWidth, 1), kRim);
    // The top row is the dark rim and the next a faint white highlight; the bottom row and the
    // right column close the strip in darker blue.
    p.fillRect(QRect(0, 1, kWidth, 1), QColor(255, 255, 255, 80));
    p.fillRect(QRect(0, kTitle - 1, kWidth, 1), QColor(28, 72, 140));
    p.fillRect(QRect(kWidth - 1, 0, 1, kTitle), kRim);
}

// The blue edges: a dark rim outside, a light line against the main panel.
void PaintEdges(QPainter& p)
{
    const QRect left(0, kTitle, kEdge, kHeight - kTitle);
    const QRect right(kWidth - kEdge, kTitle, kEdge, kHeight - kTitle);
    const QRect bottom(0, kHeight - kEdge, kWidth, kEdge);
    for (const QRect& r : {left, right, bottom})
        p.fillRect(r, QColor(50, 108, 190));
    p.fillRect(QRect(0, kTitle, 1, kHeight - kTitle), kRim);
    p.fillRect(QRect(kWidth - 1, kTitle, 1, kHeight - kTitle), kRim);
    p.fillRect(QRect(0, kHeight - 1, kWidth, 1), kRim);
    // The light inner lines lie on each edge's innermost column or row (x = 3, x = 314, y = 134)
    // and meet at the corners, framing the panel: the side lines are 107 rows tall, from y = 28 to
    // 134.
    p.fillRect(QRect(kEdge - 1, kTitle, 1, kHeight - kTitle - kEdge + 1), QColor(130, 170, 226));
    p.fillRect(QRect(kWidth - kEdge, kTitle, 1, kHeight - kTitle - kEdge + 1), QColor(130, 170, 226));
    p.fillRect(QRect(kEdge - 1, kHeight - kEdge, kWidth - 2 * kEdge + 2, 1), QColor(130, 170, 226));
}

QImage Window()
{
    // The white fill stands for the inner area; only the strips around it are cut out and saved.
    QImage image = NewCanvas(kWidth, kHeight, Qt::white);
    QPainter p;
    BeginPainter(p, image);
    PaintTitle(p);
    PaintEdges(p);
    p.end();
    return Opaque(image);
}

// The main panel: a quiet light gradient, free of lines, since it is stretched both ways.
QImage MainPanel()
{
    QImage image = NewCanvas(64, 64);
    QPainter p;
    BeginPainter(p, image);
    QLinearGradient fill(0, 0, 24, 64);
    fill.setColorAt(0, QColor(250, 252, 255));
    fill.setColorAt(1, QColor(222, 232, 244));
    p.fillRect(image.rect(), fill);
    p.end();
    return Opaque(image);
}

QImage ExitButton(const QImage& titleRight, ButtonState state)
{
    // The backdrop is the 16 × 16 piece of the title's right end at (40, 7), so each state matches
    // the strip it sits on; it is converted back to premultiplied so it can be painted on.
    QImage canvas = CopyUnits(titleRight, QRect(40, 7, 16, 16)).convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QPainter p;
    BeginPainter(p, canvas);
    QPointF centre(8, 8);
    if (state != ButtonState::Normal) {
        QPainterPath plate;
        plate.addRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
        QLinearGradient fill(0, 0, 0, 16);
        if (state == ButtonState::Hover) {
            fill.setColorAt(0, QColor(240, 96, 96));
            fill.setColorAt(1, QColor(206, 54, 58));
        } else {
            fill.setColorAt(0, QColor(146, 34, 40));
            fill.setColorAt(1, QColor(184, 48, 54));
            // The pressed plate darkens toward the top and moves the cross down one unit.
            centre += QPointF(0, 1);
        }
        p.fillPath(plate, fill);
        p.strokePath(plate, QPen(QColor(110, 24, 30), 1));
    }
    QPainterPath lines;
    lines.moveTo(centre + QPointF(-3.2, -3.2));
    lines.lineTo(centre + QPointF(3.2, 3.2));
    lines.moveTo(centre + QPointF(3.2, -3.2));
    lines.lineTo(centre + QPointF(-3.2, 3.2));
    QPainterPathStroker stroker;
    stroker.setWidth(1.6);
    stroker.setCapStyle(Qt::RoundCap);
    const QPainterPath cross = stroker.createStroke(lines);
    DrawShadow(p, cross, QColor(0, 20, 60, 140), 1, 0, 1);
    p.fillPath(cross, state == ButtonState::Normal ? QColor(236, 243, 252) : Qt::white);
    p.end();
    return Opaque(canvas);
}

} // namespace

void AddSaverSkins(SkinSet& set)
{
    const QImage window = Window();
    // Cut before the exit buttons because they paint over pieces of it; it starts 255 units in, so
    // its last column is the strip's rim.
    const QImage titleRight = CopyUnits(window, QRect(kWidth - kTitleRight, 0, kTitleRight, kTitle));
    // The tiling slices come from middle stretches free of corners: x = 100 on the title and
    // bottom strips, y = 60 on the sides.
    set.push_back({QStringLiteral("Saver/title.png"), CopyUnits(window, QRect(100, 0, 64, kTitle))});
    set.push_back({QStringLiteral("Saver/title_right.png"), titleRight});
    set.push_back({QStringLiteral("Saver/left.png"), CopyUnits(window, QRect(0, 60, kEdge, 16))});
    set.push_back({QStringLiteral("Saver/right.png"), CopyUnits(window, QRect(kWidth - kEdge, 60, kEdge, 16))});
    set.push_back({QStringLiteral("Saver/bottom.png"), CopyUnits(window, QRect(100, kHeight - kEdge, 16, kEdge))});
    set.push_back({QStringLiteral("Saver/main.png"), MainPanel()});
    // "idle" is the resting picture, "up" the one under the pointer, "down" the pressed one.
    set.push_back({QStringLiteral("Saver/exit_idle.png"), ExitButton(titleRight, ButtonState::Normal)});
    set.push_back({QStringLiteral("Saver/exit_up.png"), ExitButton(titleRight, ButtonState::Hover)});
    set.push_back({QStringLiteral("Saver/exit_down.png"), ExitButton(titleRight, ButtonState::Down)});
}

} // namespace palvina::skins
