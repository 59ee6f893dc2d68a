#include "widgets/BitmapImage.h"

#include <cstring>

namespace palvina {

Bitmap BitmapFromImage(const QImage& image, PixelFormat format)
{
    if (image.isNull()) {
        return Bitmap();
    }
    // BGR888 keeps blue, green, red in memory as Bgr24 does; RGB32 keeps 0xffRRGGBB, in memory
    // blue, green, red, pad, as Bgrx32 does.
    const QImage pixels =
        image.convertToFormat(format == PixelFormat::Bgr24 ? QImage::Format_BGR888 : QImage::Format_RGB32);
    Bitmap bitmap(pixels.width(), pixels.height(), format);
    for (int y = 0; y < pixels.height(); ++y) {
        std::memcpy(bitmap.row(y), pixels.constScanLine(y), bitmap.stride());
    }
    return bitmap;
}

QImage ImageFromBitmap(const Bitmap& bitmap)
{
    if (bitmap.empty()) {
        return QImage();
    }
    if (bitmap.format() == PixelFormat::Bgr24) {
        const QImage view(bitmap.data(), bitmap.width(), bitmap.height(), static_cast<qsizetype>(bitmap.stride()),
                          QImage::Format_BGR888);
        return view.convertToFormat(QImage::Format_RGB32);
    }
    // Bgrx32's pad byte need not be 0xff: copy the rows and make every pixel opaque.
    QImage image(bitmap.width(), bitmap.height(), QImage::Format_RGB32);
    for (int y = 0; y < bitmap.height(); ++y) {
        const auto* source = bitmap.row(y);
        auto* target = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < bitmap.width(); ++x) {
            target[x] = qRgb(source[4 * x + 2], source[4 * x + 1], source[4 * x]);
        }
    }
    return image;
}

} // namespace palvina
