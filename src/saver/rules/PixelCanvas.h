#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace palvina {

static_assert(std::endian::native == std::endian::little, "the pixel layout below assumes a little-endian machine");

// A view of 32-bit pixels, rows top-down, each pixel the bytes blue, green, red, 255: the
// layout of QImage::Format_RGB32 on a little-endian machine, so the saver's windows paint
// what is drawn here without converting it. Colours are 0x00BBGGRR as in the files.
struct PixelCanvas {
    std::uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    std::size_t stride = 0;  // bytes per row, at least width * 4

    std::uint8_t* row(int y) const { return data + stride * static_cast<std::size_t>(y); }
    bool empty() const { return width <= 0 || height <= 0; }
};

// The 32-bit word of a colour 0x00BBGGRR in the canvas layout.
inline std::uint32_t CanvasWord(std::uint32_t rgb)
{
    return 0xFF000000u | ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu);
}

inline void StoreCanvasWord(std::uint8_t* pixel, std::uint32_t word)
{
    std::memcpy(pixel, &word, 4);
}

// The colour 0x00BBGGRR of one pixel.
inline std::uint32_t CanvasPixel(const PixelCanvas& canvas, int x, int y)
{
    const std::uint8_t* p = canvas.row(y) + static_cast<std::size_t>(x) * 4;
    return static_cast<std::uint32_t>(p[2]) | static_cast<std::uint32_t>(p[1]) << 8 | static_cast<std::uint32_t>(p[0]) << 16;
}

// Fills the whole canvas with one colour (0x00BBGGRR).
void FillCanvas(const PixelCanvas& canvas, std::uint32_t rgb);

// Writes `count` 24-bit BGR pixels with their left end at (x, y); what falls outside the
// canvas is left out.
void WriteBgrRow(const PixelCanvas& canvas, int x, int y, const std::uint8_t* bgr, int count);

// Copies `source` (same layout) onto the canvas with its top-left corner at (x, y), cut at the
// canvas edges.
void CopyCanvas(const PixelCanvas& canvas, const PixelCanvas& source, int x, int y);

} // namespace palvina
