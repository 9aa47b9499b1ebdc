/*
 * Checks that a detached program leads its own session, survives the handle that started it,
 * writes to the descriptors it was given, and is reaped when it ends. A failed start gives no
 * process but an error number.
 */
#include "platform/process/DetachedProcess.h"
#include "tests/platform/ProcessTestSupport.h"
#include "tests/support/WaitUntil.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <thread>

using namespace pindrel::platform;
using namespace pindrel::test;
using namespace std::chrono_literals;

TEST(DetachedProcess, RunsInItsOwnSessionAndOutlivesItsHandle)
{
    QTemporaryDir dir;
    // exec puts sleep in the shell's place, so the process id is that of the sleeping program
    // itself and the kill below ends it.
    const std::string program = script(dir, "engine", "exec sleep 30");
    // Kept outside the block, because the handle is gone when the process is looked for again.
    pid_t pid = -1;
    {
        DetachedStart start = startDetached(program, {}, -1, -1);
        ASSERT_TRUE(start.process);
        pid = start.process->pid();
        // A session's id is the process id of its leader, so equal numbers mean the child started
        // a session of its own.
        EXPECT_EQ(::getsid(pid), pid);
        EXPECT_TRUE(start.process->isRunning());
    }
    EXPECT_TRUE(processExists(pid));
    ::kill(pid, SIGKILL);
    // The reaper left behind waits for it: no zombie.
    EXPECT_TRUE(waitUntil([&] { return !processExists(pid); }));
}

TEST(DetachedProcess, WritesToTheGivenDescriptorsAndIsReapedWhenItEnds)
{
    QTemporaryDir dir;
    const std::string program = script(dir, "engine", "echo out\necho err >&2");
    const std::string out = dir.path().toStdString() + "/out";
    const std::string err = dir.path().toStdString() + "/err";
    const int outFd = ::open(out.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    const int errFd = ::open(err.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    DetachedStart start = startDetached(program, {}, outFd, errFd);
    ::close(outFd);
    ::close(errFd);
    ASSERT_TRUE(start.process);
    EXPECT_TRUE(waitUntil([&] { return !start.process->isRunning(); }));
    // Checked with no further wait: once isRunning() turns false, the process must already be
    // reaped.
    EXPECT_FALSE(processExists(start.process->pid()));
    EXPECT_EQ(slurp(out), "out\n");
    EXPECT_EQ(slurp(err), "err\n");
}

TEST(DetachedProcess, AMissingProgramIsAnError)
{
    const DetachedStart start = startDetached("/nonexistent/engine", {}, -1, -1);
    EXPECT_FALSE(start.process);
    // The error is known when startDetached returns, not from a child that ends later.
    EXPECT_EQ(start.error, ENOENT);
}
