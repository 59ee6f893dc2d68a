#pragma once

#include <cstdint>

namespace palvina {

// The row kernels every transition style is drawn with. Pixels are 4 bytes, all treated alike;
// a weight of 0 gives the first picture exactly, 256 the second.

// o = (a * (256 - weight) + b * weight) >> 8 for every byte of `pixels` pixels.
void BlendRow(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* o, int pixels, unsigned weight);

// Blends the row towards the grey level `level` (0 black, 255 white) by `weight`.
void TintRow(const std::uint8_t* a, std::uint8_t* o, int pixels, std::uint8_t level, unsigned weight);

// How a threshold map turns into weights at one frame: a pixel with threshold t gets the weight
// clamp((edge - t) * 256 / band, 0, 256). The band is a power of two, so the division is a
// shift; band 1 gives a hard edge.
struct MaskLevels {
    unsigned edge = 0;
    unsigned band = 1;
    unsigned shiftUp = 8;   // weight = (min(edge - t, band) << shiftUp) >> shiftDown
    unsigned shiftDown = 0;

    static MaskLevels Make(unsigned edge, unsigned bandLog2);
};

// The weight of one pixel; what MaskRow computes for every pixel.
inline unsigned MaskWeight(unsigned threshold, const MaskLevels& levels)
{
    unsigned d = levels.edge > threshold ? levels.edge - threshold : 0u;
    d = d < levels.band ? d : levels.band;
    return (d << levels.shiftUp) >> levels.shiftDown;
}

// Blends a with b by the weights the thresholds `t` give at `levels`.
void MaskRow(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* o, const std::uint16_t* t, int pixels,
             const MaskLevels& levels);

// Gathers pixels: o[x] = src[columns[x]] for `pixels` pixels.
void GatherRow(const std::uint8_t* src, const int* columns, std::uint8_t* o, int pixels);

// Fills `pixels` pixels with the 4 bytes at `pixel`.
void FillRow(const std::uint8_t* pixel, std::uint8_t* o, int pixels);

} // namespace palvina
