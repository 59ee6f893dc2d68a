/*
 * Builds the angle-based wipes: each variant turns a pixel centre into a float from its angle
 * about the frame centre, the middle of the top or bottom edge, or a corner, in some cases mixed
 * with its distance from the centre, and passes that shape function to MakeMaskEffect with band
 * kClockBand. The single integer `parameter` has three uses: a start angle in degrees, a blade
 * count, and a number of spiral windings.
 */
#include "transitions/Geometry.h"
#include "transitions/MaskEffect.h"
#include "transitions/TransitionFamilies.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace palvina {

namespace {

constexpr unsigned kClockBand = 10;
constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kTurn = 2.0f * kPi;

float Fraction(float value)
{
    return value - std::floor(value);
}

} // namespace

std::unique_ptr<TransitionEffect> MakeClockWipe(ClockVariant variant, int parameter, int width, int height)
{
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const auto px = [](int x) { return static_cast<float>(x) + 0.5f; };
    const auto py = [](int y) { return static_cast<float>(y) + 0.5f; };
    // Angle about the centre in turns: 0 at 12 o'clock, growing clockwise.
    const auto turn = [&](int x, int y) {
        // The x offset goes first and the upward offset second, so the angle is measured from
        // straight up and grows towards the right. The result in -0.5..0.5 turns is wrapped to
        // 0..1: a pixel at 9 o'clock gives atan2(-, 0) = -pi/2, so -0.25, which wraps to 0.75.
        return Fraction(FastAtan2(px(x) - w / 2.0f, h / 2.0f - py(y)) / kTurn);
    };
    // The parameter in degrees as turns: 90 gives 0.25.
    const float start = static_cast<float>(parameter) / 360.0f;
    // Clamped so that a parameter of 0 or less still gives one blade.
    const int blades = std::max(1, parameter);
    // Half the diagonal, so a pixel's distance from the centre divided by it stays within 0..1,
    // reaching 1 only at the corners.
    const float radius = Length(w, h) / 2.0f;
    const auto make = [&](auto valueAt) { return MakeMaskEffect(width, height, kClockBand, valueAt); };
    switch (variant) {
    case ClockVariant::Clockwise:
        // 0 at the start angle, rising clockwise to just under 1 just before it; with start 0.25,
        // a pixel at 12 o'clock gets 0.75.
        return make([&](int x, int y) { return Fraction(turn(x, y) - start); });
    case ClockVariant::CounterClockwise:
        return make([&](int x, int y) { return Fraction(start - turn(x, y)); });
    case ClockVariant::DoubleClockwise:
        // Doubling before the wrap repeats 0..1 every half turn, so opposite points on the circle
        // share a value.
        return make([&](int x, int y) { return Fraction(2.0f * (turn(x, y) - start)); });
    case ClockVariant::DoubleCounterClockwise:
        return make([&](int x, int y) { return Fraction(2.0f * (start - turn(x, y))); });
    case ClockVariant::FanTop:
        // About the middle of the top edge, sweeping from the left edge round to the right.
        return make([&](int x, int y) { return -FastAtan2(py(y), px(x) - w / 2.0f); });
    case ClockVariant::FanBottom:
        // The angle about the middle of the bottom edge: near 0 along the right side, near pi
        // along the left.
        return make([&](int x, int y) { return FastAtan2(h - py(y), px(x) - w / 2.0f); });
    case ClockVariant::Pinwheel:
        // With 4 blades, each quarter turn runs through 0..1 again.
        return make([&](int x, int y) { return Fraction(static_cast<float>(blades) * turn(x, y)); });
    case ClockVariant::PinwheelReverse:
        return make([&](int x, int y) { return Fraction(-static_cast<float>(blades) * turn(x, y)); });
    case ClockVariant::CornerTopLeft:
        // The angle about the top-left corner: 0 along the top edge, pi/2 along the left edge.
        return make([&](int x, int y) { return FastAtan2(py(y), px(x)); });
    case ClockVariant::CornerBottomRight:
        return make([&](int x, int y) { return FastAtan2(h - py(y), w - px(x)); });
    case ClockVariant::Spiral:
        // The angle plus the distance: the boundary winds `parameter` times round the centre.
        return make([&](int x, int y) {
            return turn(x, y) + static_cast<float>(parameter) *
                                    Length(px(x) - w / 2.0f, py(y) - h / 2.0f) / radius;
        });
    case ClockVariant::Sunburst:
        return make([&](int x, int y) {
            // 1 at the edges of each blade, where the wrapped fraction is near 0 or 1, and 0 in
            // its middle, where the fraction is 0.5; the value mixes this half and half with the
            // scaled distance.
            const float ray = std::fabs(2.0f * Fraction(static_cast<float>(blades) * turn(x, y)) - 1.0f);
            return 0.5f * Length(px(x) - w / 2.0f, py(y) - h / 2.0f) / radius + 0.5f * ray;
        });
    case ClockVariant::WedgeTop:
        // turn is 0.5 at 6 o'clock, so the value is highest (0) there and lowest (-0.5) at 12
        // o'clock; WedgeBottom uses the same measure with the sign flipped.
        return make([&](int x, int y) { return -std::fabs(turn(x, y) - 0.5f); });
    case ClockVariant::WedgeBottom:
        return make([&](int x, int y) { return std::fabs(turn(x, y) - 0.5f); });
    }
    // Reached only for a variant value outside the cases above.
    return make([&](int x, int y) { return turn(x, y); });
}

} // namespace palvina
