#pragma once

#include <algorithm>
#include <cmath>

namespace palvina {

// The shape functions run once per pixel when a transition is prepared; these cheaper forms of
// the library functions keep that short at full screen size.

// atan2 within 1e-5 radians (the odd polynomial of Abramowitz and Stegun 4.4.47 for the first
// octant, mirrored into the others).
inline float FastAtan2(float y, float x)
{
    const float ax = std::fabs(x);
    const float ay = std::fabs(y);
    const float big = std::max(ax, ay);
    if (big == 0.0f) {
        return 0.0f;
    }
    const float a = std::min(ax, ay) / big;
    const float s = a * a;
    float r = a * (0.9998660f + s * (-0.3302995f + s * (0.1801410f + s * (-0.0851330f + s * 0.0208351f))));
    if (ay > ax) {
        r = 1.57079637f - r;
    }
    if (x < 0.0f) {
        r = 3.14159274f - r;
    }
    return y < 0.0f ? -r : r;
}

// The length of (x, y), without hypot's guards against overflow (pixel offsets cannot overflow).
inline float Length(float x, float y)
{
    return std::sqrt(x * x + y * y);
}

} // namespace palvina
