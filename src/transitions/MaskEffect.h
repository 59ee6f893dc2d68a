#pragma once

#include "transitions/TransitionEffect.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace palvina {

// An effect drawn through a threshold map: every pixel has a value, and the new picture spreads
// over the old one in the order of these values, each pixel fading in over a band of progress.
// The map is made once; each frame compares it with the frame's edge, and runs of pixels that
// are wholly old or wholly new (known from per-run extremes) are plain row copies.
class MaskEffect : public TransitionEffect {
public:
    // bandLog2: the fade of one pixel lasts 2^bandLog2 of the 65536 progress steps (0 = a hard
    // edge).
    MaskEffect(int width, int height, unsigned bandLog2);

    // How values are spread over the transition: Linear keeps their distances (an edge moving at
    // even speed), Even gives every stretch of progress as many pixels (for noise and pictures,
    // whose values bunch up).
    enum class Spread { Linear, Even };

    // Takes one value per pixel, rows top-down, in any range: lower values change first. The
    // lowest value changes at the start of the transition, the highest at its end.
    void setValues(const std::vector<float>& values, Spread spread = Spread::Linear);

    // Takes one whole-number key per pixel, which `fill` writes into the given array (width x
    // height, rows top-down), and spreads them evenly: lower keys change first.
    void setKeys(const std::function<void(std::uint16_t* keys)>& fill);

    void draw(const ConstFramePixels& from, const ConstFramePixels& to, int progress,
              const FramePixels& out) override;

    int width() const { return width_; }
    int height() const { return height_; }

private:
    unsigned topThreshold() const;
    void spreadEvenly();
    void findRunExtremes();

    int width_;
    int height_;
    unsigned bandLog2_;
    int runsPerRow_;
    std::vector<std::uint16_t> thresholds_;
    std::vector<std::uint16_t> runLow_;
    std::vector<std::uint16_t> runHigh_;
};

// Builds a MaskEffect from valueAt(x, y) (a float) called once per pixel.
template <class ValueAt>
std::unique_ptr<TransitionEffect> MakeMaskEffect(int width, int height, unsigned bandLog2, ValueAt&& valueAt,
                                                 MaskEffect::Spread spread = MaskEffect::Spread::Linear)
{
    auto effect = std::make_unique<MaskEffect>(width, height, bandLog2);
    std::vector<float> values(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    std::size_t i = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            values[i++] = static_cast<float>(valueAt(x, y));
        }
    }
    effect->setValues(values, spread);
    return effect;
}

} // namespace palvina
