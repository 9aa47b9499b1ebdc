#include "client/core/WorkerPool.h"
#include "tests/support/WaitLimit.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <latch>
#include <memory>
#include <thread>

using namespace pindrel;
using namespace std::chrono_literals;

namespace {

void pollUntil(const std::function<bool()>& condition)
{
    const auto until = std::chrono::steady_clock::now() + test::kWaitLimit;
    while (!condition() && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(1ms);
}

} // namespace

TEST(WorkerPool, ReusesAnIdleThreadInsteadOfStartingOne)
{
    WorkerPool pool(8, 10s);
    std::thread::id first;
    for (int i = 0; i < 20; ++i) {
        std::promise<std::thread::id> ran;
        pool.start([&] { ran.set_value(std::this_thread::get_id()); });
        const auto id = ran.get_future().get();
        if (i == 0)
            first = id;
        EXPECT_EQ(id, first);
        pollUntil([&] { return pool.idleThreadCount() == 1; });
    }
    EXPECT_EQ(pool.threadCount(), 1u);
}

TEST(WorkerPool, BlockedTasksDoNotHoldBackOthersUpToTheLimit)
{
    WorkerPool pool(3, 10s);
    std::latch release(1);
    std::atomic<int> running{0};
    for (int i = 0; i < 3; ++i)
        pool.start([&] {
            ++running;
            release.wait();
        });
    pollUntil([&] { return running == 3; });
    EXPECT_EQ(running, 3); // all three at once: each blocked task has its own thread
    std::atomic<bool> fourth{false};
    pool.start([&] { fourth = true; });
    // The limit holds: every thread is held inside a task, and no thread was added for it.
    EXPECT_EQ(pool.threadCount(), 3u);
    EXPECT_FALSE(fourth);
    release.count_down();
    pollUntil([&] { return fourth.load(); });
    EXPECT_TRUE(fourth);
}

TEST(WorkerPool, IdleThreadsEndAndNewWorkStillRuns)
{
    WorkerPool pool(4, 50ms);
    std::promise<void> ran;
    pool.start([&] { ran.set_value(); });
    ran.get_future().get();
    pollUntil([&] { return pool.threadCount() == 0; });
    EXPECT_EQ(pool.threadCount(), 0u);
    std::promise<void> again;
    pool.start([&] { again.set_value(); });
    EXPECT_EQ(again.get_future().wait_for(test::kWaitLimit), std::future_status::ready);
}

TEST(WorkerPool, DestructionWaitsForRunningTasks)
{
    std::atomic<bool> finished{false};
    {
        WorkerPool pool(2, 10s);
        std::latch started(1);
        pool.start([&] {
            started.count_down();
            std::this_thread::sleep_for(100ms);
            finished = true;
        });
        started.wait();
    }
    EXPECT_TRUE(finished);
}

TEST(WorkerPool, NoTaskIsLostAroundAThreadWatchingTheQueue)
{
    // Each task is started after a pause that lands before, inside or after the moment the last thread
    // stops watching the queue and goes to sleep, and must run promptly. The pool must also end while a
    // thread still watches.
    constexpr auto kSpin = 30us;
    std::atomic<int> background{0};
    int late = 0;
    {
        WorkerPool pool(4, 10s, kSpin);
        // Alone first; then a second producer keeps tasks arriving while the watcher is taken.
        std::atomic<bool> producing{true};
        std::thread other;
        unsigned seed = 11;
        for (int i = 0; i < 1500; ++i) {
            if (i == 750)
                other = std::thread([&] {
                    while (producing) {
                        pool.start([&] { ++background; });
                        std::this_thread::sleep_for(200us);
                    }
                });
            seed = seed * 1103515245u + 12345u;
            const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds((seed >> 16) % 80);
            while (std::chrono::steady_clock::now() < until) {
            }
            auto ran = std::make_shared<std::promise<void>>();
            pool.start([ran] { ran->set_value(); });
            if (ran->get_future().wait_for(test::kWaitLimit) != std::future_status::ready) { // lost, not slow
                ++late;
                break;
            }
        }
        producing = false;
        if (other.joinable())
            other.join();
        EXPECT_LE(pool.threadCount(), 4u);
    }
    EXPECT_EQ(late, 0);
    EXPECT_GT(background, 0);
}
