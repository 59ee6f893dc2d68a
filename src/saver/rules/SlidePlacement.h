#pragma once

namespace palvina {

// Where a picture lands on the screen-size frame: the rectangle it is stretched into, which
// may reach past the frame's edges (then it is cut there).
struct SlideRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool operator==(const SlideRect&) const = default;
};

// The size rule of I_ComImagesize for a picture of pictureWidth x pictureHeight on a screen of
// screenWidth x screenHeight (halves and fractions cut toward zero):
//   0  the picture's own size, each side on its own held at the screen's, centred;
//   1  the whole screen;
//   2  the screen width with the height in proportion, centred vertically (so a tall result
//      loses equal strips at top and bottom); when that height exceeds the screen *width*
//      (a picture taller than wide), the screen height with the width in proportion instead,
//      centred horizontally at the top;
//   any other value: 320 x 240 at the top-left corner.
// A picture without pixels gets an empty rectangle.
SlideRect PlaceSlide(int imageSizeRule, int pictureWidth, int pictureHeight, int screenWidth, int screenHeight);

} // namespace palvina
