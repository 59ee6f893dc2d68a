/*
 * Supplies the canvas and pixel tools the skin painters share. A file-wide render scale, set
 * through ScopedRenderScale, decides how many pixels NewCanvas gives each unit and stamps that
 * ratio on the canvas; CopyUnits, ScaledToUnits and Blurred read the ratio back from the image
 * itself, so painters work in units of the 1x pictures. The keying functions turn painted alpha
 * into opaque pictures with a hard key colour, and DrawShadow composes a blurred layer onto the
 * painter's device.
 */
#include "SkinCanvas.h"

#include <QPainter>

#include <algorithm>
#include <stdexcept>

namespace palvina::skins {

const QImage& FindSkin(const SkinSet& set, const QString& path)
{
    for (const SkinFile& file : set) {
        if (file.path == path)
            return file.image;
    }
    throw std::runtime_error("no skin picture " + path.toStdString());
}

namespace {

// Read by every canvas call; in this code only ScopedRenderScale changes it.
qreal renderScale = 1;

// A pixel count for `units` at the ratio `scale`.
int Pixels(qreal units, qreal scale)
{
    return qRound(units * scale);
}

// An image of `like`'s pixel size and ratio.
QImage CanvasLike(const QImage& like, QImage::Format format)
{
    QImage image(like.size(), format);
    image.setDevicePixelRatio(like.devicePixelRatio());
    return image;
}

} // namespace

qreal RenderScale()
{
    return renderScale;
}

ScopedRenderScale::ScopedRenderScale(qreal scale)
    : previous_(renderScale)
{
    // The replaced value is kept in previous_ and put back by the destructor, so nested scopes
    // unwind in reverse order.
    renderScale = scale;
}

ScopedRenderScale::~ScopedRenderScale()
{
    renderScale = previous_;
}

QImage NewCanvas(int width, int height, QColor fill)
{
    // Each side is rounded on its own: 63 units at scale 2 give 126 pixels, and the ratio keeps
    // painter coordinates in units.
    QImage image(Pixels(width, renderScale), Pixels(height, renderScale), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(renderScale);
    image.fill(fill);
    return image;
}

QImage NewCanvas(QSize size, QColor fill)
{
    return NewCanvas(size.width(), size.height(), fill);
}

QImage CopyUnits(const QImage& image, const QRect& rect)
{
    // Uses the image's own ratio rather than the current render scale, rounding the origin and the
    // size separately.
    const qreal scale = image.devicePixelRatio();
    return image.copy(Pixels(rect.x(), scale), Pixels(rect.y(), scale), Pixels(rect.width(), scale),
                      Pixels(rect.height(), scale));
}

QImage ScaledToUnits(const QImage& image, QSize size)
{
    const qreal scale = image.devicePixelRatio();
    QImage scaled = image.scaled(Pixels(size.width(), scale), Pixels(size.height(), scale), Qt::IgnoreAspectRatio,
                                 Qt::SmoothTransformation);
    scaled.setDevicePixelRatio(scale);
    return scaled;
}

void BeginPainter(QPainter& painter, QImage& image)
{
    // Hints are set after begin because begin resets the painter's settings to their defaults.
    painter.begin(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setRenderHint(QPainter::TextAntialiasing);
}

QImage CoverageOf(const QPainterPath& path, const QImage& like)
{
    QImage mask = CanvasLike(like, QImage::Format_ARGB32_Premultiplied);
    mask.fill(Qt::transparent);
    QPainter painter;
    BeginPainter(painter, mask);
    // Painting white on transparent leaves the coverage in each pixel's alpha.
    painter.fillPath(path, Qt::white);
    painter.end();
    return mask;
}

QImage KeyOutside(const QImage& content, const QPainterPath& outline, QRgb key)
{
    const QImage mask = CoverageOf(outline, content);
    QImage out = Opaque(content);
    for (int y = 0; y < out.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        const auto* cover = reinterpret_cast<const QRgb*>(mask.constScanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // Pixels covered half or more keep the content's colour; the rest become the key.
            if (qAlpha(cover[x]) < 128)
                row[x] = key;
        }
    }
    return out;
}

QImage KeyByAlpha(const QImage& picture, QColor background, QRgb key)
{
    const QImage source = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage out = CanvasLike(source, QImage::Format_RGB32);
    const int br = background.red(), bg = background.green(), bb = background.blue();
    for (int y = 0; y < source.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < source.width(); ++x) {
            const int a = qAlpha(in[x]);
            if (a < 128) {
                row[x] = key;
                continue;
            }
            // The source is premultiplied, so adding the background times the uncovered share
            // composes it over the background. Example: alpha 200, red 100, background red 255:
            // rest 55, (255 × 55 + 127) / 255 = 55, so red becomes 155.
            const int rest = 255 - a;
            row[x] = qRgb(qRed(in[x]) + (br * rest + 127) / 255, qGreen(in[x]) + (bg * rest + 127) / 255,
                          qBlue(in[x]) + (bb * rest + 127) / 255);
        }
    }
    return out;
}

QImage ReplaceColour(QImage image, QRgb from, QRgb to)
{
    image = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            // Alpha bits are forced on before comparing, so from must carry alpha 0xFF as the key
            // constants do.
            if ((row[x] | 0xFF000000) == from)
                row[x] = to;
        }
    }
    return image;
}

QImage Opaque(const QImage& image)
{
    // Flattened onto black only where the painter left a pixel partly transparent, which the
    // painters avoid: every opaque picture starts from a full fill.
    return image.convertToFormat(QImage::Format_RGB32);
}

namespace {

// One box pass along rows (horizontal) or columns, premultiplied channels, outside = transparent.
void BoxPass(const QImage& in, QImage& out, int radius, bool horizontal)
{
    const int w = in.width(), h = in.height();
    const int lines = horizontal ? h : w, length = horizontal ? w : h;
    const int span = 2 * radius + 1;
    std::vector<int> sum(4);
    auto at = [&](const QImage& image, int line, int i) -> QRgb {
        if (i < 0 || i >= length)
            return 0;
        return horizontal ? reinterpret_cast<const QRgb*>(image.constScanLine(line))[i]
                          : reinterpret_cast<const QRgb*>(image.constScanLine(i))[line];
    };
    for (int line = 0; line < lines; ++line) {
        std::fill(sum.begin(), sum.end(), 0);
        // The prefill sums positions -radius-1 .. radius-1, so the first step, which adds radius
        // and drops -radius-1, leaves the window -radius..radius for pixel 0; positions outside
        // the line count as transparent.
        for (int i = -radius - 1; i < radius; ++i) {
            const QRgb p = at(in, line, i);
            sum[0] += qAlpha(p), sum[1] += qRed(p), sum[2] += qGreen(p), sum[3] += qBlue(p);
        }
        for (int i = 0; i < length; ++i) {
            const QRgb add = at(in, line, i + radius), drop = at(in, line, i - radius - 1);
            sum[0] += qAlpha(add) - qAlpha(drop);
            sum[1] += qRed(add) - qRed(drop);
            sum[2] += qGreen(add) - qGreen(drop);
            sum[3] += qBlue(add) - qBlue(drop);
            // Division rounds to nearest: with radius 1 a lone opaque pixel gives alpha (255 + 1)
            // / 3 = 85 to itself and each neighbour. Averaging premultiplied values keeps each
            // colour at or below its alpha.
            const QRgb value = qRgba((sum[1] + span / 2) / span, (sum[2] + span / 2) / span,
                                     (sum[3] + span / 2) / span, (sum[0] + span / 2) / span);
            if (horizontal)
                reinterpret_cast<QRgb*>(out.scanLine(line))[i] = value;
            else
                reinterpret_cast<QRgb*>(out.scanLine(i))[line] = value;
        }
    }
}

} // namespace

QImage Blurred(const QImage& image, int radius)
{
    QImage a = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    // The radius is given in units and becomes pixels at the image's own ratio; zero or less
    // returns the unblurred premultiplied copy.
    radius = Pixels(radius, a.devicePixelRatio());
    if (radius <= 0)
        return a;
    QImage b(a.size(), a.format());
    // Each round blurs rows from a into b and columns from b back into a, so the result always
    // ends in a.
    for (int pass = 0; pass < 3; ++pass) {
        BoxPass(a, b, radius, true);
        BoxPass(b, a, radius, false);
    }
    return a;
}

void DrawShadow(QPainter& painter, const QPainterPath& shape, QColor colour, int radius, qreal dx, qreal dy)
{
    const QPaintDevice* device = painter.device();
    QImage layer(device->width(), device->height(), QImage::Format_ARGB32_Premultiplied);
    layer.setDevicePixelRatio(device->devicePixelRatioF());
    layer.fill(Qt::transparent);
    QPainter p;
    BeginPainter(p, layer);
    // The layer takes the painter's world transform and the offset is applied in those
    // coordinates, so a rotated painter turns the offset along with the shape.
    p.setWorldTransform(painter.worldTransform());
    p.translate(dx, dy);
    p.fillPath(shape, colour);
    p.end();
    painter.save();
    // The layer has the device's pixel size and ratio, so with the world transform reset it lands
    // pixel for pixel at the origin.
    painter.resetTransform();
    painter.drawImage(0, 0, Blurred(layer, radius));
    painter.restore();
}

QColor Mix(const QColor& a, const QColor& b, qreal t)
{
    auto lerp = [t](int x, int y) { return static_cast<int>(x + (y - x) * t + 0.5); };
    return QColor(lerp(a.red(), b.red()), lerp(a.green(), b.green()), lerp(a.blue(), b.blue()),
                  lerp(a.alpha(), b.alpha()));
}

QColor WithAlpha(QColor colour, int alpha)
{
    colour.setAlpha(alpha);
    return colour;
}

QFont UiFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("WenQuanYi Zen Hei"));
    // The families list gives the order tried when a family is missing.
    font.setFamilies({QStringLiteral("WenQuanYi Zen Hei"), QStringLiteral("Noto Sans CJK SC"),
                      QStringLiteral("DejaVu Sans")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::PreferAntialias);
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

QPainterPath RoundedRect(const QRectF& r, qreal top, qreal bottom)
{
    QPainterPath path;
    // The outline starts after the top-left corner and runs clockwise; each arc starts where the
    // previous line ends, and a radius of zero skips the arc and leaves a square corner.
    path.moveTo(r.left() + top, r.top());
    path.lineTo(r.right() - top, r.top());
    if (top > 0)
        path.arcTo(QRectF(r.right() - 2 * top, r.top(), 2 * top, 2 * top), 90, -90);
    path.lineTo(r.right(), r.bottom() - bottom);
    if (bottom > 0)
        path.arcTo(QRectF(r.right() - 2 * bottom, r.bottom() - 2 * bottom, 2 * bottom, 2 * bottom), 0, -90);
    path.lineTo(r.left() + bottom, r.bottom());
    if (bottom > 0)
        path.arcTo(QRectF(r.left(), r.bottom() - 2 * bottom, 2 * bottom, 2 * bottom), 270, -90);
    path.lineTo(r.left(), r.top() + top);
    if (top > 0)
        path.arcTo(QRectF(r.left(), r.top(), 2 * top, 2 * top), 180, -90);
    path.closeSubpath();
    return path;
}

} // namespace palvina::skins
