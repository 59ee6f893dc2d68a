#include "compose/DecodeThread.h"

#include "compose/DecodeStop.h"
#include "compose/JpegCodec.h"
#include "compose/RowSink.h"

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <exception>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include <sched.h>

namespace palvina {

namespace {

// Rows per band and bands in flight: the decoder runs at most this far ahead of the sink.
constexpr int kBandRows = 16;
constexpr int kBands = 16;

// More than one core to run on: the machine's, and those this process may use (taskset, a
// container's CPU set).
bool SeveralCores()
{
    if (std::thread::hardware_concurrency() <= 1) {
        return false;
    }
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    return sched_getaffinity(0, sizeof allowed, &allowed) != 0 || CPU_COUNT(&allowed) > 1;
}

std::atomic<bool>& TwoThreadSetting()
{
    static std::atomic<bool> enabled{SeveralCores()};
    return enabled;
}

std::atomic<std::uint64_t> gTwoThreadDecodes{0};

// Thrown into the decoder when the calling thread no longer takes rows: ends the decode.
struct DecodeAbandoned {};

// The bands between the two threads. The decode thread sees it as its sink and fills the band
// after the last published one; the calling thread takes the oldest published band, hands its
// rows on and releases it. A band is written by one thread at a time, handed over under the lock.
class BandQueue final : public RowSink {
public:
    // The decode thread's side.
    void begin(int width, int height) override
    {
        rowBytes_ = static_cast<std::size_t>(width) * 3;
        for (Band& band : bands_) {
            band.pixels.resize(rowBytes_ * kBandRows);
        }
        std::lock_guard lock(mutex_);
        width_ = width;
        height_ = height;
        begun_ = true;
        changed_.notify_all();
    }

    void row(const std::uint8_t* bgr) override
    {
        if (filled_ == 0) {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return published_ < kBands || abandoned_; });
            if (abandoned_) {
                throw DecodeAbandoned{};
            }
        }
        Band& band = bands_[static_cast<std::size_t>(fill_)];
        std::memcpy(band.pixels.data() + static_cast<std::size_t>(filled_) * rowBytes_, bgr, rowBytes_);
        if (++filled_ == kBandRows) {
            publish();
        }
    }

    // The decode ended, with `error` when it failed.
    void end(std::exception_ptr error) noexcept
    {
        if (filled_ > 0) {
            publish();
        }
        std::lock_guard lock(mutex_);
        error_ = error;
        done_ = true;
        changed_.notify_all();
    }

    // The calling thread's side. Waits for the picture's size; false when the decode ended first.
    bool waitBegin(int& width, int& height)
    {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return begun_ || done_; });
        width = width_;
        height = height_;
        return begun_;
    }

    // Hands the rows of the next band to `sink`; false once no band is left.
    bool deliverBand(RowSink& sink)
    {
        const Band* band = nullptr;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return published_ > 0 || done_; });
            if (published_ == 0) {
                return false;
            }
            band = &bands_[static_cast<std::size_t>(first_)];
        }
        for (int i = 0; i < band->rows; ++i) {
            sink.row(band->pixels.data() + static_cast<std::size_t>(i) * rowBytes_);
        }
        std::lock_guard lock(mutex_);
        first_ = (first_ + 1) % kBands;
        --published_;
        changed_.notify_all();
        return true;
    }

    // After the last band: the decode's own failure, if any.
    void rethrowError()
    {
        std::lock_guard lock(mutex_);
        if (error_) {
            std::rethrow_exception(error_);
        }
    }

    // The calling thread gives up (its sink failed): the decoder ends at its next band.
    void abandon()
    {
        std::lock_guard lock(mutex_);
        abandoned_ = true;
        changed_.notify_all();
    }

private:
    struct Band {
        std::vector<std::uint8_t> pixels;
        int rows = 0;
    };

    void publish()
    {
        bands_[static_cast<std::size_t>(fill_)].rows = filled_;
        fill_ = (fill_ + 1) % kBands;
        filled_ = 0;
        std::lock_guard lock(mutex_);
        ++published_;
        changed_.notify_all();
    }

    Band bands_[kBands];
    std::size_t rowBytes_ = 0;  // set by begin(), before the first band is handed over
    // The decode thread's own: the band it fills and the rows in it so far.
    int fill_ = 0;
    int filled_ = 0;

    std::mutex mutex_;
    std::condition_variable changed_;
    int width_ = 0;
    int height_ = 0;
    bool begun_ = false;
    int first_ = 0;      // the oldest published band
    int published_ = 0;  // bands published and not yet released
    bool done_ = false;
    bool abandoned_ = false;
    std::exception_ptr error_;
};

} // namespace

bool TwoThreadDecoding()
{
    return TwoThreadSetting().load(std::memory_order_relaxed);
}

void SetTwoThreadDecoding(bool enabled)
{
    TwoThreadSetting().store(enabled, std::memory_order_relaxed);
}

std::uint64_t TwoThreadDecodeCount()
{
    return gTwoThreadDecodes.load(std::memory_order_relaxed);
}

// The decode on its second thread: started when made, abandoned and joined when destroyed.
class AlongsideDecode {
public:
    AlongsideDecode(std::string path, int minWidth, int minHeight)
        : path_(std::move(path)), minWidth_(minWidth), minHeight_(minHeight)
    {
        const std::atomic<bool>* stop = DecodeStopFlag();
        // May throw std::system_error: then nothing runs.
        thread_ = std::thread([this, stop] {
            const DecodeStopScope stopScope(stop);
            std::exception_ptr error;
            try {
                DecodeJpegFileRows(path_, minWidth_, minHeight_, queue_);
            } catch (const DecodeAbandoned&) {
                // The calling side failed or gave up and reports its own error.
            } catch (...) {
                error = std::current_exception();
            }
            queue_.end(error);
        });
        gTwoThreadDecodes.fetch_add(1, std::memory_order_relaxed);
    }
    ~AlongsideDecode()
    {
        queue_.abandon();
        thread_.join();
    }
    AlongsideDecode(const AlongsideDecode&) = delete;
    AlongsideDecode& operator=(const AlongsideDecode&) = delete;

    bool decodes(const std::string& path, int minWidth, int minHeight) const
    {
        return path == path_ && minWidth == minWidth_ && minHeight == minHeight_;
    }

    void deliver(RowSink& sink)
    {
        int width = 0;
        int height = 0;
        if (queue_.waitBegin(width, height)) {
            sink.begin(width, height);
        }
        while (queue_.deliverBand(sink)) {
        }
        queue_.rethrowError();
    }

private:
    const std::string path_;
    const int minWidth_;
    const int minHeight_;
    BandQueue queue_;
    std::thread thread_;
};

namespace {

// The decode started ahead on this thread and not yet taken (JpegDecodeAhead).
thread_local JpegDecodeAhead* tDecodeAhead = nullptr;

} // namespace

JpegDecodeAhead::JpegDecodeAhead(const std::string& path, int minWidth, int minHeight)
    : previous_(tDecodeAhead)
{
    if (!TwoThreadDecoding()) {
        return;
    }
    try {
        decode_ = std::make_unique<AlongsideDecode>(path, minWidth, minHeight);
        tDecodeAhead = this;
    } catch (const std::system_error&) {
        // No thread: the later call decodes as it would have.
    }
}

JpegDecodeAhead::~JpegDecodeAhead()
{
    if (tDecodeAhead == this) {
        tDecodeAhead = previous_;
    }
}

void DecodeJpegFileRowsAlongside(const std::string& path, int minWidth, int minHeight, RowSink& sink)
{
    JpegDecodeAhead* ahead = tDecodeAhead;
    if (ahead && ahead->decode_ && ahead->decode_->decodes(path, minWidth, minHeight)) {
        // Taken once: a second decode of the same picture starts afresh.
        const std::unique_ptr<AlongsideDecode> decode = std::move(ahead->decode_);
        decode->deliver(sink);
        return;
    }
    std::unique_ptr<AlongsideDecode> decode;
    try {
        decode = std::make_unique<AlongsideDecode>(path, minWidth, minHeight);
    } catch (const std::system_error&) {
        DecodeJpegFileRows(path, minWidth, minHeight, sink);
        return;
    }
    decode->deliver(sink);
}

} // namespace palvina
