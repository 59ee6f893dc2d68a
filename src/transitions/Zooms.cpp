/*
 * Builds the zoom family as piece effects. Each variant becomes a layout that, for a progress and
 * frame size, appends rectangles of the old or new picture, whole or scaled into a place, and
 * PieceEffect draws them. Sizes follow eased progress. The parameter picks a Side whose corner or
 * edge anchors the growing or squeezed picture.
 */
#include "transitions/PieceEffect.h"
#include "transitions/TransitionFamilies.h"

#include <algorithm>

namespace palvina {

namespace {

struct Anchor {
    bool right;
    bool bottom;
};

Anchor AnchorOf(Side corner)
{
    return {corner == Side::TopRight || corner == Side::BottomRight || corner == Side::Right,
            corner == Side::BottomLeft || corner == Side::BottomRight || corner == Side::Bottom};
}

} // namespace

std::unique_ptr<TransitionEffect> MakeZoom(ZoomVariant variant, int parameter, int width, int height)
{
    // Side has eight values, so the parameter is clamped to 0..7 before the cast. AnchorOf then
    // gives Left, Top and TopLeft the top-left anchor.
    const Side side = static_cast<Side>(std::clamp(parameter, 0, 7));
    const Anchor anchor = AnchorOf(side);
    using Pieces = std::vector<Piece>;
    PieceEffect::Layout layout;
    switch (variant) {
    case ZoomVariant::In:
    case ZoomVariant::Out:
        layout = [variant](int progress, int w, int h, Pieces& pieces) {
            const bool in = variant == ZoomVariant::In;
            // Out runs progress backwards, so the scaled picture shrinks. At progress 16384 it
            // sizes with EaseInOut(49152) = 55296, a width of 1620 out of 1920.
            const int q = EaseInOut(in ? progress : kTransitionProgressMax - progress);
            const int dw = ScaleByProgress(w, q);
            const int dh = ScaleByProgress(h, q);
            pieces.push_back(PieceEffect::Whole(!in, w, h));
            // The piece is centred: at progress 32768 of In, EaseInOut gives 32768, so on 1920 x
            // 1080 the piece is 960 x 540 at (480, 270).
            pieces.push_back(PieceEffect::Scaled(in, w, h, (w - dw) / 2, (h - dh) / 2, dw, dh));
        };
        break;
    case ZoomVariant::InFromCorner:
    case ZoomVariant::OutToCorner:
        layout = [variant, anchor](int progress, int w, int h, Pieces& pieces) {
            const bool in = variant == ZoomVariant::InFromCorner;
            const int q = EaseInOut(in ? progress : kTransitionProgressMax - progress);
            const int dw = ScaleByProgress(w, q);
            const int dh = ScaleByProgress(h, q);
            pieces.push_back(PieceEffect::Whole(!in, w, h));
            pieces.push_back(
                PieceEffect::Scaled(in, w, h, anchor.right ? w - dw : 0, anchor.bottom ? h - dh : 0, dw, dh));
        };
        break;
    case ZoomVariant::StretchHorizontal:
        layout = [](int progress, int w, int h, Pieces& pieces) {
            const int dw = ScaleByProgress(w, EaseInOut(progress));
            pieces.push_back(PieceEffect::Whole(false, w, h));
            pieces.push_back(PieceEffect::Scaled(true, w, h, (w - dw) / 2, 0, dw, h));
        };
        break;
    case ZoomVariant::StretchVertical:
        layout = [](int progress, int w, int h, Pieces& pieces) {
            const int dh = ScaleByProgress(h, EaseInOut(progress));
            pieces.push_back(PieceEffect::Whole(false, w, h));
            pieces.push_back(PieceEffect::Scaled(true, w, h, 0, (h - dh) / 2, w, dh));
        };
        break;
    case ZoomVariant::StretchFrom:
    case ZoomVariant::Squeeze:
        layout = [variant, side, anchor](int progress, int w, int h, Pieces& pieces) {
            const bool squeeze = variant == ZoomVariant::Squeeze;
            const bool sideways = side == Side::Left || side == Side::Right;
            const int q = EaseInOut(progress);
            // Only Left and Right squeeze across. Top, Bottom and the corners work down the frame,
            // and a corner uses only the top or bottom part of its anchor.
            if (sideways) {
                const int dw = ScaleByProgress(w, q);
                const int newX = anchor.right ? w - dw : 0;
                const int oldX = anchor.right ? 0 : dw;
                // For Squeeze the old picture fills what the new one leaves: with Right, the new
                // picture is at x = w - dw and the old one in 0..w - dw.
                pieces.push_back(squeeze ? PieceEffect::Scaled(false, w, h, oldX, 0, w - dw, h)
                                         : PieceEffect::Whole(false, w, h));
                pieces.push_back(PieceEffect::Scaled(true, w, h, newX, 0, dw, h));
            } else {
                const int dh = ScaleByProgress(h, q);
                const int newY = anchor.bottom ? h - dh : 0;
                const int oldY = anchor.bottom ? 0 : dh;
                pieces.push_back(squeeze ? PieceEffect::Scaled(false, w, h, 0, oldY, w, h - dh)
                                         : PieceEffect::Whole(false, w, h));
                pieces.push_back(PieceEffect::Scaled(true, w, h, 0, newY, w, dh));
            }
        };
        break;
    }
    // A variant no case matches leaves layout empty, and no effect is made.
    if (!layout) {
        return nullptr;
    }
    return std::make_unique<PieceEffect>(width, height, std::move(layout));
}

} // namespace palvina
