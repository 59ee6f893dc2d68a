/*
 * Computes the screen rectangle a slide is stretched into from the size rule. The products use 64
 * bits, so a side times a screen size cannot overflow.
 */
#include "saver/rules/SlidePlacement.h"

#include <cstdint>

namespace palvina {

SlideRect PlaceSlide(int imageSizeRule, int pictureWidth, int pictureHeight, int screenWidth, int screenHeight)
{
    if (pictureWidth <= 0 || pictureHeight <= 0) {
        return SlideRect{};
    }
    SlideRect rect{0, 0, 320, 240};
    const std::int64_t pw = pictureWidth;
    const std::int64_t ph = pictureHeight;
    const int W = screenWidth;
    const int H = screenHeight;
    switch (imageSizeRule) {
    case 0:
        // Example: 1600x900 on 1280x1024 gives 1280x900 at (0, 62).
        rect.width = pictureWidth > W ? W : pictureWidth;
        rect.height = pictureHeight > H ? H : pictureHeight;
        rect.x = (W - rect.width) / 2;
        rect.y = (H - rect.height) / 2;
        break;
    case 1:
        rect = {0, 0, W, H};
        break;
    case 2: {
        // Example: 600x800 on 1280x1024 gives 1706, above 1280, so the result is 768x1024 at x
        // 256. 800x600 gives 960, so the result is 1280x960 at y 32.
        const std::int64_t scaledHeight = ph * W / pw;
        if (scaledHeight > W) {
            rect.height = H;
            rect.width = static_cast<int>(pw * H / ph);
            rect.x = (W - rect.width) / 2;
            rect.y = 0;
        } else {
            rect.width = W;
            rect.height = static_cast<int>(scaledHeight);
            rect.x = 0;
            rect.y = (H - rect.height) / 2;
        }
        break;
    }
    default:
        break;
    }
    return rect;
}

} // namespace palvina
