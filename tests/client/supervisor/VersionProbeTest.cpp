#include "client/supervisor/DaemonSupervisor.h"
#include "tests/client/supervisor/SupervisorFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

using namespace pindrel;
using namespace pindrel::test;
using namespace std::chrono_literals;

TEST(VersionLine, FirstNonEmptyLineOfAtMost64CharactersWithoutSpaces)
{
    std::string combining;
    for (int i = 0; i < 64; ++i)
        combining += "e\xCC\x81"; // 64 user-perceived characters, 128 code points
    struct Case {
        std::string output;
        std::optional<std::string> version;
    };
    const std::vector<Case> cases = {
        {"1.4.2\n", "1.4.2"},
        {"\n\n  \n1.4.2\nsecond line\n", "1.4.2"},
        {"  1.4.2  \n", "1.4.2"},
        {std::string(64, 'v'), std::string(64, 'v')},
        {std::string(65, 'v'), std::nullopt},
        {combining, combining},
        {combining + "e", std::nullopt},
        {"pindreld 1.4.2\n", std::nullopt},
        {"", std::nullopt},
        {"\n \n\t\n", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DaemonSupervisor::versionLine(c.output), c.version) << c.output;
}

using VersionProbe = SupervisorFixture;

TEST_F(VersionProbe, ReadsTheShippedEngineAndCachesTheFirstReading)
{
    const std::string versionFile = path("version");
    writeText(versionFile, "1.0.0");
    const std::string program = writeScript(
        path("engine"), "[ \"$1\" = --version ] || exit 3\necho\necho \"$(cat '" + versionFile + "')\"\necho junk >&2");
    DaemonSupervisor s = supervisor(program);

    EXPECT_EQ(s.bundledVersion(kWaitLimit), "1.0.0");
    writeText(versionFile, "1.1.0");
    EXPECT_EQ(s.bundledVersion(kWaitLimit), "1.0.0");
    EXPECT_EQ(s.bundledVersionNow(kWaitLimit), "1.1.0");
}

TEST_F(VersionProbe, AppWasReplacedOnceTheDiskReportsAnotherVersion)
{
    const std::string versionFile = path("version");
    writeText(versionFile, "1.0.0");
    const std::string program = writeScript(path("engine"), "cat '" + versionFile + "'");
    DaemonSupervisor s = supervisor(program);

    // Each reading may take as long as a busy machine needs: a cut-off reading counts as "not replaced".
    EXPECT_FALSE(s.appWasReplaced({}, kWaitLimit)); // fixes the baseline
    EXPECT_FALSE(s.appWasReplaced({}, kWaitLimit));
    writeText(versionFile, "2.0.0");
    EXPECT_TRUE(s.appWasReplaced({}, kWaitLimit));
    EXPECT_EQ(s.bundledVersion(kWaitLimit), "1.0.0"); // the baseline stays
}

TEST_F(VersionProbe, AFirstReadingTakenEarlierIsTheBaseline)
{
    const std::string versionFile = path("version");
    writeText(versionFile, "1.0.0");
    const std::string program = writeScript(path("engine"), "cat '" + versionFile + "'");
    DaemonSupervisor s = supervisor(program);

    ASSERT_EQ(s.bundledVersion(kWaitLimit), "1.0.0");
    writeText(versionFile, "2.0.0");
    EXPECT_TRUE(s.appWasReplaced({}, kWaitLimit));
}

TEST_F(VersionProbe, NoVersionWithoutAnExecutableOrFromAFailingProbe)
{
    EXPECT_EQ(supervisor(path("missing")).bundledVersionNow(kWaitLimit), std::nullopt);
    EXPECT_FALSE(supervisor(path("missing")).appWasReplaced());

    writeText(path("plain"), "not executable");
    EXPECT_EQ(supervisor(path("plain")).bundledVersionNow(kWaitLimit), std::nullopt);

    EXPECT_EQ(supervisor(writeScript(path("fails"), "echo 1.0.0\nexit 1")).bundledVersionNow(kWaitLimit), std::nullopt);
    EXPECT_EQ(supervisor(writeScript(path("spaced"), "echo 'version 1'")).bundledVersionNow(kWaitLimit), std::nullopt);

    // A failed reading leaves the cache empty: the next call probes again.
    const std::string program = writeScript(path("late"), "cat '" + path("version") + "'");
    DaemonSupervisor s = supervisor(program);
    EXPECT_EQ(s.bundledVersion(kWaitLimit), std::nullopt);
    writeText(path("version"), "3.0.0");
    EXPECT_EQ(s.bundledVersion(kWaitLimit), "3.0.0");
}

TEST_F(VersionProbe, EveryReadingOfTheEngineOnDiskRunsItAfresh)
{
    // Every run of the engine leaves a line in "runs"; a build put in place between two readings is seen at once.
    const std::string program = path("engine");
    const auto runs = [&] {
        const std::string lines = readText(path("runs"));
        return std::count(lines.begin(), lines.end(), '\n');
    };
    writeScript(program, "echo run >>'" + path("runs") + "'\necho 1.0.0");
    DaemonSupervisor s = supervisor(program);
    EXPECT_EQ(s.bundledVersion(kWaitLimit), "1.0.0");
    EXPECT_EQ(s.bundledVersionNow(kWaitLimit), "1.0.0");
    EXPECT_EQ(s.bundledVersionNow(kWaitLimit), "1.0.0");
    EXPECT_EQ(runs(), 3);
    writeScript(program, "echo run >>'" + path("runs") + "'\necho 2.0.0");
    EXPECT_EQ(s.bundledVersionNow(kWaitLimit), "2.0.0");
    EXPECT_EQ(runs(), 4);
    EXPECT_EQ(s.bundledVersion(kWaitLimit), "1.0.0"); // the first reading stays
}

TEST_F(VersionProbe, AHangingProbeIsEndedAtItsDeadlineAndReaped)
{
    const std::string pidFile = path("probe.pid");
    const std::string program = writeScript(path("hangs"), "echo $$ >'" + pidFile + "'\necho 1.0.0\nexec sleep 1200");
    DaemonSupervisor s = supervisor(program);

    // A busy machine may start the probe so late that it is cut off before it wrote its id: give it a
    // longer deadline then, as the check needs the id and the verdict must not hang on the machine's pace.
    std::string written;
    for (auto deadline = std::chrono::milliseconds(300); written.empty(); deadline *= 2) {
        std::remove(pidFile.c_str());
        const auto before = std::chrono::steady_clock::now();
        EXPECT_EQ(s.bundledVersionNow(deadline), std::nullopt);
        EXPECT_LT(std::chrono::steady_clock::now() - before, deadline + kWaitLimit); // long before its own end
        written = readText(pidFile);
        ASSERT_TRUE(!written.empty() || deadline < kWaitLimit) << "the probe never wrote its id";
    }
    const pid_t pid = std::stoi(written);
    EXPECT_FALSE(processExists(pid)); // killed, and not left as a zombie
}

TEST_F(VersionProbe, AStopRequestEndsTheProbe)
{
    const std::string program = writeScript(path("hangs"), "exec sleep 30");
    DaemonSupervisor s = supervisor(program);
    std::stop_source stop;
    stop.request_stop();
    EXPECT_EQ(s.bundledVersionNow(30s, stop.get_token()), std::nullopt);
}

TEST(BundledEngine, LiesInsideTheRunningBundle)
{
    EXPECT_EQ(DaemonSupervisor::bundledDaemonURL("/opt/x/Pindrel.app/Contents/MacOS/Pindrel"),
              "/opt/x/Pindrel.app/Contents/Library/LaunchServices/pindreld");
    EXPECT_EQ(DaemonSupervisor::bundledDaemonURL("/opt/x/build/Pindrel"), std::nullopt);
    EXPECT_EQ(DaemonSupervisor::bundledDaemonURL("/opt/x/Pindrel.APP/Contents/MacOS/Pindrel"), std::nullopt);
    EXPECT_EQ(DaemonSupervisor::bundledDaemonURL("Pindrel"), std::nullopt);
    // The test program itself does not run from a bundle.
    EXPECT_EQ(DaemonSupervisor::bundledDaemonURL(), std::nullopt);
}
