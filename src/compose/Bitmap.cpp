/*
 * Checks picture sizes, allocates pixel buffers, converts formats, crops or extends pictures, and
 * reads and writes single pixels. setFormat and resize each build a new Bitmap and move it over
 * this one, so every reshaped picture passes the constructor's size check.
 */
#include "compose/Bitmap.h"

#include "files/Errors.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace palvina {

bool IsAcceptablePictureSize(std::int64_t width, std::int64_t height)
{
    // Each side is checked first; 20000 x 10000 passes both side limits, but its 200,000,000
    // pixels exceed the cap.
    return width >= 1 && height >= 1 && width <= kMaxPictureSide && height <= kMaxPictureSide
        && width * height <= kMaxPicturePixels;
}

Bitmap::Bitmap(int width, int height, PixelFormat format)
    : width_(width), height_(height), format_(format)
{
    if (!IsAcceptablePictureSize(width, height)) {
        throw PictureError("Picture size " + std::to_string(width) + " x " + std::to_string(height)
                           + " is not supported");
    }
    // Buffer bytes are stride times height: 100 x 40 Bgr24 gives 300 * 40 = 12000.
    data_ = PixelBuffer(stride() * static_cast<std::size_t>(height_));
}

void Bitmap::setFormat(PixelFormat format)
{
    if (format == format_) {
        return;
    }
    Bitmap converted(width_, height_, format);
    for (int y = 0; y < height_; ++y) {
        // Each row goes through CopyPixels into the new bitmap, which then replaces this one.
        CopyPixels(row(y), format_, converted.row(y), format, width_);
    }
    *this = std::move(converted);
}

void CopyPixels(const std::uint8_t* in, PixelFormat inFormat, std::uint8_t* out, PixelFormat outFormat, int count)
{
    if (inFormat == outFormat) {
        // Same format: whole pixels are copied byte for byte.
        std::memcpy(out, in, static_cast<std::size_t>(count) * (inFormat == PixelFormat::Bgr24 ? 3 : 4));
        return;
    }
    const int inBpp = inFormat == PixelFormat::Bgr24 ? 3 : 4;
    const int outBpp = outFormat == PixelFormat::Bgr24 ? 3 : 4;
    // Only blue, green and red are copied, so a 32-bit output's pad byte keeps its value.
    for (int x = 0; x < count; ++x, in += inBpp, out += outBpp) {
        out[0] = in[0];
        out[1] = in[1];
        out[2] = in[2];
    }
}

void Bitmap::resize(int width, int height)
{
    if (width == width_ && height == height_) {
        return;
    }
    Bitmap resized(width, height, format_);
    // Only the overlap is copied: shrinking a Bgr24 picture from 200 to 100 wide copies 300 bytes
    // per row.
    const std::size_t copyBytes = static_cast<std::size_t>(std::min(width, width_)) * bytesPerPixel();
    const int copyRows = std::min(height, height_);
    for (int y = 0; y < copyRows; ++y) {
        std::memcpy(resized.row(y), row(y), copyBytes);
    }
    *this = std::move(resized);
}

std::uint32_t Bitmap::pixel(int x, int y) const
{
    const std::uint8_t* p = row(y) + static_cast<std::size_t>(x) * bytesPerPixel();
    // Memory bytes B=0x10, G=0x20, R=0x30 give 0x00102030.
    return static_cast<std::uint32_t>(p[2]) | static_cast<std::uint32_t>(p[1]) << 8
         | static_cast<std::uint32_t>(p[0]) << 16;
}

void Bitmap::setPixel(int x, int y, std::uint32_t colour)
{
    std::uint8_t* p = row(y) + static_cast<std::size_t>(x) * bytesPerPixel();
    // Writes in the reverse order of pixel(); a pad byte is left alone.
    p[0] = static_cast<std::uint8_t>(colour >> 16);
    p[1] = static_cast<std::uint8_t>(colour >> 8);
    p[2] = static_cast<std::uint8_t>(colour);
}

} // namespace palvina
