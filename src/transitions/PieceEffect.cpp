/*
 * Draws each frame by asking the layout callback for a list of pieces and copying them onto the
 * output in list order, clipped to the frame. Unscaled pieces copy row slices directly. Scaled
 * pieces map destination columns to source columns once per piece and fetch pixels through
 * GatherRow. When a destination row maps to the same source row as the one above, that output row
 * is reused.
 */
#include "transitions/PieceEffect.h"

#include "transitions/PixelRows.h"

#include <algorithm>
#include <cstring>

namespace palvina {

namespace {

// The source index of destination position i of a span of `destLength` scaled from
// `sourceLength` (nearest pixel centre).
int SourceIndex(long long i, int destLength, int sourceLength)
{
    // Maps the centre of destination pixel i back to the source: destLength 4 from sourceLength 2
    // gives 0, 0, 1, 1. The 64-bit products avoid overflow for large sizes, and the clamp keeps
    // the index inside the span.
    const long long s = ((2 * i + 1) * sourceLength) / (2LL * destLength);
    return static_cast<int>(std::clamp<long long>(s, 0, sourceLength - 1));
}

} // namespace

PieceEffect::PieceEffect(int width, int height, Layout layout)
    : width_(width)
    , height_(height)
    , layout_(std::move(layout))
{
}

Piece PieceEffect::Whole(bool fromNew, int width, int height, int dx, int dy)
{
    return Piece{fromNew, 0, 0, width, height, dx, dy, width, height};
}

Piece PieceEffect::Scaled(bool fromNew, int width, int height, int dx, int dy, int dw, int dh)
{
    return Piece{fromNew, 0, 0, width, height, dx, dy, dw, dh};
}

void PieceEffect::draw(const ConstFramePixels& from, const ConstFramePixels& to, int progress,
                       const FramePixels& out)
{
    // pieces_ is cleared and refilled every frame so its storage is reused. Later pieces overwrite
    // earlier ones.
    pieces_.clear();
    layout_(progress, width_, height_, pieces_);
    for (const Piece& piece : pieces_) {
        drawPiece(piece, piece.fromNew ? to : from, out);
    }
}

void PieceEffect::drawPiece(const Piece& piece, const ConstFramePixels& source, const FramePixels& out)
{
    if (piece.dw <= 0 || piece.dh <= 0 || piece.sw <= 0 || piece.sh <= 0) {
        return;
    }
    // Clips the destination to the frame. A piece wholly outside the frame leaves the output
    // untouched.
    const int x0 = std::max(0, piece.dx);
    const int x1 = std::min(width_, piece.dx + piece.dw);
    const int y0 = std::max(0, piece.dy);
    const int y1 = std::min(height_, piece.dy + piece.dh);
    if (x0 >= x1 || y0 >= y1) {
        return;
    }
    const int span = x1 - x0;
    const bool scaledX = piece.dw != piece.sw;
    const bool scaledY = piece.dh != piece.sh;
    if (scaledX) {
        // Builds the source column for each clipped destination column, offset by the source
        // rectangle's left edge.
        columns_.resize(static_cast<std::size_t>(span));
        for (int x = x0; x < x1; ++x) {
            columns_[static_cast<std::size_t>(x - x0)] = piece.sx + SourceIndex(x - piece.dx, piece.dw, piece.sw);
        }
    }
    // The value -1 matches no row, so the first clipped row is always fetched and the y - 1 copy
    // below never reads above y0.
    int lastSourceRow = -1;
    for (int y = y0; y < y1; ++y) {
        const int sourceRow = piece.sy + (scaledY ? SourceIndex(y - piece.dy, piece.dh, piece.sh) : y - piece.dy);
        std::uint8_t* o = RowOf(out, y) + static_cast<std::size_t>(x0) * kPixelBytes;
        // Only a scaled piece maps two destination rows to one source row. The row just written
        // above is then copied instead of being gathered again.
        if (sourceRow == lastSourceRow) {
            std::memcpy(o, RowOf(out, y - 1) + static_cast<std::size_t>(x0) * kPixelBytes,
                        static_cast<std::size_t>(span) * kPixelBytes);
            continue;
        }
        lastSourceRow = sourceRow;
        const std::uint8_t* s = RowOf(source, sourceRow);
        if (scaledX) {
            GatherRow(s, columns_.data(), o, span);
        } else {
            // Starts at the source column that lines up with x0: a piece at dx = -10 clipped to x0
            // = 0 starts 10 pixels into its source rectangle.
            std::memcpy(o, s + static_cast<std::size_t>(piece.sx + x0 - piece.dx) * kPixelBytes,
                        static_cast<std::size_t>(span) * kPixelBytes);
        }
    }
}

} // namespace palvina
