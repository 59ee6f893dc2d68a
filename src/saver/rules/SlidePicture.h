#pragma once

#include "compose/Bitmap.h"
#include "saver/rules/PixelCanvas.h"
#include "saver/rules/SlidePlacement.h"

#include <optional>
#include <string>

namespace palvina {

// One picture of the show (JPEG, or BMP by its extension), ready to be drawn at any size. A
// JPEG file is only measured here and decoded when drawn, reduced by the decoder where the
// target is much smaller; a BMP file is decoded here whole.
class SlidePicture {
public:
    // Throws PictureError when the file is missing, damaged or not a picture we read.
    explicit SlidePicture(const std::string& path);

    int width() const { return width_; }
    int height() const { return height_; }

    // Stretches the whole picture smoothly into `rect` of the canvas; what lies outside the
    // canvas is cut off. An empty rectangle draws nothing. Throws PictureError when a JPEG
    // file turns out damaged while decoding (the rows decoded before stay drawn).
    void drawStretched(const PixelCanvas& canvas, const SlideRect& rect) const;

private:
    std::string path_;
    std::optional<Bitmap> bitmap_;
    int width_ = 0;
    int height_ = 0;
};

} // namespace palvina
