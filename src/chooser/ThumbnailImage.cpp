/*
 * Turns a channel Bitmap into a QImage whose teal key pixels become transparent for the chooser's
 * lists.
 */
#include "chooser/ThumbnailImage.h"

#include "widgets/SkinPicture.h"

namespace palvina {

QImage ListThumbnail(const Bitmap& thumbnail)
{
    return WithKeyTransparent(ImageFromBitmap(thumbnail), kTealKey);
}

} // namespace palvina
