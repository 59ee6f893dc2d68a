/*
 * Turns one style number and frame size into a renderer. Impl clamps the style and size once and
 * builds the style's effect through the style table. render checks each frame's size, clamps
 * progress, and then either copies an end frame or hands the in-between frame to the effect.
 * TransitionStyleName reads the same table.
 */
#include "transitions/TransitionRenderer.h"

#include "transitions/StyleTable.h"
#include "transitions/TransitionEffect.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

namespace palvina {

namespace {

void CopyFrame(const ConstFramePixels& source, const FramePixels& out)
{
    // Only width * 4 bytes per row are copied, so any padding past that in `out`'s stride is left
    // as it was.
    const std::size_t bytes = static_cast<std::size_t>(out.width) * kPixelBytes;
    for (int y = 0; y < out.height; ++y) {
        std::memcpy(RowOf(out, y), RowOf(source, y), bytes);
    }
}

template <class Frame>
bool Fits(const Frame& frame, int width, int height)
{
    return frame.data != nullptr && frame.width == width && frame.height == height &&
           frame.stride >= static_cast<std::size_t>(width) * kPixelBytes;
}

} // namespace

class TransitionRenderer::Impl {
public:
    // The effect is built from this->style, this->width and this->height, which the parameters
    // shadow. These are already the clamped values because those members are declared before
    // `effect`. A width of 0 becomes 1, so frames of width 0 then fail Fits.
    Impl(int style, int width, int height)
        : style(ClampStyle(style))
        , width(std::max(1, width))
        , height(std::max(1, height))
        , effect(MakeEffect(StyleEntryOf(this->style), this->width, this->height))
    {
    }

    int style;
    int width;
    int height;
    std::unique_ptr<TransitionEffect> effect;
};

TransitionRenderer::TransitionRenderer(int style, int width, int height)
    : impl_(std::make_unique<Impl>(style, width, height))
{
}

TransitionRenderer::~TransitionRenderer() = default;

void TransitionRenderer::render(const ConstFramePixels& from, const ConstFramePixels& to, int progress,
                                const FramePixels& out)
{
    // A frame of another size would be read or written out of bounds: refuse it.
    const int width = impl_->width;
    const int height = impl_->height;
    if (!Fits(from, width, height) || !Fits(to, width, height) || !Fits(out, width, height)) {
        throw std::invalid_argument("transition frames do not have the renderer's size");
    }
    // Progress 0 and kTransitionProgressMax give exact copies of the end frames, so effects only
    // ever see 1..65535.
    progress = std::clamp(progress, 0, kTransitionProgressMax);
    if (progress == 0) {
        CopyFrame(from, out);
    } else if (progress == kTransitionProgressMax) {
        CopyFrame(to, out);
    } else {
        impl_->effect->draw(from, to, progress, out);
    }
}

int TransitionRenderer::style() const
{
    return impl_->style;
}

const char* TransitionStyleName(int style)
{
    return StyleEntryOf(style).name;
}

} // namespace palvina
