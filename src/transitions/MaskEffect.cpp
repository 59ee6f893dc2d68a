/*
 * Implements a transition driven by a per-pixel 16-bit threshold map, while an edge sweeps from 0
 * to 65535 over the transition. The map is filled either from float values, rescaled linearly and
 * optionally equalised, or from raw keys, which are always equalised; both paths then record the
 * lowest and highest threshold of each 64-pixel run. draw copies a whole run from the old picture
 * when the edge is at or below all of its thresholds, and from the new picture when the edge is
 * past every threshold plus the band; only the remaining runs go through MaskRow. Thresholds start
 * at 0, so setValues or setKeys must come before draw.
 */
#include "transitions/MaskEffect.h"

#include "transitions/PixelRows.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace palvina {

namespace {

// Pixels per run whose extremes are kept: wide enough that the per-run test costs little,
// narrow enough that an edge crossing a row leaves most of it to plain copies.
constexpr int kRunPixels = 64;

} // namespace

// bandLog2 is capped at 15, since 1 << 16 would exceed the range and make topThreshold wrap
// around. The run count rounds up: a width of 100 gives 2 runs, the second of 36 pixels.
MaskEffect::MaskEffect(int width, int height, unsigned bandLog2)
    : width_(width)
    , height_(height)
    , bandLog2_(std::min(bandLog2, 15u))
    , runsPerRow_((width + kRunPixels - 1) / kRunPixels)
    , thresholds_(static_cast<std::size_t>(width) * static_cast<std::size_t>(height), 0)
    , runLow_(static_cast<std::size_t>(runsPerRow_) * static_cast<std::size_t>(height), 0)
    , runHigh_(runLow_.size(), 0)
{
}

// For example, bandLog2 10 gives 65535 - 1024 = 64511.
unsigned MaskEffect::topThreshold() const
{
    // Thresholds run from 0 to 65535 - band, so that at the last edge (65535) every pixel has
    // finished its fade.
    return 65535u - (1u << bandLog2_);
}

void MaskEffect::setValues(const std::vector<float>& values, Spread spread)
{
    // Extra values are ignored, and any thresholds without a value keep what they held before.
    const std::size_t count = std::min(values.size(), thresholds_.size());
    float low = count == 0 ? 0.0f : values[0];
    float high = low;
    for (std::size_t i = 0; i < count; ++i) {
        low = std::min(low, values[i]);
        high = std::max(high, values[i]);
    }
    const auto top = static_cast<float>(topThreshold());
    // If all values are equal, the scale is 0 and every threshold becomes 0. Otherwise, for values
    // 2..6 with band 10, the value 4 maps to 32255.5 and rounds to 32256.
    const float scale = high > low ? top / (high - low) : 0.0f;
    for (std::size_t i = 0; i < count; ++i) {
        // The clamp keeps float rounding from pushing a result past the top threshold.
        const float t = std::clamp((values[i] - low) * scale, 0.0f, top);
        thresholds_[i] = static_cast<std::uint16_t>(t + 0.5f);
    }
    if (spread == Spread::Even) {
        spreadEvenly();
    }
    // The run extremes must be refreshed after any change to the thresholds, because draw decides
    // whole runs from them alone.
    findRunExtremes();
}

void MaskEffect::setKeys(const std::function<void(std::uint16_t* keys)>& fill)
{
    // The callback must write width * height keys. They are not rescaled here, so spreadEvenly
    // always runs to map them into 0..topThreshold.
    fill(thresholds_.data());
    spreadEvenly();
    findRunExtremes();
}

void MaskEffect::spreadEvenly()
{
    const std::size_t count = thresholds_.size();
    if (count == 0) {
        return;
    }
    // Each level moves to the middle of its share of the pixels (histogram equalisation).
    std::vector<std::uint32_t> histogram(65536, 0);
    for (const std::uint16_t t : thresholds_) {
        ++histogram[t];
    }
    // Halving the scale here pays for middle2 being twice the rank.
    const double scale = static_cast<double>(topThreshold()) / (2.0 * static_cast<double>(count));
    std::vector<std::uint16_t> level(65536, 0);
    std::uint64_t below = 0;
    for (std::size_t t = 0; t < histogram.size(); ++t) {
        // For example, with four pixels keyed {5, 5, 9, 9}, key 5 gets middle2 2, so top/4, and
        // key 9 gets middle2 6, so 3*top/4. Equal keys always share a level.
        const std::uint64_t middle2 = 2 * below + histogram[t]; // twice the middle rank
        // middle2 is below 2 * count, so no level exceeds topThreshold.
        level[t] = static_cast<std::uint16_t>(static_cast<double>(middle2) * scale + 0.5);
        below += histogram[t];
    }
    for (std::uint16_t& t : thresholds_) {
        t = level[t];
    }
}

void MaskEffect::findRunExtremes()
{
    for (int y = 0; y < height_; ++y) {
        const std::uint16_t* row = thresholds_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
        for (int r = 0; r < runsPerRow_; ++r) {
            const int begin = r * kRunPixels;
            const int end = std::min(width_, begin + kRunPixels);
            // The last run of a row may be shorter than kRunPixels.
            const auto [lo, hi] = std::minmax_element(row + begin, row + end);
            const std::size_t index = static_cast<std::size_t>(y) * static_cast<std::size_t>(runsPerRow_) +
                                      static_cast<std::size_t>(r);
            runLow_[index] = *lo;
            runHigh_[index] = *hi;
        }
    }
}

void MaskEffect::draw(const ConstFramePixels& from, const ConstFramePixels& to, int progress,
                      const FramePixels& out)
{
    // The edge sweeps 0..65535 over the transition.
    const auto edge = static_cast<unsigned>((static_cast<long long>(progress) * 65535) / kTransitionProgressMax);
    const MaskLevels levels = MaskLevels::Make(edge, bandLog2_);
    const unsigned band = levels.band;
    for (int y = 0; y < height_; ++y) {
        const std::uint8_t* a = RowOf(from, y);
        const std::uint8_t* b = RowOf(to, y);
        std::uint8_t* o = RowOf(out, y);
        const std::uint16_t* t = thresholds_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_);
        const std::uint16_t* low =
            runLow_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(runsPerRow_);
        const std::uint16_t* high =
            runHigh_.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(runsPerRow_);
        // Runs of the same kind (0 old, 1 mixed, 2 new) are handled together.
        int r = 0;
        while (r < runsPerRow_) {
            const auto kindOf = [&](int run) {
                // With low 1000, high 3000 and band 1024, an edge of 900 copies the old picture,
                // 4100 copies the new one (it passes 4024), and 2000 blends.
                if (edge <= low[run]) {
                    return 0;
                }
                if (edge >= high[run] + band) {
                    return 2;
                }
                return 1;
            };
            const int kind = kindOf(r);
            int next = r + 1;
            // Neighbouring runs of the same kind are merged, so each stretch takes one memcpy or
            // one MaskRow call.
            while (next < runsPerRow_ && kindOf(next) == kind) {
                ++next;
            }
            const int begin = r * kRunPixels;
            // Clamped to the width because the last run may be short.
            const int count = std::min(width_, next * kRunPixels) - begin;
            const std::size_t offset = static_cast<std::size_t>(begin) * kPixelBytes;
            if (kind == 0) {
                std::memcpy(o + offset, a + offset, static_cast<std::size_t>(count) * kPixelBytes);
            } else if (kind == 2) {
                std::memcpy(o + offset, b + offset, static_cast<std::size_t>(count) * kPixelBytes);
            } else {
                // MaskRow receives the matching slice of thresholds along with the pixels, so it
                // can decide each pixel separately.
                MaskRow(a + offset, b + offset, o + offset, t + begin, count, levels);
            }
            r = next;
        }
    }
}

} // namespace palvina
