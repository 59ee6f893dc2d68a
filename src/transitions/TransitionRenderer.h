#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

namespace palvina {

// The numbered transition effects of the screen saver's slideshow (and the album builder's
// sample view): style 1 to kTransitionStyleCount, each a distinct effect.
inline constexpr int kTransitionStyleCount = 150;

// Progress of a transition in fixed point: 0 shows the old picture, kTransitionProgressMax the
// new one.
inline constexpr int kTransitionProgressMax = 65536;

// A view of 32-bit pixels, rows top-down; the four bytes of a pixel are treated alike (any
// channel order: QImage::Format_RGB32 and the Bitmap's Bgrx32 both fit).
struct FramePixels {
    std::uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    std::size_t stride = 0; // bytes per row, at least width * 4
};

struct ConstFramePixels {
    const std::uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    std::size_t stride = 0;
};

// Renders one transition of a given style and frame size. Construction prepares what the style
// needs (tables, noise, shapes) so that each frame costs only the pixel work; one instance serves
// every frame of one transition. Not thread-safe; instances are independent.
class TransitionRenderer {
public:
    // style outside 1..kTransitionStyleCount is clamped into it. width/height >= 1.
    TransitionRenderer(int style, int width, int height);
    ~TransitionRenderer();
    TransitionRenderer(const TransitionRenderer&) = delete;
    TransitionRenderer& operator=(const TransitionRenderer&) = delete;

    // Writes the frame at `progress` (clamped to 0..kTransitionProgressMax) into `out`. `from`
    // (the picture on show before), `to` (the new picture) and `out` must all have the
    // renderer's size; `out` may not alias `from` or `to`. At progress 0 `out` equals `from`,
    // at kTransitionProgressMax it equals `to`.
    void render(const ConstFramePixels& from, const ConstFramePixels& to, int progress,
                const FramePixels& out);

    int style() const;

    class Impl;

private:
    std::unique_ptr<Impl> impl_;
};

// A short English name of the style ("wipe left to right", "iris circle out" ...), for the
// benchmark table and the screenshots.
const char* TransitionStyleName(int style);

} // namespace palvina
