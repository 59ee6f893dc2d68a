#include "transitions/MaskEffect.h"
#include "transitions/TransitionFamilies.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace palvina {

namespace {

constexpr unsigned kIrisBand = 11;
constexpr float kPi = std::numbers::pi_v<float>;

// The polar radius of a heart (tip down, dip at the origin) in the direction `angle` (y up).
float HeartRadius(float angle)
{
    const float s = std::sin(angle);
    return 2.0f - 2.0f * s + s * std::sqrt(std::fabs(std::cos(angle))) / (s + 1.4f);
}

// The polar radius of a five-pointed star with a point upwards (angle from straight up).
float StarRadius(float angle)
{
    const float f = angle * 5.0f / (2.0f * kPi);
    const float k = std::fabs(f - std::floor(f) - 0.5f) * 2.0f; // 1 at the points, 0 between
    return 0.5f + 0.5f * k;
}

} // namespace

std::unique_ptr<TransitionEffect> MakeIris(IrisVariant variant, int width, int height)
{
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // Offsets of a pixel centre from the frame's centre.
    const auto dx = [w](int x) { return static_cast<float>(x) + 0.5f - w / 2.0f; };
    const auto dy = [h](int y) { return static_cast<float>(y) + 0.5f - h / 2.0f; };
    const auto make = [&](auto valueAt) { return MakeMaskEffect(width, height, kIrisBand, valueAt); };
    const float cell = std::max(1.0f, h / 4.0f);
    // Offsets from the centre of the pixel's cell, in cells.
    const auto cellX = [cell](int x) {
        const float f = (static_cast<float>(x) + 0.5f) / cell;
        return f - std::floor(f) - 0.5f;
    };
    const auto cellY = [cell](int y) {
        const float f = (static_cast<float>(y) + 0.5f) / cell;
        return f - std::floor(f) - 0.5f;
    };
    switch (variant) {
    case IrisVariant::CircleOut:
        return make([&](int x, int y) { return std::hypot(dx(x), dy(y)); });
    case IrisVariant::CircleIn:
        return make([&](int x, int y) { return -std::hypot(dx(x), dy(y)); });
    case IrisVariant::DiamondOut:
        return make([&](int x, int y) { return std::fabs(dx(x)) + std::fabs(dy(y)); });
    case IrisVariant::DiamondIn:
        return make([&](int x, int y) { return -(std::fabs(dx(x)) + std::fabs(dy(y))); });
    case IrisVariant::BoxOut:
        return make([&](int x, int y) { return std::max(std::fabs(dx(x)) / w, std::fabs(dy(y)) / h); });
    case IrisVariant::BoxIn:
        return make([&](int x, int y) { return -std::max(std::fabs(dx(x)) / w, std::fabs(dy(y)) / h); });
    case IrisVariant::EllipseOut:
        return make([&](int x, int y) { return std::hypot(dx(x) / w, dy(y) / h); });
    case IrisVariant::CrossOut:
        return make([&](int x, int y) { return std::min(std::fabs(dx(x)) / w, std::fabs(dy(y)) / h); });
    case IrisVariant::CrossIn:
        return make([&](int x, int y) { return -std::min(std::fabs(dx(x)) / w, std::fabs(dy(y)) / h); });
    case IrisVariant::StarOut:
    case IrisVariant::StarIn: {
        const float sign = variant == IrisVariant::StarOut ? 1.0f : -1.0f;
        return make([&, sign](int x, int y) {
            const float px = dx(x);
            const float py = dy(y);
            return sign * std::hypot(px, py) / StarRadius(std::atan2(px, -py));
        });
    }
    case IrisVariant::HeartOut:
        // The heart's dip sits a little above the centre.
        return make([&](int x, int y) {
            const float px = dx(x);
            const float py = h * 0.18f - dy(y);
            return std::hypot(px, py) / HeartRadius(std::atan2(py, px));
        });
    case IrisVariant::TriangleOut:
        // An upright equilateral triangle: the largest distance along its three edge normals.
        return make([&](int x, int y) {
            const float px = dx(x);
            const float py = dy(y) - h * 0.1f;
            const float a = py;
            const float b = -0.5f * py + 0.8660254f * px;
            const float c = -0.5f * py - 0.8660254f * px;
            return std::max({a, b, c});
        });
    case IrisVariant::CornerCircles:
        return make([&](int x, int y) {
            const float px = std::fabs(dx(x));
            const float py = std::fabs(dy(y));
            return std::hypot(w / 2.0f - px, h / 2.0f - py);
        });
    case IrisVariant::CircleGrid:
        return make([&](int x, int y) { return std::hypot(cellX(x), cellY(y)); });
    case IrisVariant::DiamondGrid:
        return make([&](int x, int y) { return std::fabs(cellX(x)) + std::fabs(cellY(y)); });
    case IrisVariant::Rings: {
        // Eight rings, each filling from its inner edge, the outer ones later.
        const float radius = std::hypot(w, h) / 2.0f;
        return make([&, radius](int x, int y) {
            const float r = std::hypot(dx(x), dy(y)) / radius * 8.0f;
            return 0.5f * (r - std::floor(r)) + 0.5f * r / 8.0f;
        });
    }
    case IrisVariant::EyeOpen:
        return make([&](int x, int y) {
            const float u = dx(x) / w;
            return std::fabs(dy(y)) / h + 1.6f * u * u;
        });
    }
    return make([&](int x, int y) { return std::hypot(dx(x), dy(y)); });
}

} // namespace palvina
