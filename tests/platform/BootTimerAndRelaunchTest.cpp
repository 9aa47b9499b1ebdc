/*
 * Checks the timer on the boot clock, the relaunch of a bundle after its process has ended, and
 * subscribing to session signals. The relaunch goes through a shell command that is given a
 * process id and an executable; one test looks at its arguments, the next runs it on a real bundle
 * folder. Timers need the event loop, which the waits keep turning.
 */
#include "platform/process/BootTimer.h"
#include "platform/process/DetachedProcess.h"
#include "platform/process/HelperProcess.h"
#include "platform/process/Relaunch.h"
#include "tests/platform/ProcessTestSupport.h"
#include "tests/support/WaitUntil.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

using namespace pindrel;
using namespace pindrel::platform;
using namespace std::chrono_literals;

namespace {

TEST(BootTimer, FiresOnceAtItsDeadlineAndNeverAfterItIsDestroyed)
{
    int fired = 0;
    BootTimer passed(BootClock::now() - 1h, [&] { ++fired; });
    EXPECT_TRUE(test::waitUntil([&] { return fired == 1; })) << "a deadline already passed fires at once";

    int later = 0;
    BootTimer soon(deadlineAfter(50ms), [&] { ++later; });
    EXPECT_TRUE(test::waitUntil([&] { return later == 1; }));

    // A timer due later than both has fired: neither the one that fired nor the one destroyed fires now.
    int cancelled = 0;
    // Due at 20 ms but destroyed at once; the sentinel at 100 ms shows that its time has passed
    // without a call.
    auto gone = std::make_unique<BootTimer>(deadlineAfter(20ms), [&] { ++cancelled; });
    gone.reset();
    bool sentinel = false;
    BootTimer after(deadlineAfter(100ms), [&] { sentinel = true; });
    EXPECT_TRUE(test::waitUntil([&] { return sentinel; }));
    EXPECT_EQ(later, 1);
    EXPECT_EQ(cancelled, 0);
}

TEST(Relaunch, TheWaiterTakesItsDataAsArguments)
{
    // The script is entry 2, while the process id and the path follow as entries 4 and 5. Passed
    // this way, the quotes in the path are plain data that the shell never parses as script.
    const auto command = relaunchWaiterCommand(4242, "/opt/My \"App\".app/Contents/MacOS/Pindrel");
    ASSERT_EQ(command.size(), 6u);
    EXPECT_EQ(command[0], "/bin/sh");
    EXPECT_EQ(command[4], "4242");
    EXPECT_EQ(command[5], "/opt/My \"App\".app/Contents/MacOS/Pindrel");
    EXPECT_EQ(command[2].find("4242"), std::string::npos) << "no data inside the script";

    // Linux adds " (deleted)" to the path of a running executable whose file was removed or
    // replaced. The ending is cut off so that the relaunch starts the file now at that path.
    EXPECT_EQ(bundleExecutableToRelaunch("/opt/Pindrel.app/Contents/MacOS/Pindrel (deleted)"),
              "/opt/Pindrel.app/Contents/MacOS/Pindrel");
    // An executable outside a bundle gives nothing to relaunch.
    EXPECT_EQ(bundleExecutableToRelaunch("/home/u/build/Pindrel"), std::nullopt);
}

TEST(Relaunch, AWaiterOpensTheSameBundleOnceTheProcessHasEnded)
{
    QTemporaryDir dir;
    // A quote, a dollar sign and a backtick would each change the command if the path were pasted
    // into the script.
    const std::string bundle = dir.path().toStdString() + "/My \"Odd\" $App`.app";
    std::filesystem::create_directories(bundle + "/Contents/MacOS");
    const std::string marker = dir.path().toStdString() + "/opened";
    // The script writes the path it was started by, so the marker shows which executable ran as
    // well as that one did.
    const std::string executable = test::script(dir, "x", "echo \"$0\" > '" + marker + "'");
    std::filesystem::rename(executable, bundle + "/Contents/MacOS/Pindrel");

    // A process that has already ended: the waiter starts the executable at once.
    const auto ended = startDetached("/bin/true", {}, -1, -1).process;
    ASSERT_TRUE(ended);
    // The waiter must find the process gone, or it would have to wait for it first.
    ASSERT_TRUE(test::waitUntil([&] { return !ended->isRunning(); }));
    const auto command = relaunchWaiterCommand(ended->pid(), bundle + "/Contents/MacOS/Pindrel");
    // runHelper takes the program apart from its arguments, so the first entry is split off.
    const HelperRun run = runHelper(command[0], {command.begin() + 1, command.end()}, HelperSetup{});
    ASSERT_TRUE(run.finished) << run.output;
    EXPECT_EQ(test::slurp(marker), bundle + "/Contents/MacOS/Pindrel\n");
}

} // namespace

#include "platform/session/LogindSessionSignals.h"

namespace {

TEST(LogindSessionSignals, ListensWithoutHoldingTheCallerAndGoesAwayCleanly)
{
    QObject context;
    auto session = std::make_unique<LogindSessionSignals>();
    int heard = 0;
    const auto token = session->subscribe(SessionSignals::Event::woke, &context, [&] { ++heard; });
    // Counted before the event loop turns, so a subscription must not wait for an answer from the
    // bus.
    EXPECT_EQ(session->subscriptionCount(), 1u);
    session->unsubscribe(token);
    session.reset();
    QCoreApplication::processEvents(); // anything it had queued is delivered now
    EXPECT_EQ(heard, 0);
}

} // namespace
