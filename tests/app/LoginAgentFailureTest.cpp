// "Start the engine at login" with no user service manager in the session: the real engine answers with
// systemctl's own words, the window's monitor keeps them as the offer's failure (the banner shows it), and
// the offer stays, because nothing was installed.

#include "client/agent/AgentRoutes.h"
#include "client/core/DaemonClient.h"
#include "features/shell/monitor/EngineMonitor.h"
#include "features/shell/monitor/UnattendedOffer.h"
#include "platform/servicemanager/ScriptedSystemctl.h"
#include "tests/engine/EngineProcess.h"
#include "tests/support/WaitLimit.h"

#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdlib>

namespace pindrel::test {
namespace {

TEST(LoginAgentFailure, TheWindowShowsWhatSystemctlSaid)
{
    QTemporaryDir scripts;
    const platform::ScriptedSystemctl systemctl(scripts.path().toStdString());
    for (const char* verb : {"daemon-reload", "enable", "show", "disable"})
        systemctl.answer(verb, "echo 'Failed to connect to bus: No medium found' >&2; exit 1");
    ::setenv("PINDREL_SYSTEMCTL", systemctl.program().c_str(), 1);
    EngineProcess engine;
    const bool started = engine.start();
    ::unsetenv("PINDREL_SYSTEMCTL");
    ASSERT_TRUE(started);

    const DaemonClient client(engine.socketPath(), std::chrono::seconds(20));
    EngineMonitorSetup setup;
    setup.settings = std::make_shared<QSettings>(scripts.path() + "/settings.ini", QSettings::IniFormat);
    EngineMonitor monitor(client, setup);
    QSignalSpy finished(&monitor, &EngineMonitor::turnOnUnattendedFinished);
    monitor.turnOnUnattended();
    ASSERT_TRUE(finished.wait(pindrel::test::kWaitLimitMs));

    ASSERT_TRUE(monitor.unattendedFailure().has_value());
    EXPECT_EQ(monitor.unattendedFailure()->toStdString(),
              "systemd could not load the login agent: Failed to connect to bus: No medium found");
    EXPECT_FALSE(monitor.turningOnUnattended());
    // Nothing was installed: the offer's next read still finds the gap it offered to close.
    EXPECT_EQ(UnattendedOffer::gap(agent(client)),
              "Pindrel's engine stops when you quit, and nothing starts it at login, so schedules and change capture "
              "only run while Pindrel is open.");
}

} // namespace
} // namespace pindrel::test
