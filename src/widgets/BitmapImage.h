#pragma once

#include "compose/Bitmap.h"

#include <QImage>

namespace palvina {

// Moving pictures between Qt's images and the core's bitmaps, pixel for pixel.

// The picture as a Bitmap of the given format; alpha is dropped. A null image gives an empty
// bitmap.
Bitmap BitmapFromImage(const QImage& image, PixelFormat format = PixelFormat::Bgrx32);

// The Bitmap as an opaque QImage (RGB32); an empty bitmap gives a null image.
QImage ImageFromBitmap(const Bitmap& bitmap);

} // namespace palvina
