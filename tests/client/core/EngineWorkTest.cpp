#include "client/core/EngineWork.h"
#include "client/core/EngineWorkInFlight.h"
#include "tests/support/WaitUntil.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <memory>

using namespace pindrel;

TEST(EngineWork, RunsOffTheGuiThreadAndDeliversOnIt)
{
    QObject owner;
    QThread* workThread = nullptr;
    QThread* doneThread = nullptr;
    int value = 0;
    std::stop_source stop;
    QEventLoop loop;
    runEngineWork(
        &owner, stop.get_token(),
        [&](std::stop_token) {
            workThread = QThread::currentThread();
            return 42;
        },
        [&](Outcome<int> outcome) {
            doneThread = QThread::currentThread();
            value = outcome.value();
            loop.quit();
        });
    loop.exec();
    EXPECT_NE(workThread, QThread::currentThread());
    EXPECT_EQ(doneThread, QThread::currentThread());
    EXPECT_EQ(value, 42);
}

TEST(EngineWork, FailuresArriveAsOutcomes)
{
    QObject owner;
    std::stop_source stop;
    QEventLoop loop;
    std::exception_ptr error;
    runEngineWork(
        &owner, stop.get_token(), [](std::stop_token) { throw std::runtime_error("boom"); },
        [&](Outcome<Done> outcome) {
            error = outcome.error();
            loop.quit();
        });
    loop.exec();
    ASSERT_TRUE(error);
}

TEST(EngineWork, LateResultsForAGoneOrStoppedOwnerAreDropped)
{
    std::atomic<int> finished{0};
    bool delivered = false;
    std::promise<void> ownerGone;
    const std::shared_future<void> gone = ownerGone.get_future().share();
    {
        auto owner = std::make_unique<QObject>();
        EngineJobs jobs(owner.get());
        jobs.run(
            [&](std::stop_token) {
                gone.wait();
                ++finished;
                return 1;
            },
            [&](Outcome<int>) { delivered = true; });
        jobs.restart(); // a project switch: the work in flight no longer matters
        jobs.run(
            [&](std::stop_token) {
                gone.wait();
                ++finished;
                return 2;
            },
            [&](Outcome<int>) { delivered = true; });
    } // the model goes away while both jobs still run
    ownerGone.set_value();
    // Both jobs have ended and neither has a result on its way.
    ASSERT_TRUE(test::waitUntil([&] { return finished == 2 && enginework::jobsInFlight() == 0; }));
    EXPECT_FALSE(delivered);
}

TEST(EngineWork, ResultWaitingForDeliveryIsDroppedWhenItsOwnerGoes)
{
    // The work has ended and its result is on its way when the owner is destroyed on its own thread.
    std::atomic<bool> finished{false};
    bool delivered = false;
    auto owner = std::make_unique<QObject>();
    runEngineWork(
        owner.get(), std::stop_token{},
        [&](std::stop_token) {
            finished = true;
            return 1;
        },
        [&](Outcome<int>) { delivered = true; });
    while (!finished)
        QThread::msleep(1);
    QThread::msleep(20);
    owner.reset();
    // Once no work is in flight its result has been delivered or dropped.
    ASSERT_TRUE(test::waitForEngineWork());
    EXPECT_FALSE(delivered);
}
