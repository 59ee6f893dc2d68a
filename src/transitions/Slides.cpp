/*
 * Builds the slide styles as PieceEffect layouts: each variant returns a lambda that, for a given
 * progress, lists the pieces of the old and new pictures and where they sit. Slides, pushes and
 * uncovers move whole pictures towards or away from a side. Doors split one picture into two
 * halves, and combs and staggers cut the new picture into bands that slide in over the old one.
 * Apart from Push, whose two pictures abut and together fill the frame, the first piece is a whole
 * unmoved picture, so the frame is covered before the moving pieces are drawn on top.
 */
#include "transitions/PieceEffect.h"
#include "transitions/TransitionFamilies.h"

#include <algorithm>

namespace palvina {

namespace {

struct Direction {
    int x;
    int y;
};

// The unit step towards a side or corner (screen y grows downwards).
Direction Towards(Side side)
{
    switch (side) {
    case Side::Left: return {-1, 0};
    case Side::Right: return {1, 0};
    case Side::Top: return {0, -1};
    case Side::Bottom: return {0, 1};
    case Side::TopLeft: return {-1, -1};
    case Side::TopRight: return {1, -1};
    case Side::BottomLeft: return {-1, 1};
    case Side::BottomRight: return {1, 1};
    }
    // A Side value not handled by the switch gives the leftward step.
    return {-1, 0};
}

// Band i of n of a length: [start, end).
int BandEdge(int i, int n, int length)
{
    // The 64-bit product keeps length * i from overflowing. Edges 0 and n give 0 and length, so
    // the bands tile the length with no gap: length 100 in 12 bands gives edges 0, 8, 16, 25 and
    // so on.
    return static_cast<int>(static_cast<long long>(length) * i / n);
}

// Progress of band i of n when each band moves for half the transition, one after another.
int StaggeredProgress(int progress, int i, int n)
{
    if (n <= 1) {
        return progress;
    }
    // Band i starts i/(n - 1) of the way through the first half and moves at double speed, so it
    // lasts half the transition. With n = 3, the bands start at 0, a quarter and half of the way,
    // and the last ends exactly at the end.
    const long long start = static_cast<long long>(kTransitionProgressMax / 2) * i / (n - 1);
    const long long local = (static_cast<long long>(progress) - start) * 2;
    // Before its start a band stays at 0, and after its half it stays at the full value.
    return static_cast<int>(std::clamp<long long>(local, 0, kTransitionProgressMax));
}

std::unique_ptr<TransitionEffect> Make(int width, int height, PieceEffect::Layout layout)
{
    return std::make_unique<PieceEffect>(width, height, std::move(layout));
}

} // namespace

std::unique_ptr<TransitionEffect> MakeSlide(SlideVariant variant, int parameter, int width, int height)
{
    // parameter serves both as a Side, clamped to the eight sides, and as a band count of at least
    // 1. Each layout uses only the one it needs.
    const Direction d = Towards(static_cast<Side>(std::clamp(parameter, 0, 7)));
    const int bands = std::max(1, parameter);
    using Pieces = std::vector<Piece>;
    switch (variant) {
    case SlideVariant::SlideIn:
        return Make(width, height, [d](int progress, int w, int h, Pieces& pieces) {
            const int q = EaseInOut(progress);
            pieces.push_back(PieceEffect::Whole(false, w, h));
            // The new picture is offset towards side d by the part of the length that
            // ScaleByProgress has not yet reached, so it enters from that side. The old picture
            // stays put underneath.
            pieces.push_back(PieceEffect::Whole(true, w, h, d.x * (w - ScaleByProgress(w, q)),
                                                d.y * (h - ScaleByProgress(h, q))));
        });
    case SlideVariant::Push:
        return Make(width, height, [d](int progress, int w, int h, Pieces& pieces) {
            const int q = EaseInOut(progress);
            const int mx = ScaleByProgress(w, q);
            const int my = ScaleByProgress(h, q);
            // The two offsets always differ by exactly d * w (or d * h), so the pictures abut and
            // together fill the frame while the old one leaves on the side opposite d.
            pieces.push_back(PieceEffect::Whole(false, w, h, -d.x * mx, -d.y * my));
            pieces.push_back(PieceEffect::Whole(true, w, h, d.x * (w - mx), d.y * (h - my)));
        });
    case SlideVariant::Uncover:
        return Make(width, height, [d](int progress, int w, int h, Pieces& pieces) {
            const int q = EaseInOut(progress);
            // Here the new picture lies underneath, and the old one is drawn on top moving off
            // towards d.
            pieces.push_back(PieceEffect::Whole(true, w, h));
            pieces.push_back(PieceEffect::Whole(false, w, h, d.x * ScaleByProgress(w, q), d.y * ScaleByProgress(h, q)));
        });
    case SlideVariant::DoorsOpenHorizontal:
    case SlideVariant::DoorsCloseHorizontal:
    case SlideVariant::DoorsOpenVertical:
    case SlideVariant::DoorsCloseVertical:
        return Make(width, height, [variant](int progress, int w, int h, Pieces& pieces) {
            const bool opening =
                variant == SlideVariant::DoorsOpenHorizontal || variant == SlideVariant::DoorsOpenVertical;
            const bool sideways =
                variant == SlideVariant::DoorsOpenHorizontal || variant == SlideVariant::DoorsCloseHorizontal;
            const int q = EaseInOut(progress);
            // The doors are halves of the old picture moving out, or of the new one moving in.
            pieces.push_back(PieceEffect::Whole(opening, w, h));
            // Opening draws the new picture behind doors made of the old one; closing draws the
            // old picture behind doors made of the new one.
            const bool door = !opening;
            const int length = sideways ? w : h;
            // For an odd length the second door gets the extra pixel: width 1921 gives doors of
            // 960 and 961.
            const int half = length / 2;
            // A closing door's offset is length - half minus what an opening door's offset would
            // be at the same eased progress, so closing mirrors opening.
            const int gone = opening ? ScaleByProgress(length - half, q)
                                     : length - half - ScaleByProgress(length - half, q);
            if (sideways) {
                // The left door moves left by gone, and the right door moves right by gone from
                // its place at half. Each piece's source and destination sizes match, so nothing
                // is scaled.
                pieces.push_back(Piece{door, 0, 0, half, h, -gone, 0, half, h});
                pieces.push_back(Piece{door, half, 0, w - half, h, half + gone, 0, w - half, h});
            } else {
                pieces.push_back(Piece{door, 0, 0, w, half, 0, -gone, w, half});
                pieces.push_back(Piece{door, 0, half, w, h - half, 0, half + gone, w, h - half});
            }
        });
    case SlideVariant::CombHorizontal:
    case SlideVariant::StaggerHorizontal:
        return Make(width, height, [variant, bands](int progress, int w, int h, Pieces& pieces) {
            // There is at most one band per row, so every band is at least one row high.
            const int n = std::min(bands, h);
            pieces.push_back(PieceEffect::Whole(false, w, h));
            for (int i = 0; i < n; ++i) {
                const int y0 = BandEdge(i, n, h);
                const int y1 = BandEdge(i + 1, n, h);
                const bool comb = variant == SlideVariant::CombHorizontal;
                const int q = EaseInOut(comb ? progress : StaggeredProgress(progress, i, n));
                // Comb sends odd bands in from the right and even bands from the left, all at the
                // same progress. Stagger sends every band from the left, each with its own delayed
                // progress.
                const int side = comb && i % 2 == 1 ? 1 : -1;
                // Each band's source and destination rows are the same, so the band moves only
                // sideways.
                pieces.push_back(Piece{true, 0, y0, w, y1 - y0, side * (w - ScaleByProgress(w, q)), y0, w, y1 - y0});
            }
        });
    case SlideVariant::CombVertical:
    case SlideVariant::StaggerVertical:
        return Make(width, height, [variant, bands](int progress, int w, int h, Pieces& pieces) {
            const int n = std::min(bands, w);
            pieces.push_back(PieceEffect::Whole(false, w, h));
            for (int i = 0; i < n; ++i) {
                const int x0 = BandEdge(i, n, w);
                const int x1 = BandEdge(i + 1, n, w);
                const bool comb = variant == SlideVariant::CombVertical;
                const int q = EaseInOut(comb ? progress : StaggeredProgress(progress, i, n));
                const int side = comb && i % 2 == 1 ? 1 : -1;
                // This mirrors the horizontal case: a negative side brings a band down from the
                // top, and a positive side brings it up from the bottom.
                pieces.push_back(Piece{true, x0, 0, x1 - x0, h, x0, side * (h - ScaleByProgress(h, q)), x1 - x0, h});
            }
        });
    }
    // Reached only for a variant the switch does not list. MakeEffect replaces the null with a
    // cross fade.
    return nullptr;
}

} // namespace palvina
