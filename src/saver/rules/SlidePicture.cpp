/*
 * Loads a show picture. The constructor decodes a BMP whole into bitmap_, or only measures a JPEG.
 * drawStretched then either streams the JPEG from path_ through StretchJpegRows, or feeds the kept
 * bitmap's rows through a StretchSink. Both paths write rows into the canvas at the rectangle's
 * offset.
 */
#include "saver/rules/SlidePicture.h"

#include "compose/BmpFile.h"
#include "compose/JpegCodec.h"
#include "compose/PictureLoad.h"
#include "compose/Resampler.h"
#include "files/Errors.h"

namespace palvina {

SlidePicture::SlidePicture(const std::string& path)
    : path_(path)
{
    if (HasBmpExtension(path)) {
        Bitmap bitmap = ReadBmpFile(path);
        // Every BMP gets one pixel format, whatever its file held, before its rows go to the sink.
        bitmap.setFormat(PixelFormat::Bgr24);
        width_ = bitmap.width();
        height_ = bitmap.height();
        bitmap_ = std::move(bitmap);
    } else {
        const PictureSize size = ReadJpegSize(path);
        if (!IsAcceptablePictureSize(size.width, size.height)) {
            throw PictureError("Picture too large: " + path);
        }
        width_ = size.width;
        height_ = size.height;
    }
}

void SlidePicture::drawStretched(const PixelCanvas& canvas, const SlideRect& rect) const
{
    if (rect.width <= 0 || rect.height <= 0 || canvas.empty()) {
        return;
    }
    const auto output = [&](int y, const std::uint8_t* bgr) {
        WriteBgrRow(canvas, rect.x, rect.y + y, bgr, rect.width);
    };
    if (!bitmap_) {
        StretchJpegRows(path_, rect.width, rect.height, output);
        return;
    }
    StretchSink sink(rect.width, rect.height, output);
    sink.begin(bitmap_->width(), bitmap_->height());
    for (int y = 0; y < bitmap_->height(); ++y) {
        sink.row(bitmap_->row(y));
    }
}

} // namespace palvina
