#pragma once
// Threads that run queued tasks, kept alive between tasks so a hand-off costs one wake-up. A new thread
// starts only when every thread is busy (engine work mostly waits on sockets), up to a limit; a thread
// idle for `idleExpiry` ends.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace pindrel {

class WorkerPool {
public:
    WorkerPool(std::size_t maxThreads, std::chrono::milliseconds idleExpiry);
    /// Waits for the running tasks; queued ones that no thread took are dropped.
    ~WorkerPool();
    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    /// Queues `task`; it must not throw.
    void start(std::function<void()> task);

    /// Threads now alive (busy or idle).
    std::size_t threadCount() const;
    /// Threads waiting for a task.
    std::size_t idleThreadCount() const;

private:
    void work();

    const std::size_t maxThreads_;
    const std::chrono::milliseconds idleExpiry_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable ended_;
    std::deque<std::function<void()>> queue_;
    std::size_t threads_ = 0;
    std::size_t waiting_ = 0;
    bool stopping_ = false;
};

} // namespace pindrel
