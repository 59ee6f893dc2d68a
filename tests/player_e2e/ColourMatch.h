#pragma once

#include <cstdint>
#include <cstdlib>

namespace palvina::e2e {

// Thumbnails and previews are scaled JPEG pictures: a colour comes back within a few steps.
inline constexpr int kJpegColourTolerance = 24;

// True when every component of the two 0xRRGGBB colours differs by at most `tolerance`.
inline bool ColoursNear(std::uint32_t a, std::uint32_t b, int tolerance = kJpegColourTolerance)
{
    for (int shift : {0, 8, 16}) {
        const int da = static_cast<int>((a >> shift) & 0xFF);
        const int db = static_cast<int>((b >> shift) & 0xFF);
        if (std::abs(da - db) > tolerance) {
            return false;
        }
    }
    return true;
}

} // namespace palvina::e2e
