// startEngine: the explicit start, which works through the login agent's job and never falls back.
#include "tests/client/supervisor/SupervisorFixture.h"

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;
using namespace std::chrono_literals;
using platform::ScriptedSystemctl;

namespace {
// systemd knows the unit but nothing is running, the state in which an explicit start has work to
// do.
const std::string kLoaded = ScriptedSystemctl::showLines("loaded", "inactive", "dead");
} // namespace

using StartEngine = SupervisorFixture;

TEST_F(StartEngine, StartsALoadedJobAndWaitsForItsEngine)
{
    installUnit(answeringEngine());
    systemctl_.answer("show", kLoaded);
    // The engine begins to answer only when "start" creates this file, so the first probe fails
    // and the job has to be started.
    systemctl_.answer("start", "touch '" + path("up") + "'");
    DaemonSupervisor s = supervisor(answeringEngine());
    EXPECT_EQ(s.startEngine(5s), StartResult::started());
    // The job is already loaded, so no daemon-reload comes between the two calls.
    EXPECT_EQ(systemctl_.verbs(), (std::vector<std::string>{"show", "start"}));
    EXPECT_EQ(systemctl_.calls()[1], (std::vector<std::string>{"--user", "start", "org.pindrel.desktop.engine.service"}));
    EXPECT_FALSE(childRan());
}

TEST_F(StartEngine, AStartThatFailsGivesSystemctlsWordsOrItsOwn)
{
    installUnit(answeringEngine());
    systemctl_.answer("show", kLoaded);
    DaemonSupervisor s = supervisor(answeringEngine());

    systemctl_.answer("start", "echo 'Job failed. See journalctl.' >&2; exit 1");
    EXPECT_EQ(s.startEngine(1s), StartResult::failedToStart("Job failed. See journalctl."));

    // The doubled backslashes leave the escapes to the shell's printf, which prints only blanks
    // and line ends. After trimming nothing is left, so the supervisor's own sentence is used.
    systemctl_.answer("start", "printf ' \\n\\t\\n'; exit 1");
    EXPECT_EQ(s.startEngine(1s), StartResult::failedToStart("systemctl could not start org.pindrel.desktop.engine."));
    EXPECT_FALSE(childRan());
    // The job was loaded and only its start failed, so this doesn't count as a loading problem.
    EXPECT_EQ(s.loginJobProblem(), std::nullopt);
}

TEST_F(StartEngine, AStartedJobWhoseEngineNeverAnswersTimesOut)
{
    installUnit(answeringEngine());
    systemctl_.answer("show", kLoaded);
    DaemonSupervisor s = supervisor(answeringEngine());
    // "start" isn't scripted to create "up", so the engine stays silent until the 300 ms are over.
    EXPECT_EQ(s.startEngine(300ms), StartResult::timedOut());
    EXPECT_FALSE(childRan());
}

TEST_F(StartEngine, LoadsAJobThatIsNotLoaded)
{
    installUnit(answeringEngine());
    systemctl_.answer("start", "touch '" + path("up") + "'");
    DaemonSupervisor s = supervisor(answeringEngine());
    EXPECT_EQ(s.startEngine(5s), StartResult::started());
    // Loading is a reload followed by a start, and that start also brings up the engine, so no
    // second one is sent.
    EXPECT_EQ(systemctl_.verbs(), (std::vector<std::string>{"show", "daemon-reload", "start"}));
    EXPECT_EQ(s.loginJobProblem(), std::nullopt);
    EXPECT_FALSE(childRan());
}

TEST_F(StartEngine, NeverFallsBackToAChildWhenTheJobCannotBeLoaded)
{
    installUnit(answeringEngine());
    // The words go to standard output here and are still picked up. The start is part of loading a
    // job that wasn't loaded, so its failure is reported as a loading problem, unlike the failed
    // start of a loaded job.
    systemctl_.answer("start", "echo 'Unit org.pindrel.desktop.engine.service has a bad setting.'; exit 1");
    DaemonSupervisor s = supervisor(answeringEngine());
    const std::string problem =
        "The engine's login job could not be loaded: Unit org.pindrel.desktop.engine.service has a bad setting.";
    EXPECT_EQ(s.startEngine(1s), StartResult::failedToStart(problem));
    EXPECT_EQ(s.loginJobProblem(), problem);
    EXPECT_FALSE(childRan());
}

TEST_F(StartEngine, ASystemctlThatCannotRunIsReported)
{
    installUnit(answeringEngine());
    SupervisorSetup broken = setup();
    // Nothing exists at this path, so no command can run, and the system's error text takes the
    // place of systemctl's output.
    broken.serviceManager = platform::ServiceManager(path("no-systemctl"));
    DaemonSupervisor s(DaemonClient(engine_.path(), std::chrono::seconds(2)), answeringEngine(), broken);
    EXPECT_EQ(s.startEngine(1s),
              StartResult::failedToStart("The engine's login job could not be loaded: No such file or directory"));
    EXPECT_FALSE(childRan());
}

TEST_F(StartEngine, WithoutALoginAgentItStartsTheChild)
{
    // No unit is installed, so no login agent owns the engine. The explicit start then launches
    // the child and has no reason to ask systemctl.
    DaemonSupervisor s = supervisor(answeringEngine());
    EXPECT_EQ(s.startEngine(10s), StartResult::started());
    EXPECT_TRUE(childRan());
    EXPECT_TRUE(systemctl_.calls().empty());
}
