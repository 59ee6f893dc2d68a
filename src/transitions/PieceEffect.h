#pragma once

#include "transitions/TransitionEffect.h"

#include <functional>
#include <vector>

namespace palvina {

// A rectangle of one of the two pictures placed on the frame, possibly scaled (nearest pixel).
struct Piece {
    bool fromNew = false; // the new picture (`to`), else the old one
    int sx = 0, sy = 0, sw = 0, sh = 0; // source rectangle, inside the picture
    int dx = 0, dy = 0, dw = 0, dh = 0; // destination rectangle, may reach outside the frame
};

// An effect that moves and scales pictures: each frame is a list of pieces drawn in order (later
// ones on top), which must together cover the frame. Unscaled pieces are row copies; scaled ones
// gather through a column table, repeating the row above when the source row is the same.
class PieceEffect : public TransitionEffect {
public:
    using Layout = std::function<void(int progress, int width, int height, std::vector<Piece>& pieces)>;

    PieceEffect(int width, int height, Layout layout);

    void draw(const ConstFramePixels& from, const ConstFramePixels& to, int progress,
              const FramePixels& out) override;

    // The whole of one picture at (dx, dy), unscaled.
    static Piece Whole(bool fromNew, int width, int height, int dx = 0, int dy = 0);
    // The whole of one picture scaled into the destination rectangle.
    static Piece Scaled(bool fromNew, int width, int height, int dx, int dy, int dw, int dh);

private:
    void drawPiece(const Piece& piece, const ConstFramePixels& source, const FramePixels& out);

    int width_;
    int height_;
    Layout layout_;
    std::vector<Piece> pieces_;
    std::vector<int> columns_;
};

} // namespace palvina
