#pragma once

#include "compose/Bitmap.h"

#include <cstdint>

namespace palvina::synth {

// A landscape that compresses like a real photo: sky with clouds, hazy ridges, textured hills,
// trees and houses with hard edges, and sensor grain on every pixel. The scene is laid out
// relative to the size, the texture and grain are per pixel, so every size has the detail a
// camera of that resolution would record. Pure function of its arguments.
// `detail` scales the contrast of the fine texture (rock, trees, grass) and of the grain: 1 is a
// photo of a fairly calm scene (about 1.5 bits per pixel at JPEG quality 90); about 2.5 gives
// the busy foliage and grain of a dense one (about 3 bits per pixel).
Bitmap PaintPhoto(int width, int height, std::uint32_t seed, float detail = 1.0f);

} // namespace palvina::synth
