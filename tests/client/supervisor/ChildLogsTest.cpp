/*
 * Checks the log files that take an engine child's output and the one-line reason drawn from them.
 * childLogs opens both files and notes where the error log ended, writtenSinceStart reads what
 * came after that point, and summarise reduces that text to a reason. The tests write through the
 * opened descriptors, as a child would, and then read back by path.
 */
#include "client/supervisor/ChildLogs.h"
#include "client/supervisor/DaemonSupervisor.h"
#include "tests/client/supervisor/SupervisorFixture.h"

#include <fcntl.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

namespace {

const std::string kNothingLogged = "The sync engine exited immediately without saying why.";

mode_t modeOf(const std::string& path)
{
    struct stat info {};
    ::stat(path.c_str(), &info);
    // Keeps the setuid, setgid and sticky bits along with the permissions, so a stray one would
    // fail the comparison too.
    return info.st_mode & 07777;
}

} // namespace

TEST(Summarise, PicksTheLastEngineLineElseTheLastLine)
{
    struct Case {
        std::string text;
        std::string reason;
    };
    // The last line that begins with "pindreld:" after trimming wins, even when nothing follows
    // the prefix: "pindreld:\n" gives an empty reason, not the fallback sentence. Without such a
    // line the last line that isn't blank is used.
    const std::vector<Case> cases = {
        {"starting\npindreld: another engine holds the socket\nbye\n", "another engine holds the socket"},
        {"pindreld: first\npindreld: second\n", "second"},
        {"  \tpindreld:   padded  \t\n", "padded"},
        {"pindreld:\n", ""},
        {"pindreld:   \n", ""},
        {"one\n\n\ntwo  \n\n", "two"},
        {"no feed at the end", "no feed at the end"},
        {"", kNothingLogged},
        {"\n\n", kNothingLogged},
        {"text\n   \t\n", kNothingLogged},
        {"xpindreld: not at the start\n", "xpindreld: not at the start"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DaemonSupervisor::summarise(c.text), c.reason) << c.text;
}

TEST(ChildLogs, CreatesOwnerOnlyFilesAndAppends)
{
    QTemporaryDir dir;
    // Neither level exists yet, so childLogs has to create both, each for the owner alone.
    const std::string folder = dir.path().toStdString() + "/state/Pindrel";
    {
        ChildLogs logs = childLogs(folder);
        ASSERT_TRUE(logs.stderrOpened);
        EXPECT_EQ(logs.stderrPath, folder + "/engine.err.log");
        EXPECT_EQ(logs.stderrStart, 0u);
        ASSERT_EQ(::write(logs.stderrHandle.fd(), "first\n", 6), 6);
        ASSERT_EQ(::write(logs.stdoutHandle.fd(), "out\n", 4), 4);
    }
    EXPECT_EQ(modeOf(folder), 0700u);
    EXPECT_EQ(modeOf(dir.path().toStdString() + "/state"), 0700u);
    EXPECT_EQ(modeOf(folder + "/engine.err.log"), 0600u);
    EXPECT_EQ(modeOf(folder + "/engine.log"), 0600u);

    ChildLogs again = childLogs(folder);
    // "first\n" is 6 bytes, so the second opening starts at offset 6 and writtenSinceStart leaves
    // the first run's line out.
    EXPECT_EQ(again.stderrStart, 6u);
    // Writes land at the end even after a seek: the files are opened for appending.
    ::lseek(again.stderrHandle.fd(), 0, SEEK_SET);
    ASSERT_EQ(::write(again.stderrHandle.fd(), "second\n", 7), 7);
    ASSERT_EQ(::write(again.stdoutHandle.fd(), "more\n", 5), 5);
    EXPECT_EQ(readText(folder + "/engine.err.log"), "first\nsecond\n");
    EXPECT_EQ(readText(folder + "/engine.log"), "out\nmore\n");
    EXPECT_EQ(again.writtenSinceStart(), "second\n");
}

TEST(ChildLogs, DescriptorsAreCloseOnExec)
{
    QTemporaryDir dir;
    ChildLogs logs = childLogs(dir.path().toStdString());
    EXPECT_TRUE(::fcntl(logs.stderrHandle.fd(), F_GETFD) & FD_CLOEXEC);
    EXPECT_TRUE(::fcntl(logs.stdoutHandle.fd(), F_GETFD) & FD_CLOEXEC);
    EXPECT_TRUE(::fcntl(logs.stdoutHandle.fd(), F_GETFL) & O_APPEND);
}

TEST(ChildLogs, AnErrorLogThatCannotBeOpenedGoesToTheNullDeviceAndSaysNothing)
{
    QTemporaryDir dir;
    const std::string folder = dir.path().toStdString();
    ::mkdir((folder + "/engine.err.log").c_str(), 0700);
    // A folder sits at the log's path, so opening it for writing fails.
    ChildLogs logs = childLogs(folder);
    EXPECT_FALSE(logs.stderrOpened);
    EXPECT_EQ(logs.stderrStart, 0u);
    EXPECT_GE(logs.stderrHandle.fd(), 0);
    EXPECT_EQ(::write(logs.stderrHandle.fd(), "lost\n", 5), 5);
    EXPECT_EQ(DaemonSupervisor::summarise(logs.writtenSinceStart()), kNothingLogged);
}

TEST(ChildLogs, AnUnreadableErrorLogIsNamed)
{
    QTemporaryDir dir;
    ChildLogs logs = childLogs(dir.path().toStdString());
    ::unlink(logs.stderrPath.c_str());
    // The descriptor is still open, but the text is read by path, so removing the name is enough
    // to make it unreadable.
    EXPECT_EQ(logs.writtenSinceStart(), "It exited, and its log at " + logs.stderrPath + " could not be read.");
}

TEST(ChildLogs, InvalidUtf8IsReplaced)
{
    QTemporaryDir dir;
    ChildLogs logs = childLogs(dir.path().toStdString());
    // The lone 0xff byte can't occur in UTF-8; it comes back as U+FFFD, the three bytes EF BF BD,
    // and the rest of the line is kept.
    ASSERT_EQ(::write(logs.stderrHandle.fd(), "pindreld: bad \xff byte\n", 21), 21);
    EXPECT_EQ(DaemonSupervisor::summarise(logs.writtenSinceStart()), "bad \xEF\xBF\xBD byte");
}
