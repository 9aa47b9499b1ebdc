#include "client/core/WorkerPool.h"

#include <thread>
#include <utility>

namespace pindrel {

WorkerPool::WorkerPool(std::size_t maxThreads, std::chrono::milliseconds idleExpiry)
    : maxThreads_(maxThreads < 1 ? 1 : maxThreads), idleExpiry_(idleExpiry)
{
}

WorkerPool::~WorkerPool()
{
    std::unique_lock lock(mutex_);
    stopping_ = true;
    queue_.clear();
    wake_.notify_all();
    ended_.wait(lock, [this] { return threads_ == 0; });
}

void WorkerPool::start(std::function<void()> task)
{
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(task));
        // Each queued task needs a waiting thread of its own; a thread already woken still counts as
        // waiting until it takes a task.
        if (queue_.size() > waiting_ && threads_ < maxThreads_) {
            ++threads_;
            std::thread([this] { work(); }).detach();
            return;
        }
    }
    // Outside the lock, so the woken thread does not wake only to wait for it.
    wake_.notify_one();
}

std::size_t WorkerPool::threadCount() const
{
    std::lock_guard lock(mutex_);
    return threads_;
}

std::size_t WorkerPool::idleThreadCount() const
{
    std::lock_guard lock(mutex_);
    return waiting_;
}

void WorkerPool::work()
{
    std::unique_lock lock(mutex_);
    for (;;) {
        while (queue_.empty()) {
            if (stopping_)
                break;
            ++waiting_;
            const bool expired = wake_.wait_for(lock, idleExpiry_) == std::cv_status::timeout;
            --waiting_;
            if (expired && queue_.empty())
                break;
        }
        if (queue_.empty() || stopping_)
            break;
        std::function<void()> task = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        task();
        task = nullptr; // the task's captures go before the lock is taken again
        lock.lock();
    }
    --threads_;
    ended_.notify_all();
}

} // namespace pindrel
