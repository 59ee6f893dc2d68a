#pragma once

#include "saver/rules/PixelCanvas.h"

#include <QImage>

namespace palvina {

// The pixels of a QImage::Format_RGB32 image as a canvas of the saver's rules.
inline PixelCanvas CanvasOf(QImage& image)
{
    return PixelCanvas{image.bits(), image.width(), image.height(), static_cast<std::size_t>(image.bytesPerLine())};
}

} // namespace palvina
