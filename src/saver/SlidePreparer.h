#pragma once

#include "compose/BackgroundPreparer.h"
#include "files/FileStamp.h"

#include <QImage>

#include <optional>
#include <string>

namespace palvina {

// What a slide's frame is made from: the picture file as it was, the backdrop it is drawn on
// (QImage::cacheKey, which changes with every new snapshot) and the size rule.
struct SlideKey {
    FileStamp picture;
    qint64 backdrop = 0;
    int sizeRule = 0;
    bool operator==(const SlideKey&) const = default;
};

// The slideshow's next frame made ahead on a low-priority worker (BackgroundPreparer) while the
// current one is shown, so that a transition does not wait for a decode. It holds one frame at a
// time. The worker reads the picture file and draws into images of its own; it touches no
// window. Called from the user-interface thread only; the destructor stops the worker.
class SlidePreparer {
public:
    // Makes the frame of `key` on `backdrop` next, in place of whatever was made or being made.
    // The worker starts at the first call; nothing happens once stopped.
    void prepare(const SlideKey& key, const QImage& backdrop);
    // The frame made for `key`, handed over. Never waits: none when it is not made yet (the
    // worker abandons it), was made for another key, or its picture did not decode; the caller
    // then makes it itself.
    std::optional<QImage> take(const SlideKey& key) { return worker_.take(key); }
    // Stops the worker at once (its decode ends at the next band of rows) and joins it.
    void stop() { worker_.stop(); }

    // Test use: waits until the worker has nothing to do; QImage::cacheKey of the frame held
    // (0 when none).
    void waitUntilIdle() { worker_.waitUntilIdle(); }
    qint64 heldFrameKey() const;

private:
    BackgroundPreparer<SlideKey, QImage> worker_{1};
};

// The key of `path` drawn on `backdrop` by `sizeRule`.
SlideKey MakeSlideKey(const std::string& path, const QImage& backdrop, int sizeRule);

} // namespace palvina
