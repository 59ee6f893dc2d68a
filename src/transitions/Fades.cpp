/*
 * Implements the fades that treat the whole frame alike: a cross blend, a fade through a flat grey
 * level, and a pixelation that coarsens the old picture and then refines the new one. On each
 * call, each effect turns the progress into a weight or a block size and writes every row of the
 * output, leaving the per-pixel work to the row helpers.
 */
#include "transitions/PixelRows.h"
#include "transitions/TransitionFamilies.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace palvina {

namespace {

// Progress as a blend weight 0..256.
unsigned WeightOf(long long progress)
{
    // Adding half the maximum before dividing rounds to the nearest weight: progress at half the
    // maximum gives 128, and the full maximum gives 256.
    return static_cast<unsigned>((progress * 256 + kTransitionProgressMax / 2) / kTransitionProgressMax);
}

class CrossFade : public TransitionEffect {
public:
    explicit CrossFade(int height)
        : height_(height)
    {
    }

    void draw(const ConstFramePixels& from, const ConstFramePixels& to, int progress,
              const FramePixels& out) override
    {
        const unsigned weight = WeightOf(progress);
        for (int y = 0; y < height_; ++y) {
            // The width comes from `out`; only the height is stored.
            BlendRow(RowOf(from, y), RowOf(to, y), RowOf(out, y), out.width, weight);
        }
    }

private:
    int height_;
};

// The old picture fades to a grey level in the first half, the new one out of it in the second.
class FadeThrough : public TransitionEffect {
public:
    FadeThrough(int height, std::uint8_t level)
        : height_(height)
        , level_(level)
    {
    }

    void draw(const ConstFramePixels& from, const ConstFramePixels& to, int progress,
              const FramePixels& out) override
    {
        // Before the midpoint the old picture is the source; from the midpoint on, the new one is.
        const bool first = progress < kTransitionProgressMax / 2;
        const ConstFramePixels& source = first ? from : to;
        // The distance is from whichever end is nearer, so the weight grows towards the middle
        // from both sides.
        const long long distance = first ? progress : kTransitionProgressMax - progress;
        // Doubling makes the weight reach 256 at the midpoint: at a quarter of the way, the
        // distance is a quarter of the maximum and the weight is 128.
        const unsigned weight = WeightOf(2 * distance);
        for (int y = 0; y < height_; ++y) {
            TintRow(RowOf(source, y), RowOf(out, y), out.width, level_, weight);
        }
    }

private:
    int height_;
    std::uint8_t level_;
};

// The old picture breaks into ever larger blocks; at the coarsest the new one takes over and its
// blocks grow finer again.
class Pixelate : public TransitionEffect {
public:
    Pixelate(int width, int height)
        : width_(width)
        , height_(height)
        , largest_(std::max(2, ScaledLength(48, height)))
    {
    }

    void draw(const ConstFramePixels& from, const ConstFramePixels& to, int progress,
              const FramePixels& out) override
    {
        const bool first = progress < kTransitionProgressMax / 2;
        const ConstFramePixels& source = first ? from : to;
        // 0 at either end, kTransitionProgressMax in the middle.
        const int peak = kTransitionProgressMax - std::abs(2 * progress - kTransitionProgressMax);
        // The block size is 1 at either end, which copies the picture unchanged, and largest_ at
        // the midpoint.
        const int size = 1 + ScaleByProgress(largest_ - 1, peak);
        for (int top = 0; top < height_; top += size) {
            const int bottom = std::min(height_, top + size);
            // Samples the middle row of the block, clamped for a cut-off last block: with size 10
            // and height 25, the block at top 20 samples row 24 instead of 25.
            const std::uint8_t* sample = RowOf(source, std::min(top + size / 2, bottom - 1));
            std::uint8_t* firstRow = RowOf(out, top);
            for (int left = 0; left < width_; left += size) {
                const int right = std::min(width_, left + size);
                const int column = std::min(left + size / 2, right - 1);
                // Repeats the block's middle pixel across its width in the block's first output
                // row.
                FillRow(sample + static_cast<std::size_t>(column) * kPixelBytes,
                        firstRow + static_cast<std::size_t>(left) * kPixelBytes, right - left);
            }
            // The remaining rows of the block are byte copies of that first row, which is already
            // finished.
            for (int y = top + 1; y < bottom; ++y) {
                std::memcpy(RowOf(out, y), firstRow, static_cast<std::size_t>(width_) * kPixelBytes);
            }
        }
    }

private:
    int width_;
    int height_;
    int largest_;
};

} // namespace

std::unique_ptr<TransitionEffect> MakeFade(FadeVariant variant, int width, int height)
{
    switch (variant) {
    case FadeVariant::Cross:
        return std::make_unique<CrossFade>(height);
    case FadeVariant::ThroughBlack:
        return std::make_unique<FadeThrough>(height, 0);
    case FadeVariant::ThroughWhite:
        return std::make_unique<FadeThrough>(height, 255);
    case FadeVariant::Pixelate:
        return std::make_unique<Pixelate>(width, height);
    }
    // Reached only for a variant value outside the cases above.
    return std::make_unique<CrossFade>(height);
}

} // namespace palvina
