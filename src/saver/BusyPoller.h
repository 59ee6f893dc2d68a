#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

class QObject;

namespace palvina {

// The slideshow's watcher thread: every 100 ms it has `poll` run on the thread of `context`
// (the UI thread) and waits until it has run, as a synchronised call does. Destroying it (or
// stop()) asks it to stop and wakes it, also out of a wait for a call the UI thread is not
// going to run any more; the destructor then joins it. The posted call belongs to `context`, so
// it is dropped if that object goes first.
class BusyPoller {
public:
    BusyPoller(QObject* context, std::function<void()> poll,
               std::chrono::milliseconds period = std::chrono::milliseconds(100));
    ~BusyPoller();
    BusyPoller(const BusyPoller&) = delete;
    BusyPoller& operator=(const BusyPoller&) = delete;

    // Asks the thread to end and wakes it. A poll posted but not yet run is skipped from then on.
    void stop();

    // Number of polls that have run (for tests).
    long long pollsRun() const;

private:
    struct Shared {
        std::mutex mutex;
        std::condition_variable wake;
        bool stopping = false;
        long long done = 0;  // polls that have run
    };

    // The thread's loop: a poll on the UI thread, then the period's wait, until stopped.
    void run();

    QObject* context_;
    std::function<void()> poll_;
    std::chrono::milliseconds period_;
    std::shared_ptr<Shared> shared_;
    std::thread thread_;
};

} // namespace palvina
