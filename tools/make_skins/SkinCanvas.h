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

// A transparent ARGB32 premultiplied canvas (or filled with `fill`).
QImage NewCanvas(int width, int height, QColor fill = Qt::transparent);
QImage NewCanvas(QSize size, QColor fill = Qt::transparent);

// Antialiased painter on `image` with smooth pixmap transforms.
void BeginPainter(QPainter& painter, QImage& image);

// How much of each pixel `path` covers, 0..255.
QImage CoverageOf(const QPainterPath& path, QSize size);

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

// Premultiplied copy blurred by three box passes of `radius` (close to a gaussian).
QImage Blurred(const QImage& image, int radius);

// Soft shadow (or glow) of `shape` in `colour`, in the painter's current coordinates, blurred by
// `radius` device pixels and offset by (dx, dy).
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
