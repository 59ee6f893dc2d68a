/*
 * Renders the wallpaper as the root window shows it. RenderRootCanvas makes a Bgrx32 canvas of the
 * screen's size, and, by mode, Tile, a centred PlainCopy, SmoothStretch, Fit or Fill writes the
 * picture into it in place. Fit and Fill compare proportions by cross-multiplying in 64 bits and
 * size their pieces with ScaledSide.
 */
#include "platform/wallpaper/RootCanvas.h"

#include "compose/PlainCopy.h"
#include "compose/Resampler.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace palvina {

namespace {

// The rounded quotient of two non-negative products, at least 1.
int ScaledSide(std::int64_t side, std::int64_t numerator, std::int64_t denominator)
{
    // Adding half the denominator rounds halves up: 1000 * 1080 / 1920 = 562.5 gives 563.
    const std::int64_t value = (side * numerator + denominator / 2) / denominator;
    return static_cast<int>(std::max<std::int64_t>(1, value));
}

void Tile(const Bitmap& picture, Bitmap& canvas)
{
    // A picture wider than the screen is cut to the screen's width.
    const int firstCopy = std::min(picture.width(), canvas.width());
    const std::size_t canvasRow = canvas.stride();
    for (int y = 0; y < canvas.height(); ++y) {
        std::uint8_t* out = canvas.row(y);
        // One copy of the picture's row, then the filled part doubled until the row is full.
        CopyPixels(picture.row(y % picture.height()), picture.format(), out, canvas.format(), firstCopy);
        std::size_t filled = static_cast<std::size_t>(firstCopy) * canvas.bytesPerPixel();
        // The filled part is copied onto what follows, doubling while keeping the picture's
        // period: a 300-pixel row of 1200 bytes grows to 2400 and 4800, then a last chunk fills a
        // 7680-byte row. A chunk never exceeds what is filled, so memcpy's ranges never overlap.
        while (filled < canvasRow) {
            const std::size_t chunk = std::min(filled, canvasRow - filled);
            std::memcpy(out + filled, out, chunk);
            filled += chunk;
        }
    }
}

void Fit(const Bitmap& picture, Bitmap& canvas)
{
    const std::int64_t w = picture.width();
    const std::int64_t h = picture.height();
    const std::int64_t sw = canvas.width();
    const std::int64_t sh = canvas.height();
    int width = canvas.width();
    int height = canvas.height();
    // Picture relatively taller: 1000x1000 on 1920x1080 becomes 1080x1080, with 420-pixel bars on
    // each side.
    if (w * sh <= h * sw) {
        width = std::min(canvas.width(), ScaledSide(w, sh, h));
    } else {
        height = std::min(canvas.height(), ScaledSide(h, sw, w));
    }
    Bitmap scaled(width, height, PixelFormat::Bgrx32);
    SmoothStretch(picture, scaled);
    PlainCopy(scaled, canvas, (canvas.width() - width) / 2, (canvas.height() - height) / 2);
}

void Fill(const Bitmap& picture, Bitmap& canvas)
{
    // The largest part of the picture with the screen's proportions, from its middle, stretched
    // onto the screen: never a scaled copy larger than the screen.
    const std::int64_t w = picture.width();
    const std::int64_t h = picture.height();
    const std::int64_t sw = canvas.width();
    const std::int64_t sh = canvas.height();
    int cropWidth = picture.width();
    int cropHeight = picture.height();
    // Picture relatively wider: 4000x2000 on 1920x1080 keeps a 3556-wide crop, copied from offset
    // -222 so that it holds the middle.
    if (w * sh > h * sw) {
        cropWidth = std::min(picture.width(), ScaledSide(h, sw, sh));
    } else {
        cropHeight = std::min(picture.height(), ScaledSide(w, sh, sw));
    }
    Bitmap crop(cropWidth, cropHeight, picture.format());
    PlainCopy(picture, crop, -(picture.width() - cropWidth) / 2, -(picture.height() - cropHeight) / 2);
    SmoothStretch(crop, canvas);
}

} // namespace

bool RootCanvasIsPicture(const Bitmap& picture, WallpaperMode mode, int width, int height)
{
    // Only these modes copy a screen-sized picture without resampling; the other modes go through
    // SmoothStretch even at equal size.
    return !picture.empty() && picture.width() == width && picture.height() == height
        && (mode == WallpaperMode::None || mode == WallpaperMode::Tiled || mode == WallpaperMode::Centred);
}

Bitmap RenderRootCanvas(const Bitmap& picture, WallpaperMode mode, int width, int height)
{
    Bitmap canvas(width, height, PixelFormat::Bgrx32);
    if (picture.empty()) {
        return canvas;
    }
    switch (mode) {
    case WallpaperMode::None:
    case WallpaperMode::Tiled:
        Tile(picture, canvas);
        break;
    case WallpaperMode::Centred:
        PlainCopy(picture, canvas, (width - picture.width()) / 2, (height - picture.height()) / 2);
        break;
    case WallpaperMode::Stretched:
        SmoothStretch(picture, canvas);
        break;
    case WallpaperMode::Fit:
        Fit(picture, canvas);
        break;
    case WallpaperMode::Fill:
    case WallpaperMode::Span:
        Fill(picture, canvas);
        break;
    }
    return canvas;
}

} // namespace palvina
