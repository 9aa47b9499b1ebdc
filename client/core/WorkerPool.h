#pragma once
// Threads that run queued tasks, kept alive between tasks so a hand-off costs one wake-up, or none: a
// thread that has just finished a task watches the queue for a short while before it sleeps, so work that
// follows work (a result applied, the next request sent) is taken without a sleep and a wake on either
// side. An idle pool spins nothing. A new thread starts only when every thread is busy (engine work mostly
// waits on sockets), up to a limit; a thread idle for `idleExpiry` ends.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace pindrel {

class WorkerPool {
public:
    /// How long a thread that finished a task watches the queue before it sleeps.
    static constexpr std::chrono::microseconds kDefaultSpin{50};

    WorkerPool(std::size_t maxThreads, std::chrono::milliseconds idleExpiry,
               std::chrono::microseconds spin = kDefaultSpin);
    /// Waits for the running tasks; queued ones that no thread took are dropped.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    /// Queues `task`; it must not throw.
    void start(std::function<void()> task);

    /// Threads now alive (busy or idle).
    std::size_t threadCount() const;
    /// Threads waiting for a task (watching the queue or asleep).
    std::size_t idleThreadCount() const;

private:
    void work();
    /// Watches the queue without the lock; true when a task came.
    bool watch() const;

    const std::size_t maxThreads_;
    const std::chrono::milliseconds idleExpiry_;
    const std::chrono::microseconds spin_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable ended_;
    std::deque<std::function<void()>> queue_;
    // The queue's length, read by a watching thread without the lock.
    std::atomic<std::size_t> queued_{0};
    std::size_t threads_ = 0;
    std::size_t sleeping_ = 0; ///< asleep on `wake_`, including those woken that have not yet looked
    std::size_t watching_ = 0; ///< at most one: a watcher looks at the queue again before it sleeps
    bool stopping_ = false;
};

} // namespace pindrel
