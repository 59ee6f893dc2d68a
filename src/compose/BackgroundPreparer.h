#pragma once

#include "compose/DecodeStop.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>
#include <vector>

namespace palvina {

// Lowers the calling thread's priority below the user interface's and the rest of the desktop's.
void LowerCallingThreadPriority();

// Gives the heap memory freed so far back to the system (glibc keeps a heap per thread, which
// would keep a worker's decode memory).
void ReturnFreedMemory();

// Results made ahead on one low-priority worker thread and kept in memory until their user takes
// them: the player's next and previous wallpapers, the screen saver's next slide. A job is a key
// (everything its result depends on, compared with ==) and a function that makes the result;
// the function runs on the worker, so it must only read files and what it holds, and its JPEG
// decodes end at the next band of rows when the job is abandoned (DecodeStopScope). At most
// `maxPrepared` results are kept, plus the one being made. A result is handed over only for its
// exact key. The owner calls everything from one thread; take() never waits for the worker, so
// that a user interface never waits for a thread that runs below its priority.
template <typename Key, typename Result>
class BackgroundPreparer {
public:
    using Make = std::function<std::optional<Result>()>;
    struct Job {
        Key key;
        Make make;  // none when the job fails; what it throws is dropped (the user tries again)
    };

    explicit BackgroundPreparer(std::size_t maxPrepared) : maxPrepared_(maxPrepared) {}
    // Stops the worker (stop()).
    ~BackgroundPreparer() { stop(); }
    BackgroundPreparer(const BackgroundPreparer&) = delete;
    BackgroundPreparer& operator=(const BackgroundPreparer&) = delete;

    // The jobs wanted next, most wanted first (only the first maxPrepared different keys).
    // Results not wanted any more are freed and a job in progress no longer wanted is abandoned;
    // the rest are made in turn, on a worker started at the first call. Nothing happens once
    // stopped.
    void prepare(std::vector<Job> jobs)
    {
        std::unique_lock lock(mutex_);
        if (stopping_) {
            return;
        }
        wanted_.clear();
        queue_.clear();
        for (Job& job : jobs) {
            if (wanted_.size() >= maxPrepared_ || wantedLocked(job.key)) {
                continue;
            }
            wanted_.push_back(job.key);
            const bool made = findPreparedLocked(job.key) != prepared_.end();
            const bool making = inProgress_ && *inProgress_ == job.key && !abandon_;
            if (!made && !making) {
                queue_.push_back(std::move(job));
            }
        }
        std::erase_if(prepared_, [this](const Prepared& item) { return !wantedLocked(item.key); });
        if (inProgress_ && !wantedLocked(*inProgress_)) {
            abandon_ = true;
        }
        if (!queue_.empty() && !worker_.joinable()) {
            worker_ = std::thread([this] { run(); });
        }
        lock.unlock();
        wake_.notify_one();
    }

    // The result made for `key`, handed over at once and no longer kept. Otherwise none, without
    // waiting, and the key is no longer wanted: a job for it still queued is dropped, and when the
    // worker is making it, that job is abandoned (the caller makes the result itself, sooner than
    // a worker held back by the scheduler would).
    std::optional<Result> take(const Key& key)
    {
        std::lock_guard lock(mutex_);
        std::erase(wanted_, key);
        const auto found = findPreparedLocked(key);
        if (found != prepared_.end()) {
            std::optional<Result> result(std::move(found->result));
            prepared_.erase(found);
            return result;
        }
        std::erase_if(queue_, [&](const Job& job) { return job.key == key; });
        if (inProgress_ && *inProgress_ == key) {
            abandon_ = true;
        }
        return std::nullopt;
    }

    // Frees every result and abandons every job.
    void clear()
    {
        std::lock_guard lock(mutex_);
        wanted_.clear();
        queue_.clear();
        prepared_.clear();
        if (inProgress_) {
            abandon_ = true;
        }
    }

    // Stops the worker at once: its decode ends at the next band of rows, it is joined, and
    // nothing is prepared any more.
    void stop()
    {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            abandon_ = true;
            wanted_.clear();
            queue_.clear();
            prepared_.clear();
        }
        wake_.notify_all();
        finished_.notify_all();
        if (worker_.joinable()) {
            worker_.join();
        }
    }

    // Test use: waits until the worker has nothing to do; the number of results kept; calls
    // `visit(key, result)` for each result kept (with the preparer locked: `visit` must not call
    // it).
    void waitUntilIdle()
    {
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [this] { return stopping_ || (queue_.empty() && !inProgress_); });
    }

    std::size_t preparedCount() const
    {
        std::lock_guard lock(mutex_);
        return prepared_.size();
    }

    template <typename Visit>
    void visitPrepared(Visit&& visit) const
    {
        std::lock_guard lock(mutex_);
        for (const Prepared& item : prepared_) {
            visit(item.key, item.result);
        }
    }

private:
    struct Prepared {
        Key key;
        Result result;
    };

    bool wantedLocked(const Key& key) const { return std::find(wanted_.begin(), wanted_.end(), key) != wanted_.end(); }

    auto findPreparedLocked(const Key& key)
    {
        return std::find_if(prepared_.begin(), prepared_.end(), [&](const Prepared& item) { return item.key == key; });
    }

    void run()
    {
        LowerCallingThreadPriority();
        const DecodeStopScope stopScope(abandon_);

        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) {
                break;
            }
            Job job = std::move(queue_.front());
            queue_.erase(queue_.begin());
            inProgress_ = job.key;
            abandon_ = false;
            lock.unlock();

            std::optional<Result> result;
            try {
                result = job.make();
            } catch (const std::exception&) {
                // Left to the user, which makes it again and reports what fails.
            }
            job.make = nullptr;  // what the job holds is freed on this thread, before the trim

            lock.lock();
            if (result && !abandon_ && !stopping_ && wantedLocked(job.key)) {
                prepared_.push_back(Prepared{std::move(job.key), std::move(*result)});
            }
            inProgress_.reset();
            abandon_ = false;
            finished_.notify_all();
            const bool idle = queue_.empty();
            lock.unlock();
            result.reset();
            if (idle) {
                // The working memory of the jobs was freed on this thread: given back before the
                // worker waits.
                ReturnFreedMemory();
            }
            lock.lock();
        }
        inProgress_.reset();
        finished_.notify_all();
    }

    const std::size_t maxPrepared_;

    mutable std::mutex mutex_;
    std::condition_variable wake_;      // work for the worker, or stop
    std::condition_variable finished_;  // a job ended
    std::vector<Key> wanted_;
    std::vector<Job> queue_;
    std::vector<Prepared> prepared_;
    std::optional<Key> inProgress_;
    bool stopping_ = false;
    std::atomic<bool> abandon_{false};  // the job in progress is not wanted any more
    std::thread worker_;
};

} // namespace palvina
