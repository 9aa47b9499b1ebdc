// The engine's login agent unit when the engine lies under a path holding a space, a "%" and a quote:
// ExecStart= names it as one quoted word, and the report reads the same program back.

#include "tests/engine/EngineProcess.h"

#include "client/agent/AgentRoutes.h"
#include "client/core/DaemonClient.h"
#include "client/status/StatusRoutes.h"
#include "client/supervisor/LoginAgentUnit.h"
#include "platform/servicemanager/ScriptedSystemctl.h"
#include "tests/support/WaitLimit.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <thread>

namespace pindrel::test {
namespace {

TEST(AgentUnit, ExecStartQuotesAPathWithSpaceAndPercent)
{
    EngineProcess layout; // only its folders and environment: the engine runs from the copy below
    const QString folder = QString::fromStdString(layout.home()) + "/Apps 100% \"new\"";
    ASSERT_TRUE(QDir().mkpath(folder));
    const QString program = folder + "/pindreld";
    ASSERT_TRUE(QFile::copy(PINDREL_ENGINE_BINARY, program));

    // A user service manager that loads and enables the unit.
    QTemporaryDir scripts;
    const platform::ScriptedSystemctl systemctl(scripts.path().toStdString());
    systemctl.answer("show", "printf 'LoadState=loaded\\nActiveState=inactive\\nSubState=dead\\nUnitFileState=enabled\\n'");
    QProcessEnvironment environment = layout.environment();
    environment.insert("PINDREL_SYSTEMCTL", QString::fromStdString(systemctl.program()));
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, {"--socket", QString::fromStdString(layout.socketPath())});
    ASSERT_TRUE(process.waitForStarted(pindrel::test::kWaitLimitMs));
    const DaemonClient client(layout.socketPath(), std::chrono::seconds(5));
    bool up = false;
    for (const auto until = std::chrono::steady_clock::now() + pindrel::test::kWaitLimit;
         !up && std::chrono::steady_clock::now() < until;) {
        try {
            status(client);
            up = true;
        } catch (const std::exception&) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
    ASSERT_TRUE(up);

    const AgentState installed = installAgent(client);
    QFile unit(QString::fromStdString(installed.plistPath));
    ASSERT_TRUE(unit.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(unit.readAll());
    const QString expected = "ExecStart=\"" + QString::fromStdString(layout.home()) + "/Apps 100%% \\\"new\\\"/pindreld\"\n";
    EXPECT_TRUE(text.contains(expected)) << text.toStdString();
    // The application's own reading of the unit finds the same program.
    EXPECT_EQ(unitProgram(text.toStdString()), program.toStdString());

    const AgentState report = agent(client);
    EXPECT_EQ(report.program, program.toStdString());
    EXPECT_TRUE(report.programExists);
    EXPECT_TRUE(report.healthy);
    EXPECT_FALSE(report.pointsElsewhere());

    process.terminate();
    EXPECT_TRUE(process.waitForFinished(pindrel::test::kWaitLimitMs));
}

} // namespace
} // namespace pindrel::test
