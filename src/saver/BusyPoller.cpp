/*
 * Runs a background thread that posts `poll` to the context's thread and waits until it has run,
 * then waits out the period, and repeats. The thread and the posted calls share only the Shared
 * block: its mutex, its stop flag and the count of polls that have run. stop() sets the flag and
 * wakes every wait, and the destructor then joins the thread.
 */
#include "saver/BusyPoller.h"

#include <QMetaObject>
#include <QObject>

namespace palvina {

BusyPoller::BusyPoller(QObject* context, std::function<void()> poll, std::chrono::milliseconds period)
    : context_(context),
      poll_(std::move(poll)),
      period_(period),
      shared_(std::make_shared<Shared>()),
      thread_([this] { run(); })
{
}

BusyPoller::~BusyPoller()
{
    stop();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void BusyPoller::stop()
{
    {
        std::lock_guard lock(shared_->mutex);
        shared_->stopping = true;
    }
    shared_->wake.notify_all();
}

long long BusyPoller::pollsRun() const
{
    std::lock_guard lock(shared_->mutex);
    return shared_->done;
}

void BusyPoller::run()
{
    // The thread works through its own copy of the pointer, just as each posted call keeps its
    // own.
    const std::shared_ptr<Shared> shared = shared_;
    long long posted = 0;
    std::unique_lock lock(shared->mutex);
    while (!shared->stopping) {
        // Each post gets the next number; waiting for done >= ticket means this round's poll has
        // run, so round 3 waits for done to reach 3.
        const long long ticket = ++posted;
        // The mutex is released while posting and until the wait, so the UI thread can take it
        // inside the call.
        lock.unlock();
        // The call runs on the UI thread; it reaches this thread's state only through
        // `shared`, which it keeps alive itself.
        QMetaObject::invokeMethod(
            context_,
            [shared, poll = poll_, ticket] {
                {
                    std::lock_guard guard(shared->mutex);
                    // Checked on the UI thread, so a call queued before stop() never runs poll
                    // afterwards.
                    if (shared->stopping) {
                        return;
                    }
                }
                poll();
                {
                    std::lock_guard guard(shared->mutex);
                    shared->done = ticket;
                }
                shared->wake.notify_all();
            },
            Qt::QueuedConnection);
        lock.lock();
        // Also ends on stop, since after stop() the queued call returns without updating done.
        shared->wake.wait(lock, [&] { return shared->stopping || shared->done >= ticket; });
        if (shared->stopping) {
            break;
        }
        // The period counts from the end of the poll, and stop() cuts it short.
        shared->wake.wait_for(lock, period_, [&] { return shared->stopping; });
    }
}

} // namespace palvina
