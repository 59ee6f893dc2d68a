#include "transitions/Geometry.h"
#include "transitions/MaskEffect.h"
#include "transitions/Noise.h"
#include "transitions/TransitionFamilies.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace palvina {

namespace {

// Blocks fade in quickly, a few at a time.
constexpr unsigned kBlockBand = 12;
constexpr unsigned kGrowBand = 10;

// The order of the blocks of a columns x rows grid walked in a spiral from the outside in.
std::vector<int> SpiralOrder(int columns, int rows)
{
    std::vector<int> order(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), 0);
    int left = 0;
    int top = 0;
    int right = columns - 1;
    int bottom = rows - 1;
    int next = 0;
    const auto set = [&](int c, int r) { order[static_cast<std::size_t>(r * columns + c)] = next++; };
    while (left <= right && top <= bottom) {
        for (int c = left; c <= right; ++c) {
            set(c, top);
        }
        for (int r = top + 1; r <= bottom; ++r) {
            set(right, r);
        }
        if (top < bottom) {
            for (int c = right - 1; c >= left; --c) {
                set(c, bottom);
            }
        }
        if (left < right) {
            for (int r = bottom - 1; r > top; --r) {
                set(left, r);
            }
        }
        ++left;
        ++top;
        --right;
        --bottom;
    }
    return order;
}

} // namespace

std::unique_ptr<TransitionEffect> MakeBlocks(BlocksVariant variant, int width, int height)
{
    const int size = ScaledLength(180, height);
    const int columns = (width + size - 1) / size;
    const int rows = (height + size - 1) / size;
    const float fsize = static_cast<float>(size);
    // Offset of a pixel from its block's centre, -0.5..0.5 of a block.
    const auto local = [fsize, size](int position) {
        return (static_cast<float>(position % size) + 0.5f) / fsize - 0.5f;
    };
    // How far a growing square has to grow to reach the pixel; the outermost ring is reached at
    // once, so no thin outlines of the old picture linger between the blocks.
    const auto growth = [&](int x, int y) {
        return std::min(0.44f, std::max(std::fabs(local(x)), std::fabs(local(y))));
    };
    const auto make = [&](auto orderOf, unsigned band = kBlockBand) {
        return MakeMaskEffect(width, height, band,
                              [&](int x, int y) { return static_cast<float>(orderOf(x / size, y / size, x, y)); });
    };
    switch (variant) {
    case BlocksVariant::Rows:
        return make([&](int c, int r, int, int) { return r * columns + c; });
    case BlocksVariant::Snake:
        return make([&](int c, int r, int, int) { return r * columns + (r % 2 == 0 ? c : columns - 1 - c); });
    case BlocksVariant::ColumnSnake:
        return make([&](int c, int r, int, int) { return c * rows + (c % 2 == 0 ? r : rows - 1 - r); });
    case BlocksVariant::SpiralIn:
    case BlocksVariant::SpiralOut: {
        const std::vector<int> order = SpiralOrder(columns, rows);
        const int sign = variant == BlocksVariant::SpiralIn ? 1 : -1;
        return make([&](int c, int r, int, int) { return sign * order[static_cast<std::size_t>(r * columns + c)]; });
    }
    case BlocksVariant::Diagonal:
        return make([&](int c, int r, int, int) { return (r + c) * columns + c; });
    case BlocksVariant::FromCentre:
        return make([&](int c, int r, int, int) {
            const float cx = (static_cast<float>(c) + 0.5f) * fsize - static_cast<float>(width) / 2.0f;
            const float cy = (static_cast<float>(r) + 0.5f) * fsize - static_cast<float>(height) / 2.0f;
            return Length(cx, cy) + fsize * 0.3f * HashUnit(c, r, 7);
        });
    case BlocksVariant::GrowDiagonal:
        return make(
            [&](int c, int r, int x, int y) {
                const float delay = static_cast<float>(r + c) / static_cast<float>(std::max(1, rows + columns - 2));
                return 0.5f * delay + 0.5f * growth(x, y);
            },
            kGrowBand);
    case BlocksVariant::GrowRandom:
        return make(
            [&](int c, int r, int x, int y) {
                return 0.5f * HashUnit(c, r, 11) + 0.5f * growth(x, y);
            },
            kGrowBand);
    case BlocksVariant::Bricks:
        // Bricks twice as wide as high, every other course shifted by half a brick.
        return MakeMaskEffect(width, height, kBlockBand, [&](int x, int y) {
            const int brickHeight = std::max(1, size / 3);
            const int brickWidth = 2 * brickHeight;
            const int course = y / brickHeight;
            const int shifted = x + (course % 2) * (brickWidth / 2);
            return HashUnit(shifted / brickWidth, course, 23);
        });
    }
    return make([&](int c, int r, int, int) { return r * columns + c; });
}

} // namespace palvina
