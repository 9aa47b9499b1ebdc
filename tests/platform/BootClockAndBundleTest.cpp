/*
 * Checks sleeping and deadlines on the boot clock, finding the bundle from an executable's path,
 * and asking the session bus whether an application runs. The sleep returns true after its full
 * time and false when a stop request cut it short.
 */
#include "platform/process/BootClock.h"
#include "platform/process/RunningBundle.h"
#include "platform/session/RunningApplications.h"
#include "tests/support/WaitLimit.h"

#include <gtest/gtest.h>

#include <thread>

using namespace pindrel::platform;
using namespace std::chrono_literals;

TEST(BootClock, SleepsEndPromptlyOnStop)
{
    std::stop_source stop;
    std::thread stopper([&] {
        std::this_thread::sleep_for(100ms);
        stop.request_stop();
    });
    const auto before = BootClock::now();
    // Twice the limit, so a sleep that ignored the stop would surely break the bound checked next.
    EXPECT_FALSE(sleepFor(2 * pindrel::test::kWaitLimit, stop.get_token()));
    EXPECT_LT(BootClock::now() - before, pindrel::test::kWaitLimit); // ended by the stop, long before its time
    stopper.join();

    const auto start = BootClock::now();
    // An empty stop token can never be stopped, so the whole time has to pass.
    EXPECT_TRUE(sleepFor(50ms, {}));
    EXPECT_GE(BootClock::now() - start, 50ms);
}

TEST(BootClock, DeadlinesOfNoTimeAreNow)
{
    const auto none = deadlineAfter(0s);
    const auto negative = deadlineAfter(-5s);
    EXPECT_LE(none, BootClock::now());
    EXPECT_LE(negative, BootClock::now());
    // 1e300 seconds is far more than a clock's count can hold, so the deadline must stay in the
    // far future instead of wrapping into the past.
    EXPECT_GT(deadlineAfter(std::chrono::duration<double>(1e300)), BootClock::now() + 24h);
}

TEST(RunningBundle, TheBundleIsTheAppFolderAboveContentsMacOS)
{
    EXPECT_EQ(bundleOf("/a/Pindrel.app/Contents/MacOS/Pindrel"), "/a/Pindrel.app");
    EXPECT_EQ(bundleOf("/a/b/PindrelMenuBar.app/Contents/MacOS/PindrelMenuBar"), "/a/b/PindrelMenuBar.app");
    EXPECT_EQ(bundleOf("/a/build/bin/Pindrel"), std::nullopt);
    // The ".app" ending is matched by case, and a folder named just ".app" is no bundle.
    EXPECT_EQ(bundleOf("/a/Pindrel.App/Contents/MacOS/Pindrel"), std::nullopt);
    EXPECT_EQ(bundleOf("/a/.app/Contents/MacOS/Pindrel"), std::nullopt);
    EXPECT_EQ(bundleOf(""), std::nullopt);
    EXPECT_FALSE(runningExecutablePath().empty());
}

TEST(RunningApplications, AMissingBusNameIsNotRunning)
{
    // With or without a session bus, a name nobody owns is not running.
    EXPECT_FALSE(SessionBusApplications(1000ms).isRunning("org.pindrel.test.nobody.owns.this"));
}
