#include "platform/process/HelperProcess.h"
#include "tests/platform/ProcessTestSupport.h"
#include "tests/support/WaitUntil.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <thread>

using namespace pindrel::platform;
using namespace pindrel::test;
using namespace std::chrono_literals;

TEST(HelperProcess, ReadsOutputAndExitStatus)
{
    QTemporaryDir dir;
    const std::string program = script(dir, "helper", "echo \"out $1\"\necho err >&2\nexit 3");

    const HelperRun merged = runHelper(program, {"a b"}, HelperSetup{true, 10s});
    EXPECT_TRUE(merged.launched());
    EXPECT_TRUE(merged.finished);
    EXPECT_EQ(merged.status, 3);
    EXPECT_EQ(merged.output, "out a b\nerr\n");

    const HelperRun discarded = runHelper(program, {"x"}, HelperSetup{false, 10s});
    EXPECT_EQ(discarded.output, "out x\n");
}

TEST(HelperProcess, LargeOutputDoesNotStallIt)
{
    QTemporaryDir dir;
    const std::string program = script(dir, "chatty", "head -c 300000 /dev/zero | tr '\\0' x");
    const HelperRun run = runHelper(program, {}, HelperSetup{true, 20s});
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.output.size(), 300000u);
}

TEST(HelperProcess, AMissingProgramIsALaunchFailure)
{
    const HelperRun run = runHelper("/nonexistent/helper", {}, HelperSetup{});
    EXPECT_FALSE(run.launched());
    EXPECT_EQ(run.launchError, ENOENT);
    EXPECT_EQ(run.status, -1);
}

TEST(HelperProcess, AHelperPastItsDeadlineIsKilledWithItsGroupAndReaped)
{
    QTemporaryDir dir;
    const std::string pids = dir.path().toStdString() + "/pids";
    const std::string program =
        script(dir, "hangs", "sleep 30 &\necho $! >'" + pids + "'\necho $$ >>'" + pids + "'\necho partial\nwait");
    // A busy machine may start the shell so late that it is cut off before it wrote both ids: give it a
    // longer deadline then, as the check needs the ids and the verdict must not hang on the machine's pace.
    pid_t background = 0, helper = 0;
    for (auto deadline = std::chrono::milliseconds(300);; deadline *= 2) {
        std::remove(pids.c_str());
        const HelperRun run = runHelper(program, {}, HelperSetup{true, deadline});
        EXPECT_TRUE(run.launched());
        EXPECT_FALSE(run.finished); // cut off, not ended by itself
        EXPECT_EQ(run.status, -1);
        std::istringstream list(slurp(pids));
        if (list >> background >> helper)
            break;
        ASSERT_LT(deadline, kWaitLimit) << "the helper never wrote its ids";
    }
    EXPECT_FALSE(processExists(helper)); // reaped, not a zombie
    EXPECT_TRUE(waitUntil([&] { return !processExists(background); })); // killed; its new parent reaps it
}

TEST(HelperProcess, ReturnsOnceItExitsEvenWhenSomethingItLeftHoldsThePipe)
{
    QTemporaryDir dir;
    const std::string pid = dir.path().toStdString() + "/pid";
    const std::string program = script(dir, "leaves", "sleep 600 &\necho $! >'" + pid + "'\necho done");
    const HelperRun run = runHelper(program, {}, HelperSetup{true, 2 * kWaitLimit});
    // What it left still holds the pipe: the run did not wait for it.
    const pid_t left = std::stoi(slurp(pid));
    EXPECT_TRUE(processExists(left));
    ::kill(left, SIGKILL);
    EXPECT_TRUE(run.finished);
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "done\n");
}

TEST(HelperProcess, AStopRequestEndsItPromptly)
{
    QTemporaryDir dir;
    const std::string program = script(dir, "hangs", "exec sleep 1200");
    std::stop_source stop;
    std::thread stopper([&] {
        std::this_thread::sleep_for(200ms);
        stop.request_stop();
    });
    // The stop ends it, not its deadline nor its own end, both beyond the test's wait.
    const auto before = std::chrono::steady_clock::now();
    const HelperRun run = runHelper(program, {}, HelperSetup{true, 2 * kWaitLimit}, stop.get_token());
    EXPECT_LT(std::chrono::steady_clock::now() - before, kWaitLimit);
    EXPECT_FALSE(run.finished);
    stopper.join();
}

TEST(HelperProcess, AHelperThatDiesOfSIGPIPEDoesNotHurtUs)
{
    QTemporaryDir dir;
    // Our end of the pipe is closed only after it exits; a child writing to a closed pipe dies alone.
    const std::string program = script(dir, "pipe", "yes | head -c 10");
    const HelperRun run = runHelper(program, {}, HelperSetup{true, 10s});
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.output, "y\ny\ny\ny\ny\n");
}
