#include "transitions/MaskEffect.h"
#include "transitions/TransitionFamilies.h"

#include <algorithm>
#include <cmath>

namespace palvina {

namespace {

// The edge of each blind is soft over about 3% of its sweep.
constexpr unsigned kBlindBand = 11;
// Checkerboard cells fade in over half the transition: one colour, then the other.
constexpr unsigned kCheckerFadeBand = 15;

// Where a position lies inside its band of `size`, 0 at the band's start to 1 at its end.
float Within(int position, float size)
{
    const float p = (static_cast<float>(position) + 0.5f) / size;
    return p - std::floor(p);
}

} // namespace

std::unique_ptr<TransitionEffect> MakeBlinds(BlindsVariant variant, int bands, int width, int height)
{
    const float across = static_cast<float>(width) / static_cast<float>(std::max(1, bands));
    const float down = static_cast<float>(height) / static_cast<float>(std::max(1, bands));
    const auto make = [&](auto valueAt, unsigned band = kBlindBand) {
        return MakeMaskEffect(width, height, band, valueAt);
    };
    // Square cells, `bands` of them down the frame.
    const float cell = std::max(1.0f, down);
    switch (variant) {
    case BlindsVariant::Down:
        return make([&](int, int y) { return Within(y, down); });
    case BlindsVariant::Up:
        return make([&](int, int y) { return 1.0f - Within(y, down); });
    case BlindsVariant::Right:
        return make([&](int x, int) { return Within(x, across); });
    case BlindsVariant::Left:
        return make([&](int x, int) { return 1.0f - Within(x, across); });
    case BlindsVariant::OpenHorizontal:
        return make([&](int, int y) { return std::fabs(Within(y, down) - 0.5f); });
    case BlindsVariant::OpenVertical:
        return make([&](int x, int) { return std::fabs(Within(x, across) - 0.5f); });
    case BlindsVariant::CheckerAcross:
        // Each cell wipes left to right; every other row starts a cell behind, so the middle
        // of the transition is a checkerboard.
        return make([&](int x, int y) {
            const int row = static_cast<int>(static_cast<float>(y) / cell);
            return Within(x + (row % 2) * static_cast<int>(cell), 2.0f * cell);
        });
    case BlindsVariant::CheckerDown:
        return make([&](int x, int y) {
            const int column = static_cast<int>(static_cast<float>(x) / cell);
            return Within(y + (column % 2) * static_cast<int>(cell), 2.0f * cell);
        });
    case BlindsVariant::CheckerFade:
        return make(
            [&](int x, int y) {
                const int column = static_cast<int>(static_cast<float>(x) / cell);
                const int row = static_cast<int>(static_cast<float>(y) / cell);
                return static_cast<float>((row + column) % 2);
            },
            kCheckerFadeBand);
    case BlindsVariant::GridClosing:
        // Each cell of the old picture shrinks to its centre.
        return make([&](int x, int y) {
            return 1.0f - 2.0f * std::max(std::fabs(Within(x, cell) - 0.5f), std::fabs(Within(y, cell) - 0.5f));
        });
    case BlindsVariant::Diagonal:
        return make([&](int x, int y) { return Within(x + y, 1.5f * cell); });
    }
    return make([&](int, int y) { return Within(y, down); });
}

} // namespace palvina
