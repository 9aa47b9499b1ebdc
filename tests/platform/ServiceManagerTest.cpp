/*
 * Checks how service verbs become systemctl command lines, and how exit status, output and unit
 * properties become results. A test sets the shell text the scripted systemctl runs for a verb,
 * calls the manager, then compares the returned run or the recorded calls. A verb given no answer
 * of its own still succeeds and is recorded.
 */
#include "platform/servicemanager/ScriptedSystemctl.h"
#include "platform/servicemanager/ServiceManager.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace pindrel::platform;
using namespace std::chrono_literals;

namespace {

using Args = std::vector<std::string>;

class Systemctl : public ::testing::Test {
protected:
    QTemporaryDir dir_;
    // Members are built in the order declared: the fake needs the directory's path and the manager
    // is made from the fake, so these three must not be reordered.
    ScriptedSystemctl fake_{dir_.path().toStdString()};
    ServiceManager manager_ = fake_.manager(10s);
};

} // namespace

TEST_F(Systemctl, VerbsRunTheUserManagerWithTheirArguments)
{
    manager_.bootstrap("org.x.engine");
    manager_.kickstart("org.x.engine");
    manager_.kickstart("org.x.engine", true);
    manager_.bootout("org.x.engine");
    EXPECT_EQ(fake_.calls(), (std::vector<Args>{
                                 {"--user", "daemon-reload"},
                                 {"--user", "start", "org.x.engine.service"},
                                 {"--user", "start", "org.x.engine.service"},
                                 {"--user", "restart", "org.x.engine.service"},
                                 {"--user", "stop", "org.x.engine.service"},
                                 {"--user", "disable", "org.x.engine.service"},
                             }));
}

TEST_F(Systemctl, TwoStepVerbsStopAtAFailedFirstStep)
{
    // The blanks around the message are trimmed from the output. That daemon-reload is the one
    // recorded verb shows the second step was not tried.
    fake_.answer("daemon-reload", "echo '  reload failed  ' >&2; exit 4");
    const ServiceRun run = manager_.bootstrap("org.x.engine");
    EXPECT_EQ(run.status, 4);
    EXPECT_EQ(run.output, "reload failed");
    EXPECT_TRUE(run.launched);
    EXPECT_EQ(fake_.verbs(), (Args{"daemon-reload"}));

    fake_.answer("stop", "echo stopped; exit 0");
    fake_.answer("disable", "echo 'Removed link.'; exit 0");
    const ServiceRun out = manager_.bootout("org.x.engine");
    EXPECT_EQ(out.status, 0);
    // When both steps run, their outputs are joined by a line break.
    EXPECT_EQ(out.output, "stopped\nRemoved link.");
}

TEST_F(Systemctl, ShowReadsTheUnitState)
{
    struct Case {
        std::string answer;
        bool loaded;
        bool running;
    };
    // Running needs loaded, active and running together, so an active unit that has exited counts
    // as loaded alone. A failing exit status overrides even perfect property lines.
    const std::vector<Case> cases = {
        {ScriptedSystemctl::showLines("loaded", "active", "running"), true, true},
        {ScriptedSystemctl::showLines("loaded", "active", "exited"), true, false},
        {ScriptedSystemctl::showLines("loaded", "failed", "failed"), true, false},
        {ScriptedSystemctl::showLines("not-found", "inactive", "dead"), false, false},
        {ScriptedSystemctl::showLines("loaded", "active", "running") + "; exit 1", false, false},
        {"echo garbage", false, false},
    };
    for (const Case& c : cases) {
        fake_.answer("show", c.answer);
        EXPECT_EQ(manager_.isLoaded("org.x.menubar"), c.loaded) << c.answer;
        EXPECT_EQ(manager_.isRunning("org.x.menubar"), c.running) << c.answer;
    }
    EXPECT_EQ(fake_.calls().front(),
              (Args{"--user", "show", "--property=LoadState,ActiveState,SubState", "org.x.menubar.service"}));
}

TEST_F(Systemctl, AMissingProgramGivesTheSystemsDescription)
{
    // Nothing by this name is in the directory, so the launch itself fails and the output is the
    // system's text for ENOENT.
    const ServiceManager missing(dir_.path().toStdString() + "/nothing");
    const ServiceRun run = missing.kickstart("org.x.engine");
    EXPECT_FALSE(run.launched);
    EXPECT_EQ(run.status, -1);
    EXPECT_EQ(run.output, "No such file or directory");
    EXPECT_FALSE(missing.isLoaded("org.x.engine"));
}

TEST_F(Systemctl, AHungSystemctlEndsAtItsDeadline)
{
    // With exec the sleep takes the shell's place. Unlike a missing program, a run cut off at 300
    // ms still counts as launched, though both have status -1.
    fake_.answer("start", "exec sleep 30");
    const ServiceRun run = fake_.manager(300ms).kickstart("org.x.engine");
    EXPECT_TRUE(run.launched);
    EXPECT_EQ(run.status, -1);
    EXPECT_EQ(run.output, "");
}

TEST_F(Systemctl, TheFakeCountsCallsOfEachVerb)
{
    // N is the number of this call among those of its verb: the first prints nothing and reads as
    // not loaded, the second prints a running unit.
    fake_.answer("show", "if [ \"$N\" -ge 2 ]; then " + ScriptedSystemctl::showLines("loaded", "active", "running") +
                             "; fi");
    EXPECT_FALSE(manager_.isLoaded("org.x.engine"));
    EXPECT_TRUE(manager_.isLoaded("org.x.engine"));
}
