#include "client/core/WorkerPool.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <latch>
#include <thread>

using namespace pindrel;
using namespace std::chrono_literals;

namespace {

void waitUntil(const std::function<bool()>& condition)
{
    const auto until = std::chrono::steady_clock::now() + 5s;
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
        waitUntil([&] { return pool.idleThreadCount() == 1; });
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
    waitUntil([&] { return running == 3; });
    EXPECT_EQ(running, 3); // all three at once: each blocked task has its own thread
    std::atomic<bool> fourth{false};
    pool.start([&] { fourth = true; });
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(fourth); // the limit holds: it waits for a thread
    EXPECT_EQ(pool.threadCount(), 3u);
    release.count_down();
    waitUntil([&] { return fourth.load(); });
    EXPECT_TRUE(fourth);
}

TEST(WorkerPool, IdleThreadsEndAndNewWorkStillRuns)
{
    WorkerPool pool(4, 50ms);
    std::promise<void> ran;
    pool.start([&] { ran.set_value(); });
    ran.get_future().get();
    waitUntil([&] { return pool.threadCount() == 0; });
    EXPECT_EQ(pool.threadCount(), 0u);
    std::promise<void> again;
    pool.start([&] { again.set_value(); });
    EXPECT_EQ(again.get_future().wait_for(5s), std::future_status::ready);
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
