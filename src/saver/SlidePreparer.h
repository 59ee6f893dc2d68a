#pragma once

#include "files/FileStamp.h"

#include <QImage>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace palvina {

// What a slide's frame is made from: the picture file as it was, the backdrop it is drawn on
// (QImage::cacheKey, which changes with every new snapshot) and the size rule.
struct SlideKey {
    FileStamp picture;
    qint64 backdrop = 0;
    int sizeRule = 0;
    bool operator==(const SlideKey&) const = default;
};

// The slideshow's next frame made ahead on a low-priority worker thread while the current one is
// shown, so that a transition does not wait for a decode. It holds one frame at a time. The
// worker reads the picture file and draws into images of its own; it touches no window. Called
// from the user-interface thread only.
class SlidePreparer {
public:
    SlidePreparer() = default;
    // Stops the worker (stop()).
    ~SlidePreparer();
    SlidePreparer(const SlidePreparer&) = delete;
    SlidePreparer& operator=(const SlidePreparer&) = delete;

    // Makes the frame of `key` on `backdrop` next, in place of whatever was made or being made.
    // The worker starts at the first call; nothing happens once stopped.
    void prepare(const SlideKey& key, const QImage& backdrop);
    // The frame made for `key`, handed over; waits when the worker is still making it. None when
    // it was made for another key, or its picture did not decode (the caller tries it itself).
    std::optional<QImage> take(const SlideKey& key);
    // Stops the worker at once (its decode ends at the next band of rows) and joins it.
    void stop();

    // Test use: waits until the worker has nothing to do; QImage::cacheKey of the frame held
    // (0 when none).
    void waitUntilIdle();
    qint64 heldFrameKey() const;

private:
    void run();

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable finished_;
    std::optional<SlideKey> key_;  // the frame wanted
    QImage backdrop_;              // what it is drawn on
    std::string path_;
    bool pending_ = false;         // wanted and not yet started
    bool working_ = false;
    std::optional<QImage> frame_;  // made for key_
    bool stopping_ = false;
    std::atomic<bool> abandon_{false};
    std::thread worker_;
};

// The key of `path` drawn on `backdrop` by `sizeRule`.
SlideKey MakeSlideKey(const std::string& path, const QImage& backdrop, int sizeRule);

} // namespace palvina
