/*
 * Writes pixels into a PixelCanvas: a whole-canvas fill, a clipped row of 24-bit BGR pixels and a
 * clipped copy of another canvas.
 */
#include "saver/rules/PixelCanvas.h"

#include <algorithm>

namespace palvina {

void FillCanvas(const PixelCanvas& canvas, std::uint32_t rgb)
{
    if (canvas.empty()) {
        return;
    }
    const std::uint32_t word = CanvasWord(rgb);
    std::uint8_t* first = canvas.row(0);
    for (int x = 0; x < canvas.width; ++x) {
        StoreCanvasWord(first + static_cast<std::size_t>(x) * 4, word);
    }
    for (int y = 1; y < canvas.height; ++y) {
        // Later rows copy the finished first row; only width * 4 bytes per row are written, so any
        // padding up to stride is left as it was.
        std::memcpy(canvas.row(y), first, static_cast<std::size_t>(canvas.width) * 4);
    }
}

void WriteBgrRow(const PixelCanvas& canvas, int x, int y, const std::uint8_t* bgr, int count)
{
    if (y < 0 || y >= canvas.height) {
        return;
    }
    const int begin = std::max(0, -x);
    // Example: x = -3, count 10 and width 5 give begin 3 and end 8, so input pixels 3 to 7 land on
    // columns 0 to 4.
    const int end = std::min(count, canvas.width - x);
    std::uint8_t* out = canvas.row(y) + static_cast<std::ptrdiff_t>(x + begin) * 4;
    const std::uint8_t* in = bgr + static_cast<std::ptrdiff_t>(begin) * 3;
    for (int i = begin; i < end; ++i, out += 4, in += 3) {
        out[0] = in[0];
        out[1] = in[1];
        out[2] = in[2];
        out[3] = 0xFF;
    }
}

void CopyCanvas(const PixelCanvas& canvas, const PixelCanvas& source, int x, int y)
{
    // left - x is the source column of the first copied pixel, never negative since left is at
    // least x.
    const int left = std::max(0, x);
    const int right = std::min(canvas.width, x + source.width);
    const int top = std::max(0, y);
    const int bottom = std::min(canvas.height, y + source.height);
    if (left >= right || top >= bottom) {
        return;
    }
    const std::size_t bytes = static_cast<std::size_t>(right - left) * 4;
    for (int row = top; row < bottom; ++row) {
        std::memcpy(canvas.row(row) + static_cast<std::size_t>(left) * 4,
                    source.row(row - y) + static_cast<std::size_t>(left - x) * 4, bytes);
    }
}

} // namespace palvina
