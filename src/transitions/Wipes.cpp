/*
 * Builds every wipe as a mask effect: each variant only supplies a value per pixel from the
 * pixel's place, and MakeMaskEffect with the soft band kWipeBand does the rest. Straight wipes use
 * the pixel centre as a fraction 0..1 across or down, and diagonal ones use the coordinate sum
 * over w + h. Wave and zigzag wipes add a small ripple. Each reversed variant negates its
 * partner's value.
 */
#include "transitions/MaskEffect.h"
#include "transitions/TransitionFamilies.h"

#include <cmath>
#include <numbers>

namespace palvina {

namespace {

// Wipes have a soft edge about 3% of the transition wide.
constexpr unsigned kWipeBand = 11;

// A sine mapped into 0..1 with period 1: Wave(0) = 0.5, Wave(0.25) = 1, Wave(0.75) = 0.
float Wave(float t)
{
    return 0.5f + 0.5f * std::sin(t * 2.0f * std::numbers::pi_v<float>);
}

// A triangle wave of period 1 in 0..1, also for negative t through floor: Zigzag(0.25) = 0.5,
// Zigzag(0.5) = 1, Zigzag(0.75) = 0.5.
float Zigzag(float t)
{
    const float f = t - std::floor(t);
    return f < 0.5f ? 2.0f * f : 2.0f - 2.0f * f;
}

} // namespace

std::unique_ptr<TransitionEffect> MakeWipe(WipeVariant variant, int width, int height)
{
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // Pixel centres in 0..1 across and down.
    const auto u = [w](int x) { return (static_cast<float>(x) + 0.5f) / w; };
    const auto v = [h](int y) { return (static_cast<float>(y) + 0.5f) / h; };
    const auto make = [&](auto valueAt) { return MakeMaskEffect(width, height, kWipeBand, valueAt); };
    // Diagonals run at 45 degrees on screen, whatever the frame's shape.
    const float diagonal = w + h;
    switch (variant) {
    case WipeVariant::LeftToRight:
        return make([&](int x, int) { return u(x); });
    case WipeVariant::RightToLeft:
        return make([&](int x, int) { return -u(x); });
    case WipeVariant::TopToBottom:
        return make([&](int, int y) { return v(y); });
    case WipeVariant::BottomToTop:
        return make([&](int, int y) { return -v(y); });
    case WipeVariant::TopLeftToBottomRight:
        // For 1920 x 1080 the divisor is 3000, so the top-left pixel gives 0 and the bottom-right
        // one 2998 / 3000.
        return make([&](int x, int y) { return (x + y) / diagonal; });
    case WipeVariant::TopRightToBottomLeft:
        return make([&](int x, int y) { return (width - x + y) / diagonal; });
    case WipeVariant::BottomLeftToTopRight:
        return make([&](int x, int y) { return (x + height - y) / diagonal; });
    case WipeVariant::BottomRightToTopLeft:
        return make([&](int x, int y) { return -(x + y) / diagonal; });
    case WipeVariant::OutFromVerticalCentre:
        return make([&](int x, int) { return std::fabs(u(x) - 0.5f); });
    case WipeVariant::InToVerticalCentre:
        return make([&](int x, int) { return -std::fabs(u(x) - 0.5f); });
    case WipeVariant::OutFromHorizontalCentre:
        return make([&](int, int y) { return std::fabs(v(y) - 0.5f); });
    case WipeVariant::InToHorizontalCentre:
        return make([&](int, int y) { return -std::fabs(v(y) - 0.5f); });
    case WipeVariant::OutFromDiagonal:
        // Distance in pixels across from the line through the top-left and bottom-right corners,
        // zero on it. For 1920 x 1080, row 540 is zero at x = 960.
        return make([&](int x, int y) { return std::fabs(static_cast<float>(x) - (w / h) * static_cast<float>(y)); });
    case WipeVariant::OutFromAntiDiagonal:
        return make([&](int x, int y) {
            return std::fabs(static_cast<float>(x) - (w - (w / h) * static_cast<float>(y)));
        });
    case WipeVariant::WaveLeftToRight:
        // The ripple adds 0..0.12 to u, with two waves down the height.
        return make([&](int x, int y) { return u(x) + 0.12f * Wave(2.0f * v(y)); });
    case WipeVariant::WaveTopToBottom:
        return make([&](int x, int y) { return v(y) + 0.12f * Wave(3.0f * u(x)); });
    case WipeVariant::ZigzagLeftToRight:
        return make([&](int x, int y) { return u(x) + 0.08f * Zigzag(6.0f * v(y)); });
    case WipeVariant::ZigzagTopToBottom:
        return make([&](int x, int y) { return v(y) + 0.08f * Zigzag(10.0f * u(x)); });
    }
    // A variant no case names falls back to left to right.
    return make([&](int x, int) { return u(x); });
}

} // namespace palvina
