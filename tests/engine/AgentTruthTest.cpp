// The login agent routes say what systemd did: a registration systemd refused is a failure in its words and
// leaves nothing that claims to start the engine at login; the report says loaded, running, healthy and
// managed only as systemd says them. systemctl is a scripted double.

#include "tests/engine/EngineProcess.h"

#include "client/agent/AgentRoutes.h"
#include "client/core/DaemonClient.h"
#include "client/core/DaemonError.h"
#include "platform/servicemanager/ScriptedSystemctl.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <cstdlib>

namespace pindrel::test {
namespace {

// Shell text for the scripted systemctl: the message goes to stderr and the exit status is 1, as
// for a failed command.
constexpr const char* kNoManager = "echo 'Failed to connect to bus: No medium found' >&2; exit 1";

// Builds a printf command for the "show" verb. The process id stands outside the single quotes, so
// the shell expands "$PPID" to the process that launched the script, which is the engine; a plain
// "1" is passed as it is.
std::string showAnswer(const std::string& unitFileState, const std::string& mainPid)
{
    return "printf 'LoadState=loaded\\nActiveState=active\\nSubState=running\\nUnitFileState=" + unitFileState
        + "\\nMainPID=%s\\n' " + mainPid;
}

// SetUp only prepares the environment; each test starts the engine itself, after the variables are
// set, because a process gets its environment at launch.
class AgentTruth : public ::testing::Test {
protected:
    void SetUp() override
    {
        ::setenv("PINDREL_SYSTEMCTL", systemctl.program().c_str(), 1);
        // What a unit would set: it must not count as being managed.
        ::setenv("INVOCATION_ID", "0123456789abcdef", 1);
    }
    void TearDown() override
    {
        // The engine stops before the variables are cleared; clearing them keeps this process's
        // environment from leaking into later tests.
        engine.stop();
        ::unsetenv("PINDREL_SYSTEMCTL");
        ::unsetenv("INVOCATION_ID");
    }
    DaemonClient client() const { return DaemonClient(engine.socketPath(), std::chrono::seconds(20)); }
    bool unitFileExists() const
    {
        return QFileInfo::exists(QString::fromStdString(engine.home()) + "/.config/systemd/user/org.pindrel.desktop.engine.service");
    }
    // Returns the engine's message, not its error code. The two fixed strings tell a different
    // kind of failure and an unexpected success apart when a comparison fails.
    std::string refusal()
    {
        try {
            installAgent(client());
        } catch (const DaemonException& e) {
            if (const auto* rejected = e.error().as<DaemonError::Rejected>())
                return rejected->error.message;
            return "not a refusal";
        }
        return "no failure";
    }

    // The order matters: the scripts folder must exist before systemctl uses its path, and the
    // engine, declared last, is destroyed first.
    QTemporaryDir scripts;
    platform::ScriptedSystemctl systemctl{scripts.path().toStdString()};
    EngineProcess engine;
};

TEST_F(AgentTruth, WithNoUserServiceManagerTheInstallFailsInSystemctlsWords)
{
    // "disable" fails too, so taking the unit back must not depend on systemctl working.
    for (const char* verb : {"daemon-reload", "enable", "show", "disable"})
        systemctl.answer(verb, kNoManager);
    ASSERT_TRUE(engine.start());

    EXPECT_EQ(refusal(), "systemd could not load the login agent: Failed to connect to bus: No medium found");
    EXPECT_FALSE(unitFileExists());
    const AgentState report = agent(client());
    EXPECT_FALSE(report.installed);
    EXPECT_FALSE(report.healthy);
    EXPECT_FALSE(report.managed);
    EXPECT_FALSE(report.running);
}

TEST_F(AgentTruth, AnEnableThatFailsTakesTheUnitBack)
{
    // Only "enable" is scripted to fail, so the install gets past loading the unit and has to undo
    // a file already written.
    systemctl.answer("enable", "echo 'Failed to enable unit: Access denied' >&2; exit 1");
    ASSERT_TRUE(engine.start());

    EXPECT_EQ(refusal(), "systemd could not enable the login agent: Failed to enable unit: Access denied");
    EXPECT_FALSE(unitFileExists());
    EXPECT_FALSE(agent(client()).installed);
}

TEST_F(AgentTruth, TheReportFollowsWhatSystemdSays)
{
    ASSERT_TRUE(engine.start());
    // Process 1 is running but is not this engine, which separates running from managed.
    systemctl.answer("show", showAnswer("enabled", "1"));
    const AgentState installed = installAgent(client());
    EXPECT_TRUE(installed.installed);
    EXPECT_TRUE(installed.healthy);
    EXPECT_TRUE(installed.running);
    // Running under the unit is another process: this engine is not the managed one.
    EXPECT_FALSE(installed.managed);
    // Checked before the cases below, whose reports may call systemctl again and lengthen the
    // list.
    EXPECT_EQ(systemctl.verbs(), (std::vector<std::string>{"daemon-reload", "enable", "show"}));

    struct Case {
        const char* name;
        std::string show;
        bool healthy, running, managed;
    };
    // The three flags vary independently: a disabled unit is not healthy, yet it is still running
    // and managed when its main process is this engine.
    const Case cases[] = {
        {"this engine under the unit", showAnswer("enabled", "$PPID"), true, true, true},
        {"registered but not enabled", showAnswer("disabled", "$PPID"), false, true, true},
        {"no user service manager any more", kNoManager, false, false, false},
        {"not loaded", "printf 'LoadState=not-found\\nActiveState=inactive\\nSubState=dead\\nUnitFileState=\\nMainPID=0\\n'",
         false, false, false},
    };
    // The unit file stays in place throughout, so installed holds in each case while the other
    // flags follow the newly scripted answer without a restart.
    for (const Case& c : cases) {
        systemctl.answer("show", c.show);
        const AgentState report = agent(client());
        EXPECT_TRUE(report.installed) << c.name;
        EXPECT_EQ(report.healthy, c.healthy) << c.name;
        EXPECT_EQ(report.running, c.running) << c.name;
        EXPECT_EQ(report.managed, c.managed) << c.name;
    }
}

} // namespace
} // namespace pindrel::test
