#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace palvina::e2e {

// A skin picture of the program folder as 0xRRGGBB pixels, row by row; empty when it cannot be
// read. (Read with Qt in a file of its own: Xlib's macros and Qt's headers do not mix.)
struct SkinPixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

SkinPixels ReadSkinPicture(const std::string& path);

inline constexpr std::uint32_t kFuchsia = 0xFF00FF;

} // namespace palvina::e2e
