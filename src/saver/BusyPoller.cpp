#include "saver/BusyPoller.h"

#include <QMetaObject>
#include <QObject>

namespace palvina {

BusyPoller::BusyPoller(QObject* context, std::function<void()> poll, std::chrono::milliseconds period)
    : context_(context),
      poll_(std::move(poll)),
      period_(period),
      shared_(std::make_shared<Shared>()),
      thread_([this] { Execute(); })
{
}

BusyPoller::~BusyPoller()
{
    Terminate();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void BusyPoller::Terminate()
{
    {
        std::lock_guard lock(shared_->mutex);
        shared_->terminated = true;
    }
    shared_->wake.notify_all();
}

long long BusyPoller::pollsRun() const
{
    std::lock_guard lock(shared_->mutex);
    return shared_->done;
}

void BusyPoller::Execute()
{
    const std::shared_ptr<Shared> shared = shared_;
    long long posted = 0;
    std::unique_lock lock(shared->mutex);
    while (!shared->terminated) {
        const long long ticket = ++posted;
        lock.unlock();
        // The call runs on the UI thread; it reaches this thread's state only through
        // `shared`, which it keeps alive itself.
        QMetaObject::invokeMethod(
            context_,
            [shared, poll = poll_, ticket] {
                {
                    std::lock_guard guard(shared->mutex);
                    if (shared->terminated) {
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
        shared->wake.wait(lock, [&] { return shared->terminated || shared->done >= ticket; });
        if (shared->terminated) {
            break;
        }
        shared->wake.wait_for(lock, period_, [&] { return shared->terminated; });
    }
}

} // namespace palvina
