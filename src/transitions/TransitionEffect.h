#pragma once

#include "transitions/TransitionRenderer.h"

#include <cstddef>
#include <cstdint>

namespace palvina {

// What every style implements: one frame of the transition for a progress strictly between 0
// and kTransitionProgressMax (the renderer copies the end frames itself). Frames are already
// checked to have the effect's size.
class TransitionEffect {
public:
    virtual ~TransitionEffect() = default;
    virtual void draw(const ConstFramePixels& from, const ConstFramePixels& to, int progress,
                      const FramePixels& out) = 0;
};

inline const std::uint8_t* RowOf(const ConstFramePixels& frame, int y)
{
    return frame.data + static_cast<std::size_t>(y) * frame.stride;
}

inline std::uint8_t* RowOf(const FramePixels& frame, int y)
{
    return frame.data + static_cast<std::size_t>(y) * frame.stride;
}

inline constexpr std::size_t kPixelBytes = 4;

// Progress eased in and out (smoothstep), for effects that move pictures.
inline int EaseInOut(int progress)
{
    const long long p = progress;
    const long long max = kTransitionProgressMax;
    return static_cast<int>(p * p * (3 * max - 2 * p) / (max * max));
}

// `value` * progress / kTransitionProgressMax, rounded to nearest.
inline int ScaleByProgress(int value, int progress)
{
    return static_cast<int>((static_cast<long long>(value) * progress + kTransitionProgressMax / 2) /
                            kTransitionProgressMax);
}

} // namespace palvina
