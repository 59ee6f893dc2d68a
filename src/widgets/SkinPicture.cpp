#include "widgets/SkinPicture.h"

#include "files/AppDir.h"
#include "files/Errors.h"

#include <QFileInfo>
#include <QImageReader>
#include <QWidget>

namespace palvina {
namespace {

constexpr QRgb kRgbMask = 0x00FFFFFF;

} // namespace

QString SkinFolder()
{
    return QString::fromStdString(GetAppDir()) + QStringLiteral("Images/Skin/");
}

QImage LoadSkinImage(const QString& relativePath)
{
    const QString path = SkinFolder() + relativePath;
    QImageReader reader(path);
    QImage image = reader.read();
    if (image.isNull()) {
        const QString reason = QFileInfo::exists(path) ? reader.errorString() : QStringLiteral("file not found");
        throw PictureError("Unable to load skin picture " + path.toStdString() + ": " + reason.toStdString());
    }
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage WithKeyTransparent(const QImage& image, QRgb key)
{
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb wanted = key & kRgbMask;
    for (int y = 0; y < result.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(result.scanLine(y));
        for (int x = 0; x < result.width(); ++x) {
            if ((row[x] & kRgbMask) == wanted)
                row[x] = 0;
        }
    }
    return result;
}

QPixmap LoadSkinPicture(const QString& relativePath, std::optional<QRgb> transparentKey)
{
    const QImage image = LoadSkinImage(relativePath);
    return QPixmap::fromImage(transparentKey ? WithKeyTransparent(image, *transparentKey) : image);
}

QRegion KeyColourRegion(const QImage& image, QRgb key)
{
    const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
    const QRgb wanted = key & kRgbMask;
    // One rectangle per run of non-key pixels, in bands of rows with the same runs: the sorted,
    // merged form that QRegion keeps, built in one pass.
    QList<QRect> rects;
    qsizetype bandStart = 0;
    QList<QRect> row;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        row.clear();
        int x = 0;
        while (x < pixels.width()) {
            while (x < pixels.width() && (line[x] & kRgbMask) == wanted)
                ++x;
            const int start = x;
            while (x < pixels.width() && (line[x] & kRgbMask) != wanted)
                ++x;
            if (x > start)
                row.append(QRect(start, y, x - start, 1));
        }
        // The previous band continues when it ends on the row above with the same runs.
        const qsizetype bandSize = rects.size() - bandStart;
        bool continues = bandSize == row.size() && bandSize > 0 && rects.last().bottom() == y - 1;
        for (qsizetype i = 0; continues && i < row.size(); ++i) {
            const QRect& above = rects[bandStart + i];
            continues = above.left() == row[i].left() && above.right() == row[i].right();
        }
        if (continues) {
            for (qsizetype i = bandStart; i < rects.size(); ++i)
                rects[i].setBottom(y);
        } else if (!row.isEmpty()) {
            bandStart = rects.size();
            rects.append(row);
        }
    }
    QRegion region;
    region.setRects(rects.constData(), static_cast<int>(rects.size()));
    return region;
}

void ApplyKeyColourMask(QWidget* window, const QImage& skin, QRgb key)
{
    if (!window)
        return;
    window->setMask(KeyColourRegion(skin, key));
}

} // namespace palvina
