// Children that end with us: they outlive the thread that started them (the kernel ties the parent-death
// signal to the forking thread, not the process), and a normal quit asks them to end and waits for it.
// That they end when the process dies is shown with the real window and engine (tests/app).

#include "platform/process/ChildrenEndingWithUs.h"
#include "tests/platform/ProcessTestSupport.h"
#include "tests/support/WaitUntil.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <optional>
#include <thread>

using namespace pindrel::platform;
using namespace pindrel::test;
using namespace std::chrono_literals;

namespace {

/// Alive, not a zombie, and no signal on its way to it.
bool runsUndisturbed(pid_t pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("State:") && (line.contains("zombie") || line.contains("dead")))
            return false;
        if ((line.startsWith("SigPnd:") || line.startsWith("ShdPnd:")) && line.mid(7).trimmed().toULongLong(nullptr, 16) != 0)
            return false;
    }
    return true;
}

} // namespace

TEST(ChildrenEndingWithUs, OutliveTheThreadThatStartedThem)
{
    QTemporaryDir dir;
    const std::string program = script(dir, "engine", "exec sleep 60");
    std::optional<DetachedStart> start;
    pid_t thread = 0;
    std::thread([&] {
        thread = ::gettid();
        start = startEndingWithUs(program, {}, -1, -1);
    }).join();
    ASSERT_TRUE(start && start->process);
    // The thread's exit is complete once the kernel has dropped it from our tasks: any parent-death
    // signal tied to it has been sent by then.
    const QString task = QStringLiteral("/proc/self/task/%1").arg(thread);
    ASSERT_TRUE(waitUntil([&] { return !QDir(task).exists(); }));
    EXPECT_TRUE(runsUndisturbed(start->process->pid()));
    EXPECT_EQ(::getsid(start->process->pid()), start->process->pid());

    stopChildrenEndingWithUs(30s);
    EXPECT_FALSE(start->process->isRunning());
}

TEST(ChildrenEndingWithUs, AQuitAsksThemToEndAndWaits)
{
    QTemporaryDir dir;
    const std::string mark = dir.path().toStdString() + "/mark";
    const std::string log = dir.path().toStdString() + "/log";
    const std::string program = script(dir, "engine",
                                       "trap 'echo asked >" + mark + "; exit 0' TERM\n"
                                       "echo started\n"
                                       "while :; do sleep 0.05; done");
    const int logFd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600);
    const DetachedStart start = startEndingWithUs(program, {}, logFd, -1);
    ::close(logFd);
    ASSERT_TRUE(start.process);
    // Started: its first line is written.
    ASSERT_TRUE(waitUntil([&] { return !slurp(log).empty(); }));
    ASSERT_EQ(slurp(log), "started\n");

    stopChildrenEndingWithUs(30s);
    EXPECT_FALSE(start.process->isRunning());
    EXPECT_EQ(slurp(mark), "asked\n");
}

TEST(ChildrenEndingWithUs, AProgramThatCannotStartIsAnError)
{
    const DetachedStart start = startEndingWithUs("/nonexistent/engine", {}, -1, -1);
    EXPECT_FALSE(start.process);
    EXPECT_EQ(start.error, ENOENT);
}
