#include "client/core/WorkerPool.h"

#include <thread>
#include <utility>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace pindrel {
namespace {

// Tells the core this is a wait loop: it yields to the sibling hyperthread and saves power.
inline void relax()
{
#if defined(__x86_64__) || defined(__i386__)
    _mm_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

} // namespace

WorkerPool::WorkerPool(std::size_t maxThreads, std::chrono::milliseconds idleExpiry, std::chrono::microseconds spin)
    : maxThreads_(maxThreads < 1 ? 1 : maxThreads), idleExpiry_(idleExpiry), spin_(spin)
{
}

WorkerPool::~WorkerPool()
{
    std::unique_lock lock(mutex_);
    stopping_ = true;
    queue_.clear();
    queued_.store(0, std::memory_order_relaxed);
    wake_.notify_all();
    ended_.wait(lock, [this] { return threads_ == 0; });
}

void WorkerPool::start(std::function<void()> task)
{
    {
        std::lock_guard lock(mutex_);
        queue_.push_back(std::move(task));
        queued_.store(queue_.size(), std::memory_order_release);
        // The watching thread looks at the queue again under the lock before it sleeps, so the first task
        // is its own and needs no wake-up.
        if (queue_.size() <= watching_)
            return;
        // Each further task needs a thread of its own; one already woken still counts as asleep until it
        // takes a task.
        if (queue_.size() > sleeping_ + watching_ && threads_ < maxThreads_) {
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
    return sleeping_ + watching_;
}

bool WorkerPool::watch() const
{
    const auto until = std::chrono::steady_clock::now() + spin_;
    do {
        for (int i = 0; i < 32; ++i) {
            if (queued_.load(std::memory_order_acquire) != 0)
                return true;
            relax();
        }
    } while (std::chrono::steady_clock::now() < until);
    return false;
}

void WorkerPool::work()
{
    std::unique_lock lock(mutex_);
    bool justWorked = false;
    for (;;) {
        if (stopping_)
            break;
        if (!queue_.empty()) {
            std::function<void()> task = std::move(queue_.front());
            queue_.pop_front();
            queued_.store(queue_.size(), std::memory_order_relaxed);
            lock.unlock();
            task();
            task = nullptr; // the task's captures go before the lock is taken again
            lock.lock();
            justWorked = true;
            continue;
        }
        // Right after a task, one thread watches the queue for a moment: the next task often follows.
        if (justWorked && watching_ == 0 && spin_.count() > 0) {
            justWorked = false;
            ++watching_;
            lock.unlock();
            watch();
            lock.lock();
            --watching_;
            continue;
        }
        justWorked = false;
        ++sleeping_;
        const bool expired = wake_.wait_for(lock, idleExpiry_) == std::cv_status::timeout;
        --sleeping_;
        if (expired && queue_.empty())
            break;
    }
    --threads_;
    ended_.notify_all();
}

} // namespace pindrel
