/*
 * Checks the pixel row kernels against plain integer formulas, byte by byte, on random
 * 4-byte-per-pixel rows from fixed seeds, so any failure repeats. Row lengths run from 0 to 257,
 * and weights and band widths reach both ends of their ranges. Each output buffer carries one 0xEE
 * guard byte past the row, which must still be there afterwards to show the kernel wrote nothing
 * beyond it.
 */
#include "transitions/PixelRows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

namespace palvina {
namespace {

// The blends written out plainly, one byte at a time.
std::uint8_t ReferenceMix(int a, int b, int weight)
{
    // Weight 0 gives a and 256 gives b, and the division truncates. For a=10, b=200, weight 128:
    // (1280 + 25600) / 256 = 105.
    return static_cast<std::uint8_t>((a * (256 - weight) + b * weight) / 256);
}

int ReferenceMaskWeight(int edge, int threshold, int band)
{
    // For edge 20000, threshold 19000 and band 2^11: 1000 * 256 / 2048 = 125. A threshold at or
    // above the edge gives 0, and a threshold 2048 or more below the edge reaches the 256 cap.
    return std::clamp((edge - threshold) * 256 / band, 0, 256);
}

std::vector<std::uint8_t> RandomBytes(std::size_t count, unsigned seed)
{
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> byte(0, 255);
    std::vector<std::uint8_t> bytes(count);
    for (auto& b : bytes) {
        b = static_cast<std::uint8_t>(byte(random));
    }
    return bytes;
}

// Row lengths around the kernels' run length, and weights including both ends.
class BlendKernels : public ::testing::TestWithParam<int> {
protected:
    int pixels() const { return GetParam(); }
};

TEST_P(BlendKernels, BlendRowMatchesReference)
{
    const auto a = RandomBytes(static_cast<std::size_t>(pixels()) * 4, 1);
    const auto b = RandomBytes(static_cast<std::size_t>(pixels()) * 4, 2);
    // Weights 0 and 256 must reproduce a and b exactly, while 255 and 1 probe rounding next to the
    // ends.
    for (int weight : {0, 1, 77, 128, 255, 256}) {
        // One byte past the row shows that nothing is written beyond it.
        std::vector<std::uint8_t> out(a.size() + 1, 0xEE);
        BlendRow(a.data(), b.data(), out.data(), pixels(), static_cast<unsigned>(weight));
        for (std::size_t i = 0; i < a.size(); ++i) {
            ASSERT_EQ(out[i], ReferenceMix(a[i], b[i], weight)) << "byte " << i << " weight " << weight;
        }
        EXPECT_EQ(out.back(), 0xEE);
    }
}

TEST_P(BlendKernels, TintRowMatchesReference)
{
    const auto a = RandomBytes(static_cast<std::size_t>(pixels()) * 4, 3);
    for (int level : {0, 255, 90}) {
        for (int weight : {0, 3, 200, 256}) {
            std::vector<std::uint8_t> out(a.size() + 1, 0xEE);
            TintRow(a.data(), out.data(), pixels(), static_cast<std::uint8_t>(level), static_cast<unsigned>(weight));
            for (std::size_t i = 0; i < a.size(); ++i) {
                ASSERT_EQ(out[i], ReferenceMix(a[i], level, weight)) << "byte " << i;
            }
            EXPECT_EQ(out.back(), 0xEE);
        }
    }
}

TEST_P(BlendKernels, MaskRowMatchesReference)
{
    const auto a = RandomBytes(static_cast<std::size_t>(pixels()) * 4, 4);
    const auto b = RandomBytes(static_cast<std::size_t>(pixels()) * 4, 5);
    std::mt19937 random(6);
    std::uniform_int_distribution<int> level(0, 65535);
    std::vector<std::uint16_t> thresholds(static_cast<std::size_t>(pixels()));
    for (auto& t : thresholds) {
        t = static_cast<std::uint16_t>(level(random));
    }
    // Band 2^0 = 1 makes any threshold below the edge switch fully to b. Edge 0 leaves every pixel
    // on a, and 65535 is the top threshold value.
    for (unsigned bandLog2 : {0u, 3u, 8u, 11u, 15u}) {
        for (int edge : {0, 1, 20000, 40000, 65535}) {
            const MaskLevels levels = MaskLevels::Make(static_cast<unsigned>(edge), bandLog2);
            std::vector<std::uint8_t> out(a.size() + 1, 0xEE);
            MaskRow(a.data(), b.data(), out.data(), thresholds.data(), pixels(), levels);
            for (int x = 0; x < pixels(); ++x) {
                const int weight = ReferenceMaskWeight(edge, thresholds[static_cast<std::size_t>(x)], 1 << bandLog2);
                for (int c = 0; c < 4; ++c) {
                    const std::size_t i = static_cast<std::size_t>(4 * x + c);
                    ASSERT_EQ(out[i], ReferenceMix(a[i], b[i], weight))
                        << "pixel " << x << " band 2^" << bandLog2 << " edge " << edge;
                }
            }
            EXPECT_EQ(out.back(), 0xEE);
        }
    }
}

// Length 0 must write nothing, so the guard byte is the whole check.
INSTANTIATE_TEST_SUITE_P(RowLengths, BlendKernels, ::testing::Values(0, 1, 31, 32, 33, 64, 100, 257));

TEST(PixelRows, GatherAndFill)
{
    const auto source = RandomBytes(10 * 4, 7);
    // Columns repeat and run backwards, so GatherRow must copy any listed source pixel, duplicates
    // included.
    const std::vector<int> columns = {9, 0, 0, 4, 3};
    std::vector<std::uint8_t> out(columns.size() * 4 + 1, 0xEE);
    GatherRow(source.data(), columns.data(), out.data(), static_cast<int>(columns.size()));
    for (std::size_t x = 0; x < columns.size(); ++x) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(out[4 * x + c], source[4 * static_cast<std::size_t>(columns[x]) + c]);
        }
    }
    EXPECT_EQ(out.back(), 0xEE);
    // source.data() + 8 is pixel 2 of the source, and all three output pixels must equal it.
    FillRow(source.data() + 8, out.data(), 3);
    for (int x = 0; x < 3; ++x) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(out[static_cast<std::size_t>(4 * x + c)], source[static_cast<std::size_t>(8 + c)]);
        }
    }
}

} // namespace
} // namespace palvina
