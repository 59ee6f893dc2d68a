/*
 * Composes a slide off the window thread: it places the picture by the size rule on the backdrop's
 * size and draws it into a pixel copy of the backdrop.
 */
#include "saver/SlideFrame.h"

#include "saver/CanvasImage.h"
#include "saver/rules/SlidePicture.h"
#include "saver/rules/SlidePlacement.h"

namespace palvina {

QImage ComposeSlideFrame(const QImage& backdrop, const std::string& path, int slideSizeRule)
{
    const SlidePicture picture(path);
    const SlideRect place = PlaceSlide(slideSizeRule, picture.width(), picture.height(), backdrop.width(),
                                       backdrop.height());
    QImage frame = backdrop.copy();
    frame.setDevicePixelRatio(backdrop.devicePixelRatio());
    picture.drawStretched(CanvasOf(frame), place);
    return frame;
}

} // namespace palvina
