#include "saver/SlidePreparer.h"

#include "compose/DecodeStop.h"
#include "saver/SlideFrame.h"

#include <exception>

#include <sys/resource.h>
#include <unistd.h>

namespace palvina {

namespace {

// The worker yields to the transitions running on the user-interface thread.
constexpr int kWorkerNice = 10;

} // namespace

SlideKey MakeSlideKey(const std::string& path, const QImage& backdrop, int sizeRule)
{
    return SlideKey{StampFile(path), backdrop.cacheKey(), sizeRule};
}

SlidePreparer::~SlidePreparer()
{
    stop();
}

void SlidePreparer::prepare(const SlideKey& key, const QImage& backdrop)
{
    {
        std::lock_guard lock(mutex_);
        if (stopping_) {
            return;
        }
        if (key_ && *key_ == key && (frame_ || working_ || pending_)) {
            return;  // already made or on its way
        }
        key_ = key;
        backdrop_ = backdrop;
        path_ = key.picture.path;
        frame_.reset();
        pending_ = true;
        if (working_) {
            abandon_ = true;
        }
        if (!worker_.joinable()) {
            worker_ = std::thread([this] { run(); });
        }
    }
    wake_.notify_one();
}

std::optional<QImage> SlidePreparer::take(const SlideKey& key)
{
    std::unique_lock lock(mutex_);
    if (!key_ || !(*key_ == key)) {
        return std::nullopt;
    }
    finished_.wait(lock, [this] { return stopping_ || (!pending_ && !working_); });
    std::optional<QImage> frame = std::move(frame_);
    frame_.reset();
    key_.reset();
    backdrop_ = QImage();
    return frame;
}

void SlidePreparer::stop()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        abandon_ = true;
        pending_ = false;
        key_.reset();
        frame_.reset();
    }
    wake_.notify_all();
    finished_.notify_all();
    if (worker_.joinable()) {
        worker_.join();
    }
    backdrop_ = QImage();
}

void SlidePreparer::waitUntilIdle()
{
    std::unique_lock lock(mutex_);
    finished_.wait(lock, [this] { return stopping_ || (!pending_ && !working_); });
}

qint64 SlidePreparer::heldFrameKey() const
{
    std::lock_guard lock(mutex_);
    return frame_ ? frame_->cacheKey() : 0;
}

void SlidePreparer::run()
{
    // Linux gives every thread its own nice value; raising it needs no privilege.
    setpriority(PRIO_PROCESS, static_cast<id_t>(gettid()), kWorkerNice);
    const DecodeStopScope stopScope(abandon_);

    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || pending_; });
        if (stopping_) {
            break;
        }
        pending_ = false;
        working_ = true;
        abandon_ = false;
        const SlideKey key = *key_;
        const QImage backdrop = backdrop_;
        const std::string path = path_;
        lock.unlock();

        std::optional<QImage> frame;
        try {
            frame = ComposeSlideFrame(backdrop, path, key.sizeRule);
        } catch (const std::exception&) {
            // A picture that does not decode is left to the slideshow, which passes it over.
        }

        lock.lock();
        working_ = false;
        if (frame && !abandon_ && !stopping_ && key_ && *key_ == key && !pending_) {
            frame_ = std::move(frame);
        }
        abandon_ = false;
        finished_.notify_all();
    }
    working_ = false;
    finished_.notify_all();
}

} // namespace palvina
