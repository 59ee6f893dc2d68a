/*
 * Implements the row kernels. Each row is processed in fixed runs of kRun pixels by the
 * __restrict-qualified Run helpers, and the remaining pixels fall back to Mix or MaskWeight. Both
 * paths use the same arithmetic, so a pixel gets the same value whether it falls in a run or in
 * the tail. GatherRow and FillRow copy whole 4-byte pixels with memcpy.
 */
#include "transitions/PixelRows.h"

#include <cstring>

namespace palvina {

namespace {

// Rows are worked in runs of a fixed number of pixels: fixed-length loops are what the compiler
// vectorises at -O2. The rest of a row takes the same arithmetic one pixel at a time.
constexpr int kRun = 32;
constexpr int kRunBytes = kRun * 4;

inline std::uint8_t Mix(unsigned a, unsigned b, unsigned weight)
{
    // With weight in 0..256 the sum is at most 255 * 256 = 65280, which fits in 16 bits. For
    // example, a = 200, b = 100 and weight 64 give (38400 + 6400) >> 8 = 175.
    return static_cast<std::uint8_t>(static_cast<std::uint16_t>(a * (256u - weight) + b * weight) >> 8);
}

void BlendRun(const std::uint8_t* __restrict a, const std::uint8_t* __restrict b, std::uint8_t* __restrict o,
              std::uint16_t weight)
{
    const auto keep = static_cast<std::uint16_t>(256 - weight);
    for (int i = 0; i < kRunBytes; ++i) {
        o[i] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(a[i] * keep + b[i] * weight) >> 8);
    }
}

// TintRow computes the tint's share, level * weight, once per row and passes it as add.
void TintRun(const std::uint8_t* __restrict a, std::uint8_t* __restrict o, std::uint16_t add, std::uint16_t keep)
{
    for (int i = 0; i < kRunBytes; ++i) {
        o[i] = static_cast<std::uint8_t>(static_cast<std::uint16_t>(a[i] * keep + add) >> 8);
    }
}

void MaskRun(const std::uint8_t* __restrict a, const std::uint8_t* __restrict b, std::uint8_t* __restrict o,
             const std::uint16_t* __restrict t, const MaskLevels& levels)
{
    const std::uint16_t edge = static_cast<std::uint16_t>(levels.edge);
    const std::uint16_t band = static_cast<std::uint16_t>(levels.band);
    const unsigned up = levels.shiftUp;
    const unsigned down = levels.shiftDown;
    std::uint16_t weight[kRunBytes];
    // Weights are first worked out per pixel and copied to the pixel's 4 bytes, so the blend loop
    // below is a plain byte loop of the same shape as BlendRun.
    for (int k = 0; k < kRun; ++k) {
        std::uint16_t d = edge > t[k] ? static_cast<std::uint16_t>(edge - t[k]) : std::uint16_t{0};
        d = d < band ? d : band;
        // With bandLog2 4 the band is 16 and shiftUp is 4: d = 5 gives weight 80, and d of 16 or
        // more gives 256.
        const auto w = static_cast<std::uint16_t>(static_cast<std::uint16_t>(d << up) >> down);
        weight[4 * k] = weight[4 * k + 1] = weight[4 * k + 2] = weight[4 * k + 3] = w;
    }
    for (int i = 0; i < kRunBytes; ++i) {
        o[i] = static_cast<std::uint8_t>(
            static_cast<std::uint16_t>(a[i] * static_cast<std::uint16_t>(256 - weight[i]) + b[i] * weight[i]) >> 8);
    }
}

} // namespace

MaskLevels MaskLevels::Make(unsigned edge, unsigned bandLog2)
{
    MaskLevels levels;
    levels.edge = edge;
    levels.band = 1u << bandLog2;
    // Scales d from 0..band to 0..256 by shifting. bandLog2 10 gives band 1024 and shiftDown 2, so
    // d = 512 gives 128. bandLog2 0 gives band 1 and shiftUp 8, so any pixel past the edge gets
    // 256 at once.
    levels.shiftUp = bandLog2 < 8 ? 8 - bandLog2 : 0;
    levels.shiftDown = bandLog2 > 8 ? bandLog2 - 8 : 0;
    return levels;
}

void BlendRow(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* o, int pixels, unsigned weight)
{
    int x = 0;
    // Whole runs come first. The pointers advance with x, so the tail loop starts at the first
    // unprocessed pixel.
    for (; x + kRun <= pixels; x += kRun, a += kRunBytes, b += kRunBytes, o += kRunBytes) {
        BlendRun(a, b, o, static_cast<std::uint16_t>(weight));
    }
    for (int i = 0; i < (pixels - x) * 4; ++i) {
        o[i] = Mix(a[i], b[i], weight);
    }
}

void TintRow(const std::uint8_t* a, std::uint8_t* o, int pixels, std::uint8_t level, unsigned weight)
{
    const auto add = static_cast<std::uint16_t>(level * weight);
    const auto keep = static_cast<std::uint16_t>(256 - weight);
    int x = 0;
    for (; x + kRun <= pixels; x += kRun, a += kRunBytes, o += kRunBytes) {
        TintRun(a, o, add, keep);
    }
    for (int i = 0; i < (pixels - x) * 4; ++i) {
        // Uses the same formula as TintRun: a * (256 - weight) + level * weight.
        o[i] = Mix(a[i], level, weight);
    }
}

void MaskRow(const std::uint8_t* a, const std::uint8_t* b, std::uint8_t* o, const std::uint16_t* t, int pixels,
             const MaskLevels& levels)
{
    int x = 0;
    // The thresholds hold one entry per pixel, so t moves by kRun while the byte pointers move by
    // kRunBytes.
    for (; x + kRun <= pixels; x += kRun, a += kRunBytes, b += kRunBytes, o += kRunBytes, t += kRun) {
        MaskRun(a, b, o, t, levels);
    }
    for (int k = 0; k < pixels - x; ++k) {
        const unsigned w = MaskWeight(t[k], levels);
        for (int c = 0; c < 4; ++c) {
            o[4 * k + c] = Mix(a[4 * k + c], b[4 * k + c], w);
        }
    }
}

void GatherRow(const std::uint8_t* src, const int* columns, std::uint8_t* o, int pixels)
{
    for (int x = 0; x < pixels; ++x) {
        // A 4-byte memcpy copies a whole pixel without any alignment requirement on the buffers.
        std::memcpy(o + 4 * static_cast<std::size_t>(x), src + 4 * static_cast<std::size_t>(columns[x]), 4);
    }
}

void FillRow(const std::uint8_t* pixel, std::uint8_t* o, int pixels)
{
    std::uint32_t value;
    // The pixel is read once into a 32-bit value and then stored repeatedly.
    std::memcpy(&value, pixel, 4);
    for (int x = 0; x < pixels; ++x) {
        std::memcpy(o + 4 * static_cast<std::size_t>(x), &value, 4);
    }
}

} // namespace palvina
