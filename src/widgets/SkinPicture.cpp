/*
 * Loads skin pictures from the skin folder and derives transparency and window shapes from them.
 * LoadSkinPicture goes through LoadSkinImageForRatio. It reads the 1x image and throws
 * PictureError on failure. When the ratio is above 1, it swaps in an "@2x" file of exactly double
 * size. It then clears a key colour, scales to the device size and sets the device pixel ratio.
 * The region functions turn an image into a banded QRegion, and ApplyKeyColourMask sets one as a
 * window's mask.
 */
#include "widgets/SkinPicture.h"

#include "files/AppDir.h"
#include "files/Errors.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QImageReader>
#include <QScreen>
#include <QWidget>

namespace palvina {
namespace {

// Masks off alpha so key comparisons look only at RGB.
constexpr QRgb kRgbMask = 0x00FFFFFF;

} // namespace

QString SkinFolder()
{
    // The result ends with '/', so callers append relative paths directly.
    return QString::fromStdString(GetAppDir()) + QStringLiteral("Images/Skin/");
}

QImage LoadSkinImage(const QString& relativePath)
{
    const QString path = SkinFolder() + relativePath;
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull()) {
        // The message separates a missing file from one that exists but cannot be decoded.
        const QString reason = QFileInfo::exists(path) ? reader.errorString() : QStringLiteral("file not found");
        throw PictureError("Unable to load skin picture " + path.toStdString() + ": " + reason.toStdString());
    }
    // ARGB32 lets later per-pixel code read each row as QRgb values.
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage WithKeyTransparent(const QImage& image, QRgb key)
{
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb wanted = key & kRgbMask;
    for (int y = 0; y < result.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            // Alpha is ignored, so a half-transparent key pixel is cleared too. Matches become
            // fully transparent 0.
            if ((row[x] & kRgbMask) == wanted)
                row[x] = 0;
        }
    }
    return result;
}

QString DoubleSizeSkinPath(const QString& relativePath)
{
    const qsizetype dot = relativePath.lastIndexOf(QLatin1Char('.'));
    const qsizetype slash = relativePath.lastIndexOf(QLatin1Char('/'));
    if (dot <= slash + 1)
        return relativePath + QStringLiteral("@2x");
    return relativePath.left(dot) + QStringLiteral("@2x") + relativePath.mid(dot);
}

double SkinPixelRatio()
{
    // Before a QGuiApplication exists, qGuiApp is null and the ratio is 1.
    const QScreen* screen = qGuiApp ? QGuiApplication::primaryScreen() : nullptr;
    return screen ? screen->devicePixelRatio() : 1.0;
}

QImage ReadDoubleSizeSkin(const QString& relativePath, QSize size1x)
{
    QImage twin = QImageReader(SkinFolder() + DoubleSizeSkinPath(relativePath)).read();
    // A missing twin or one that is not exactly twice the size returns null, and the caller keeps
    // the 1x image.
    if (twin.isNull() || twin.size() != size1x * 2)
        return {};
    twin = twin.convertToFormat(QImage::Format_ARGB32);
    twin.setDevicePixelRatio(2);
    return twin;
}

QImage LoadSkinImageForRatio(const QString& relativePath, double ratio, std::optional<QRgb> transparentKey)
{
    QImage image = LoadSkinImage(relativePath);
    // The 1x size stays the logical size even when the twin replaces the image.
    const QSize logical = image.size();
    if (ratio > 1) {
        if (QImage twin = ReadDoubleSizeSkin(relativePath, logical); !twin.isNull())
            image = twin;
    }
    // Applied after the twin swap, so the @2x picture gets the same transparency.
    if (transparentKey)
        image = WithKeyTransparent(image, *transparentKey);
    // Sizes as Qt scales a window's: each side rounded to the nearest pixel.
    const QSize device(qRound(logical.width() * ratio), qRound(logical.height() * ratio));
    // For example, logical 25×100 at ratio 1.5 gives 38×150 (qRound(37.5) = 38); a 50×200 twin is
    // scaled down to that. At ratio 2 with a twin, nothing is scaled. Premultiplied scaling keeps
    // transparent pixels' colour from bleeding into edges.
    if (ratio > 0 && image.size() != device) {
        image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied)
                    .scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                    .convertToFormat(QImage::Format_ARGB32);
    }
    // A ratio of zero or below leaves the image unscaled at ratio 1.
    image.setDevicePixelRatio(ratio > 0 ? ratio : 1.0);
    return image;
}

QPixmap LoadSkinPicture(const QString& relativePath, std::optional<QRgb> transparentKey, double ratio)
{
    return QPixmap::fromImage(LoadSkinImageForRatio(relativePath, ratio, transparentKey));
}

namespace {

// One rectangle per run of pixels that `inside` accepts, in bands of rows with the same runs:
// the sorted, merged form that QRegion keeps, built in one pass.
template <typename Inside>
QRegion RunRegion(const QImage& image, Inside inside)
{
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    QList<QRect> rects;
    qsizetype bandStart = 0;
    QList<QRect> row;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        row.clear();
        int x = 0;
        while (x < pixels.width()) {
            while (x < pixels.width() && !inside(line[x]))
                ++x;
            const int start = x;
            // Collects one run of accepted pixels; an empty run at the row's end adds nothing.
            while (x < pixels.width() && inside(line[x]))
                ++x;
            if (x > start)
                row.append(QRect(start, y, x - start, 1));
        }
        // The previous band continues when it ends on the row above with the same runs.
        const qsizetype bandSize = rects.size() - bandStart;
        // For example, rows 0–2 each with runs 2–5 and 8–9 become two rectangles of height 3. Row
        // 3 with run 2–6 starts a new band, as does a matching row after a gap.
        bool continues = bandSize == row.size() && bandSize > 0 && rects.last().bottom() == y - 1;
        for (qsizetype i = 0; continues && i < row.size(); ++i) {
            const QRect& above = rects[bandStart + i];
            continues = above.left() == row[i].left() && above.right() == row[i].right();
        }
        if (continues) {
            for (qsizetype i = bandStart; i < rects.size(); ++i)
                rects[i].setBottom(y);
        } else if (!row.isEmpty()) {
            // The new band begins at the rectangles appended here.
            bandStart = rects.size();
            rects.append(row);
        }
    }
    QRegion region;
    // The rectangles are already banded and sorted, so setRects takes them as they are.
    region.setRects(rects.constData(), static_cast<int>(rects.size()));
    return region;
}

} // namespace

QRegion KeyColourRegion(const QImage& image, QRgb key)
{
    const QRgb wanted = key & kRgbMask;
    // Pixels of the key colour fall outside the region; every other pixel is inside.
    return RunRegion(image, [wanted](QRgb pixel) { return (pixel & kRgbMask) != wanted; });
}

QRegion OpaqueRegion(const QImage& image)
{
    // Pixels with alpha of at least 128 count as opaque.
    return RunRegion(image, [](QRgb pixel) { return qAlpha(pixel) >= 128; });
}

QRegion LogicalOpaqueRegion(const QImage& image)
{
    // Rounded, e.g. 38×150 at ratio 1.5 gives 25×100.
    const QSize logical = image.deviceIndependentSize().toSize();
    if (logical == image.size())
        return OpaqueRegion(image);
    // Each logical pixel takes the device pixel at its centre.
    return OpaqueRegion(image.scaled(logical, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

void ApplyKeyColourMask(QWidget* window, const QImage& skin, QRgb key)
{
    if (!window)
        return;
    // The region is in the image's pixel coordinates and is not adjusted for a device pixel ratio.
    window->setMask(KeyColourRegion(skin, key));
}

} // namespace palvina
