/*
 * Hands items from submitting threads to worker threads through one locked queue. A submit appends
 * an item and wakes one worker; workers take items in the order queued and run the handler outside
 * the lock. Closing only sets a flag, so workers leave once that flag is set and the queue is
 * empty.
 */
#pragma once
// A fixed set of threads taking items from one queue. Destroying the pool lets every queued item be
// handled, then joins the threads: no thread outlives the pool.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace pindrel::engine {

template <class Item>
class WorkerPool {
public:
    using Handler = std::function<void(Item)>;

    WorkerPool(unsigned count, Handler handler) : handler_(std::move(handler))
    {
        threads_.reserve(count);
        for (unsigned i = 0; i < count; ++i)
            threads_.emplace_back([this] { work(); });
    }

    ~WorkerPool()
    {
        {
            std::lock_guard lock(mutex_);
            closing_ = true;
        }
        ready_.notify_all();
        for (std::thread& thread : threads_)
            thread.join();
    }

    WorkerPool(const WorkerPool&) = delete;
    WorkerPool& operator=(const WorkerPool&) = delete;

    void submit(Item item)
    {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(std::move(item));
        }
        ready_.notify_one();
    }

private:
    void work()
    {
        for (;;) {
            std::unique_lock lock(mutex_);
            ready_.wait(lock, [this] { return closing_ || !queue_.empty(); });
            if (queue_.empty())
                return;
            Item item = std::move(queue_.front());
            queue_.pop_front();
            lock.unlock();
            // The lock is released by now, so handlers run in parallel and may submit more items.
            // The threads share one handler object, which must therefore allow concurrent calls.
            handler_(std::move(item));
        }
    }

    Handler handler_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::deque<Item> queue_;
    bool closing_ = false;
    std::vector<std::thread> threads_;
};

} // namespace pindrel::engine
