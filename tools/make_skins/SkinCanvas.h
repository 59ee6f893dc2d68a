// Drawing helpers shared by the skin painters: key colours, hard-edged window outlines, olive
// button backgrounds, soft shadows and the user-interface font.
#pragma once

#include <QColor>
#include <QFont>
#include <QImage>
#include <QPainterPath>
#include <QRect>
#include <QString>

#include <vector>

class QPainter;

namespace palvina::skins {

// See-through colour of a window skin and transparent colour of a button picture.
inline constexpr QRgb kFuchsia = 0xFFFF00FF;
inline constexpr QRgb kOlive = 0xFF808000;

enum class ButtonState { Normal, Hover, Down };

// One picture of the set, by its path below Images/Skin/.
struct SkinFile {
    QString path;
    QImage image;
};
using SkinSet = std::vector<SkinFile>;

const QImage& FindSkin(const SkinSet& set, const QString& path);

// The scale the set is painted at: 1 for the pictures of ordinary screens, 2 for their "@2x"
// twins. Every canvas has that many pixels per unit (its device pixel ratio), so the painters
// draw in the units of the 1x pictures at any scale.
qreal RenderScale();

// Sets the render scale while it lives.
class ScopedRenderScale {
public:
    explicit ScopedRenderScale(qreal scale);
    ~ScopedRenderScale();
    ScopedRenderScale(const ScopedRenderScale&) = delete;
    ScopedRenderScale& operator=(const ScopedRenderScale&) = delete;

private:
    qreal previous_;
};

// A transparent ARGB32 premultiplied canvas (or filled with `fill`) of `width` x `height`
// units: RenderScale() times as many pixels.
QImage NewCanvas(int width, int height, QColor fill = Qt::transparent);
QImage NewCanvas(QSize size, QColor fill = Qt::transparent);

// The part of `image` under `rect`, in units of the 1x picture (the image's pixel ratio kept).
QImage CopyUnits(const QImage& image, const QRect& rect);

// `image` smoothly resized to `size` units, its pixel ratio kept.
QImage ScaledToUnits(const QImage& image, QSize size);

// Antialiased painter on `image` with smooth pixmap transforms.
void BeginPainter(QPainter& painter, QImage& image);

// How much of each pixel of a canvas like `like` (size and ratio) `path` covers, 0..255.
QImage CoverageOf(const QPainterPath& path, const QImage& like);

// An opaque picture from `content`, with every pixel that `outline` covers less than half set to
// `key`. The edge stays hard (a key colour has no in-between), so the painter gives the outline's
// own pixels a rim colour of the skin instead of antialiasing into the key.
QImage KeyOutside(const QImage& content, const QPainterPath& outline, QRgb key);

// An opaque picture from a picture with alpha: pixels less than half covered become `key`, the
// rest are composed over `background` (the colour the picture is expected to stand on), so no
// half-transparent pixel is ever blended with the key colour.
QImage KeyByAlpha(const QImage& picture, QColor background, QRgb key);

// `image` with every pixel of exactly `from` set to `to`.
QImage ReplaceColour(QImage image, QRgb from, QRgb to);

// Opaque RGB32 copy (for the pictures saved without alpha).
QImage Opaque(const QImage& image);

// Premultiplied copy blurred by three box passes of `radius` units (close to a gaussian).
QImage Blurred(const QImage& image, int radius);

// Soft shadow (or glow) of `shape` in `colour`, in the painter's current coordinates, blurred by
// `radius` units and offset by (dx, dy).
void DrawShadow(QPainter& painter, const QPainterPath& shape, QColor colour, int radius, qreal dx = 0,
                qreal dy = 0);

// Linear mix a..b by t in 0..1, alpha included.
QColor Mix(const QColor& a, const QColor& b, qreal t);
QColor WithAlpha(QColor colour, int alpha);

// The Chinese user-interface font at a pixel size; Latin text falls back to the same family.
QFont UiFont(int pixelSize, bool bold = false);

// Rounded rectangle with independent top and bottom corner radii.
QPainterPath RoundedRect(const QRectF& rect, qreal topRadius, qreal bottomRadius);

} // namespace palvina::skins
