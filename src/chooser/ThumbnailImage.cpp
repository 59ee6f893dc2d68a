#include "chooser/ThumbnailImage.h"

#include "widgets/SkinPicture.h"

#include <cstring>

namespace palvina {

Bitmap BitmapFromImage(const QImage& image)
{
    if (image.isNull()) {
        return Bitmap();
    }
    // RGB32 keeps each pixel as 0xffRRGGBB: in memory blue, green, red, pad, as Bgrx32 does.
    const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    Bitmap bitmap(pixels.width(), pixels.height(), PixelFormat::Bgrx32);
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
        const QImage view(bitmap.data(), bitmap.width(), bitmap.height(),
                          static_cast<qsizetype>(bitmap.stride()), QImage::Format_BGR888);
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

QImage ListThumbnail(const Bitmap& thumbnail)
{
    return WithKeyTransparent(ImageFromBitmap(thumbnail), kTealKey);
}

} // namespace palvina
