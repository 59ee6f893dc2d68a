#include "transitions/Geometry.h"
#include "transitions/MaskEffect.h"
#include "transitions/TransitionFamilies.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace palvina {

namespace {

constexpr unsigned kIrisBand = 11;
constexpr float kPi = std::numbers::pi_v<float>;

// The outline of a heart about its middle, as a table of radii by angle: the outermost point of
// the curve (x² + y² - 1)³ = x² y³ (y up) on each ray from the origin.
class HeartOutline {
public:
    HeartOutline()
    {
        for (int i = 0; i < kAngles; ++i) {
            const float angle = static_cast<float>(i) * 2.0f * kPi / kAngles;
            const float c = std::cos(angle);
            const float s = std::sin(angle);
            float r = 1.6f;
            while (r > 0.05f && !Inside(r * c, r * s)) {
                r -= 0.002f;
            }
            radius_[i] = r;
        }
    }

    // The radius at `angle` (radians, y up).
    float radius(float angle) const
    {
        int i = static_cast<int>(std::lround(angle * kAngles / (2.0f * kPi))) % kAngles;
        if (i < 0) {
            i += kAngles;
        }
        return radius_[i];
    }

private:
    static constexpr int kAngles = 1024;

    static bool Inside(float x, float y)
    {
        const float a = x * x + y * y - 1.0f;
        return a * a * a - x * x * y * y * y <= 0.0f;
    }

    float radius_[kAngles];
};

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
        return make([&](int x, int y) { return Length(dx(x), dy(y)); });
    case IrisVariant::CircleIn:
        return make([&](int x, int y) { return -Length(dx(x), dy(y)); });
    case IrisVariant::DiamondOut:
        return make([&](int x, int y) { return std::fabs(dx(x)) + std::fabs(dy(y)); });
    case IrisVariant::DiamondIn:
        return make([&](int x, int y) { return -(std::fabs(dx(x)) + std::fabs(dy(y))); });
    case IrisVariant::BoxOut:
        return make([&](int x, int y) { return std::max(std::fabs(dx(x)) / w, std::fabs(dy(y)) / h); });
    case IrisVariant::BoxIn:
        return make([&](int x, int y) { return -std::max(std::fabs(dx(x)) / w, std::fabs(dy(y)) / h); });
    case IrisVariant::EllipseOut:
        return make([&](int x, int y) { return Length(dx(x) / w, dy(y) / h); });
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
            return sign * Length(px, py) / StarRadius(FastAtan2(px, -py));
        });
    }
    case IrisVariant::HeartOut: {
        const HeartOutline heart;
        return make([&](int x, int y) {
            const float px = dx(x);
            const float py = -dy(y) - h * 0.03f;
            return Length(px, py) / heart.radius(FastAtan2(py, px));
        });
    }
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
            return Length(w / 2.0f - px, h / 2.0f - py);
        });
    case IrisVariant::CircleGrid:
        return make([&](int x, int y) { return Length(cellX(x), cellY(y)); });
    case IrisVariant::DiamondGrid:
        return make([&](int x, int y) { return std::fabs(cellX(x)) + std::fabs(cellY(y)); });
    case IrisVariant::Rings: {
        // Round blinds: rings about the centre, each filling from its inner edge outwards.
        const float ring = static_cast<float>(ScaledLength(96, height));
        return make([&, ring](int x, int y) {
            const float r = Length(dx(x), dy(y)) / ring;
            return r - std::floor(r);
        });
    }
    case IrisVariant::EyeOpen:
        return make([&](int x, int y) {
            const float u = dx(x) / w;
            return std::fabs(dy(y)) / h + 1.6f * u * u;
        });
    }
    return make([&](int x, int y) { return Length(dx(x), dy(y)); });
}

} // namespace palvina
