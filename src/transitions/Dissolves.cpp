/*
 * Builds the dissolve transitions as mask effects whose per-pixel value comes from a seeded hash,
 * cloud noise, or a weighted mix of position and hash, plus one effect that orders pixels by the
 * old picture's brightness. That last one owns its own MaskEffect, and it can fill the keys only
 * once it has a frame to read, so its draw builds them on the first call and then passes every
 * call on to the mask.
 */
#include "transitions/Geometry.h"
#include "transitions/MaskEffect.h"
#include "transitions/Noise.h"
#include "transitions/TransitionFamilies.h"

#include <algorithm>
#include <cmath>

namespace palvina {

namespace {

// Brightness of a pixel (any channel order: the three colour bytes weigh alike enough).
int Brightness(const std::uint8_t* pixel)
{
    // Weights 1, 2, 1 give a range of 0..1020.
    return pixel[0] + 2 * pixel[1] + pixel[2];
}

// Dissolves in the order of the old picture's brightness. The order is known only once the
// picture is, so the map is made at the first frame.
class BrightnessDissolve : public TransitionEffect {
public:
    // The mask's band is 2^13 of the 0..65535 range.
    BrightnessDissolve(int width, int height, bool darkFirst)
        : mask_(width, height, 13)
        , darkFirst_(darkFirst)
    {
    }

    void draw(const ConstFramePixels& from, const ConstFramePixels& to, int progress,
              const FramePixels& out) override
    {
        // The keys come only from the `from` picture of the first draw; later calls reuse them
        // even if that picture changes.
        if (!ready_) {
            mask_.setKeys([&](std::uint16_t* keys) {
                // xorshift needs a nonzero state, because a zero state would stay zero and add no
                // noise.
                std::uint32_t noise = 0x9E3779B9U;
                for (int y = 0; y < mask_.height(); ++y) {
                    // Pixels are 4 bytes apart, and only the first three feed Brightness.
                    const std::uint8_t* row = RowOf(from, y);
                    for (int x = 0; x < mask_.width(); ++x) {
                        // A little noise (xorshift) breaks up flat areas, which would otherwise
                        // switch at once.
                        noise ^= noise << 13;
                        noise ^= noise >> 17;
                        noise ^= noise << 5;
                        // Brightness * 32 reaches 32640 and noise >> 22 adds 0..1023, so a level
                        // stays within 33663 and fits a uint16. This also holds after 65535 -
                        // level for the bright-first order.
                        const int level = Brightness(row + 4 * static_cast<std::size_t>(x)) * 32 +
                                          static_cast<int>(noise >> 22);
                        *keys++ = static_cast<std::uint16_t>(darkFirst_ ? level : 65535 - level);
                    }
                }
            });
            ready_ = true;
        }
        mask_.draw(from, to, progress, out);
    }

private:
    MaskEffect mask_;
    bool darkFirst_;
    bool ready_ = false;
};

} // namespace

std::unique_ptr<TransitionEffect> MakeDissolve(DissolveVariant variant, int parameter, int width, int height)
{
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    // Folding the variant into the seed means two variants with the same parameter hash to
    // different patterns.
    const std::uint32_t seed = static_cast<std::uint32_t>(variant) * 131U + static_cast<std::uint32_t>(parameter);
    const int size = ScaledLength(parameter, height);
    switch (variant) {
    case DissolveVariant::Pixels:
        // Band 0 means each pixel switches with no fade, in an order set by its own hash.
        return MakeMaskEffect(width, height, 0, [&](int x, int y) { return HashUnit(x, y, seed); });
    case DissolveVariant::Soft:
        return MakeMaskEffect(width, height, 14, [&](int x, int y) { return HashUnit(x, y, seed); });
    case DissolveVariant::Blocks:
        // Every pixel in a size x size block hashes the same cell, so the whole block switches as
        // one.
        return MakeMaskEffect(width, height, 10, [&](int x, int y) { return HashUnit(x / size, y / size, seed); });
    case DissolveVariant::HorizontalLines:
        // One hash per band of `size` rows, so whole horizontal strips switch together.
        return MakeMaskEffect(width, height, 9, [&](int, int y) { return HashUnit(0, y / size, seed); });
    case DissolveVariant::VerticalLines:
        return MakeMaskEffect(width, height, 9, [&](int x, int) { return HashUnit(x / size, 0, seed); });
    case DissolveVariant::Clouds: {
        const CloudNoise noise(width, height, size, seed);
        return MakeMaskEffect(
            width, height, 12, [&](int x, int y) { return noise.at(x, y); }, MaskEffect::Spread::Even);
    }
    case DissolveVariant::Rain:
        // Columns run down, each starting at its own time.
        return MakeMaskEffect(width, height, 11, [&](int x, int y) {
            // Height weighs 0.55 and the column hash 0.45, so a column hashed to 0 spans 0..0.55
            // and one hashed to 1 spans 0.45..1; the columns overlap but start at different times.
            return 0.55f * (static_cast<float>(y) + 0.5f) / h + 0.45f * HashUnit(x / size, 0, seed);
        });
    case DissolveVariant::Streaks:
        return MakeMaskEffect(width, height, 11, [&](int x, int y) {
            return 0.6f * (static_cast<float>(x) + 0.5f) / w + 0.4f * HashUnit(0, y / size, seed);
        });
    case DissolveVariant::NoisyLeftToRight:
        return MakeMaskEffect(width, height, 10, [&](int x, int y) {
            // The noise shifts each pixel by at most a quarter of the range, which roughens the
            // left-to-right edge without breaking it up.
            return 0.75f * (static_cast<float>(x) + 0.5f) / w + 0.25f * HashUnit(x, y, seed);
        });
    case DissolveVariant::NoisyTopToBottom:
        return MakeMaskEffect(width, height, 10, [&](int x, int y) {
            return 0.75f * (static_cast<float>(y) + 0.5f) / h + 0.25f * HashUnit(x, y, seed);
        });
    case DissolveVariant::Sparkle: {
        const float radius = Length(w, h) / 2.0f;
        return MakeMaskEffect(width, height, 10, [&](int x, int y) {
            const float r = Length(static_cast<float>(x) + 0.5f - w / 2.0f, static_cast<float>(y) + 0.5f - h / 2.0f);
            // Distance from the centre, scaled to 0..1 by the half diagonal, weighs 0.7 and noise
            // weighs 0.3.
            return 0.7f * r / radius + 0.3f * HashUnit(x, y, seed);
        });
    }
    case DissolveVariant::DarkFirst:
    case DissolveVariant::BrightFirst:
        return std::make_unique<BrightnessDissolve>(width, height, variant == DissolveVariant::DarkFirst);
    }
    // Reached only for a variant value outside the cases above.
    return MakeMaskEffect(width, height, 0, [&](int x, int y) { return HashUnit(x, y, seed); });
}

} // namespace palvina
