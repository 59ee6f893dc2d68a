/*
 * Loads an image file with Qt into SkinPixels, row by row. Converting to RGB32 makes each pixel
 * 0xFFRRGGBB, and the mask drops the alpha byte; an unreadable file gives an empty 0×0 result.
 */
#include "SkinPicture.h"

#include <QImage>
#include <QString>

namespace palvina::e2e {

SkinPixels ReadSkinPicture(const std::string& path)
{
    SkinPixels skin;
    const QImage image = QImage(QString::fromStdString(path)).convertToFormat(QImage::Format_RGB32);
    if (image.isNull()) {
        return skin;
    }
    skin.width = image.width();
    skin.height = image.height();
    skin.pixels.reserve(static_cast<std::size_t>(skin.width) * skin.height);
    for (int y = 0; y < skin.height; ++y) {
        for (int x = 0; x < skin.width; ++x) {
            skin.pixels.push_back(image.pixel(x, y) & 0xFFFFFFu);
        }
    }
    return skin;
}

} // namespace palvina::e2e
