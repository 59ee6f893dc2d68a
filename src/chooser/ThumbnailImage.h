#pragma once

#include "compose/Bitmap.h"

#include <QImage>
#include <QRgb>

namespace palvina {

// Teal marks the see-through pixels of a channel thumbnail in the chooser's lists.
inline constexpr QRgb kTealKey = qRgb(0, 128, 128);

// The picture as a Bitmap (Bgrx32), pixel for pixel; alpha is dropped.
Bitmap BitmapFromImage(const QImage& image);

// The Bitmap as an opaque QImage (RGB32), pixel for pixel.
QImage ImageFromBitmap(const Bitmap& bitmap);

// A list thumbnail: the Bitmap with every teal pixel fully transparent (ARGB32).
QImage ListThumbnail(const Bitmap& thumbnail);

} // namespace palvina
