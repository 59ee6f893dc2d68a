#pragma once

#include "compose/Bitmap.h"
#include "widgets/BitmapImage.h"

#include <QImage>
#include <QRgb>

namespace palvina {

// Teal marks the see-through pixels of a channel thumbnail in the chooser's lists.
inline constexpr QRgb kTealKey = qRgb(0, 128, 128);

// A list thumbnail: the Bitmap with every teal pixel fully transparent (ARGB32).
QImage ListThumbnail(const Bitmap& thumbnail);

} // namespace palvina
