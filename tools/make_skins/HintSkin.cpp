/*
 * Builds the four Hint pictures: three frames of the bar over a wallpaper strip, first tucked
 * above the screen's edge, then dropped, then with its channel button hovered, each with a mouse
 * pointer, and a tray strip showing the player's icon picked out. The bar is drawn by BarSkin's
 * painters under a scale and horizontal offset; InPicture repeats that same transform to place
 * pointers on bar features, so the two must stay in step. PaintPointer is also used outside this
 * file.
 */
#include "HintSkin.h"

#include "BarSkin.h"
#include "IconSkin.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>

namespace palvina::skins {

namespace {

constexpr QSize kHintSize{300, 28};
// HintBar and InPicture both derive the bar's offset from this scale.
constexpr qreal kScale = 296.0 / 361.0;   // the bar as wide as the picture allows
const QString kSampleTitle = QStringLiteral("画报-电影天地3/20");

// A piece of a calm wallpaper: the top edge of the screen.
void PaintWallpaper(QPainter& p, QSize size)
{
    QLinearGradient sky(0, 0, size.width(), size.height());
    sky.setColorAt(0, QColor(104, 160, 222));
    sky.setColorAt(1, QColor(150, 200, 238));
    p.fillRect(QRect(QPoint(0, 0), size), sky);
    QRadialGradient light(QPointF(size.width() * 0.8, 0), size.width() * 0.4);
    light.setColorAt(0, QColor(255, 255, 255, 70));
    light.setColorAt(1, QColor(255, 255, 255, 0));
    p.fillRect(QRect(QPoint(0, 0), size), light);
}

struct BarFrame {
    qreal top;                 // the bar's top, in bar pixels (0 dropped, -29 tucked away)
    BarButton hovered;
    // Needed because hovered always holds a button; only this flag decides whether one is drawn
    // hovered.
    bool anyHovered;
    QPointF pointer;           // in picture pixels
};

QImage HintBar(const BarFrame& frame)
{
    QImage image = NewCanvas(kHintSize);
    QPainter p;
    BeginPainter(p, image);
    PaintWallpaper(p, kHintSize);

    p.save();
    // Scaling comes before the top offset, so frame.top is in bar pixels: -29 lifts the bar about
    // 23.8 picture pixels (29 × 296/361).
    p.translate((kHintSize.width() - kBarSize.width() * kScale) / 2, 0);
    p.scale(kScale, kScale);
    p.translate(0, frame.top);
    // The shadow is drawn before the clip is set, so it can fall outside the bar's outline.
    DrawShadow(p, BarOutline(), QColor(0, 20, 50, 110), 2, 0, 1);
    p.setClipPath(BarOutline());
    PaintBarContent(p);
    for (BarButton button : {BarButton::Jing, BarButton::Hide, BarButton::PlayText, BarButton::Pre,
                             BarButton::Stop, BarButton::Next, BarButton::Menu, BarButton::Exit}) {
        const bool hovered = frame.anyHovered && frame.hovered == button;
        PaintBarButton(p, button, hovered ? ButtonState::Hover : ButtonState::Normal);
    }
    PaintBarLabel(p, kSampleTitle);
    p.restore();

    // Painted after restore, so the pointer sits in unscaled picture pixels.
    PaintPointer(p, frame.pointer);
    p.end();
    return Opaque(image);
}

// Where a bar point lands in the picture.
QPointF InPicture(QPointF barPoint)
{
    // Repeats HintBar's transform but ignores frame.top, so it holds only for frames where the bar
    // has dropped (top 0).
    return QPointF((kHintSize.width() - kBarSize.width() * kScale) / 2 + barPoint.x() * kScale,
                   barPoint.y() * kScale);
}

QPainterPath WifiGlyph(QPointF c)
{
    QPainterPath path;
    // Radii 3.2, 6.4 and 9.6; each arc spans 45 to 135 degrees, the upper quarter, and is stroked
    // on its own.
    for (int i = 1; i <= 3; ++i) {
        const qreal r = i * 3.2;
        QPainterPath arc;
        arc.arcMoveTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 45);
        arc.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 45, 90);
        QPainterPathStroker stroker;
        stroker.setWidth(1.5);
        stroker.setCapStyle(Qt::RoundCap);
        path.addPath(stroker.createStroke(arc));
    }
    path.addEllipse(c + QPointF(0, -0.5), 1.3, 1.3);
    // Simplifying merges the overlapping strokes and the dot into one outline, so filling leaves
    // no holes where they overlap.
    return path.simplified();
}

QPainterPath SpeakerGlyph(QPointF o)
{
    QPainterPath body;
    body.moveTo(o + QPointF(0, -2));
    body.lineTo(o + QPointF(3, -2));
    body.lineTo(o + QPointF(6.5, -5.5));
    body.lineTo(o + QPointF(6.5, 5.5));
    body.lineTo(o + QPointF(3, 2));
    body.lineTo(o + QPointF(0, 2));
    body.closeSubpath();
    QPainterPath waves;
    // Both waves are centred on the cone's mouth (x + 6.5) and span -40 to +40 degrees, to its
    // right.
    for (qreal r : {3.5, 6.5}) {
        const QRectF box(o.x() + 6.5 - r, o.y() - r, 2 * r, 2 * r);
        waves.arcMoveTo(box, -40);
        waves.arcTo(box, -40, 80);
    }
    QPainterPathStroker stroker;
    stroker.setWidth(1.3);
    stroker.setCapStyle(Qt::RoundCap);
    return body.united(stroker.createStroke(waves));
}

QImage HintTray()
{
    QImage image = NewCanvas(120, 26);
    QPainter p;
    BeginPainter(p, image);
    QLinearGradient panel(0, 0, 0, 26);
    panel.setColorAt(0, QColor(52, 57, 66));
    panel.setColorAt(1, QColor(30, 33, 39));
    p.fillRect(image.rect(), panel);
    p.fillRect(QRect(0, 0, 120, 1), QColor(86, 94, 108));

    // The player's icon, picked out by a hover plate and a blue ring.
    QPainterPath plate;
    plate.addRoundedRect(QRectF(3.5, 2.5, 22, 21), 4, 4);
    p.fillPath(plate, QColor(74, 140, 255, 70));
    p.strokePath(plate, QPen(QColor(120, 176, 255), 1));
    p.save();
    p.translate(5, 4);
    PaintAppIcon(p, 18);
    p.restore();

    const QColor glyph(214, 222, 236);
    p.fillPath(WifiGlyph(QPointF(39, 17)), glyph);
    p.fillPath(SpeakerGlyph(QPointF(51, 13)), glyph);

    QFont font = UiFont(12);
    p.setFont(font);
    p.setPen(QColor(232, 237, 245));
    const QFontMetricsF metrics(font);
    const QString clock = QStringLiteral("12:30");
    // Right-aligned to end at x 114, with the baseline at round(13 + (ascent - descent) / 2); with
    // ascent 11 and descent 3 that is 17, centring the digits on row 13.
    p.drawText(QPointF(114 - metrics.horizontalAdvance(clock), std::round(13 + (metrics.ascent() - metrics.descent()) / 2)),
               clock);
    p.end();
    return Opaque(image);
}

} // namespace

void PaintPointer(QPainter& p, QPointF tip)
{
    // Built with its tip at the origin and then moved, so the tip lands exactly on the given
    // point.
    QPainterPath arrow;
    arrow.moveTo(0, 0);
    arrow.lineTo(0, 13);
    arrow.lineTo(3.2, 10);
    arrow.lineTo(5.6, 15);
    arrow.lineTo(7.6, 14.1);
    arrow.lineTo(5.3, 9.2);
    arrow.lineTo(9.4, 9.2);
    arrow.closeSubpath();
    arrow.translate(tip);
    DrawShadow(p, arrow, QColor(0, 0, 0, 110), 1, 1, 1);
    p.fillPath(arrow, Qt::white);
    p.strokePath(arrow, QPen(Qt::black, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
}

void AddHintSkins(SkinSet& set)
{
    const QRectF chip = PlaceOf(BarButton::PlayText).rect;
    const BarFrame frames[] = {
        // Tucked away: two pixels of the bar at the screen's edge, the pointer on its way up.
        {2 - 31, BarButton::PlayText, false, QPointF(150, 13)},
        // The pointer reached the top edge: the bar has dropped into view.
        {0, BarButton::PlayText, false, InPicture(QPointF(160, 12))},
        // On the channel button, ready to choose what plays.
        {0, BarButton::PlayText, true, InPicture(chip.center() + QPointF(4, -2))},
    };
    // Three bar pictures, hint_bar1 to hint_bar3, followed by the tray, four pictures in all.
    for (int i = 0; i < 3; ++i)
        set.push_back({QStringLiteral("Hint/hint_bar%1.png").arg(i + 1), HintBar(frames[i])});
    set.push_back({QStringLiteral("Hint/hint_tray.png"), HintTray()});
}

} // namespace palvina::skins
