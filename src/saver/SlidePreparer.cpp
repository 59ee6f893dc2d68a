#include "saver/SlidePreparer.h"

#include "saver/SlideFrame.h"

namespace palvina {

SlideKey MakeSlideKey(const std::string& path, const QImage& backdrop, int sizeRule)
{
    return SlideKey{StampFile(path), backdrop.cacheKey(), sizeRule};
}

void SlidePreparer::prepare(const SlideKey& key, const QImage& backdrop)
{
    // The job holds its own reference to the backdrop: a new snapshot on the interface thread
    // leaves it as it is.
    worker_.prepare({{key, [backdrop, path = key.picture.path, sizeRule = key.sizeRule] {
                          return std::optional<QImage>(ComposeSlideFrame(backdrop, path, sizeRule));
                      }}});
}

qint64 SlidePreparer::heldFrameKey() const
{
    qint64 held = 0;
    worker_.visitPrepared([&](const SlideKey&, const QImage& frame) { held = frame.cacheKey(); });
    return held;
}

} // namespace palvina
