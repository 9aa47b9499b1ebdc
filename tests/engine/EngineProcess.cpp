/*
 * Runs the engine binary as a child process whose state and home lie in a temporary folder. Both
 * ways of starting build the environment, launch the binary and then poll its status over the
 * socket until it answers or the wait limit passes. The speed is read when the environment is
 * built, so a change takes effect at the next start. Stopping leaves the folder in place, so the
 * same object can start again on its saved state.
 */
#include "tests/engine/EngineProcess.h"

#include "client/core/DaemonClient.h"
#include "client/status/StatusRoutes.h"
#include "platform/paths/Paths.h"
#include "tests/support/WaitLimit.h"

#include <QDir>
#include <QFile>

#include <chrono>
#include <thread>

namespace pindrel::test {

EngineProcess::EngineProcess()
{
    QDir().mkpath(QString::fromStdString(home()));
}

// The process has to end here, while the temporary folder it works in still exists.
EngineProcess::~EngineProcess()
{
    if (process_.state() != QProcess::NotRunning)
        stop();
}

QProcessEnvironment EngineProcess::environment() const
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("PINDREL_STATE_DIR", QString::fromStdString(stateDir()));
    env.insert("HOME", QString::fromStdString(home()));
    env.insert("PINDREL_SIM_SPEED", QString::number(simSpeed_));
    if (atHome_)
        env.insert("XDG_RUNTIME_DIR", root_.path() + "/run");
    return env;
}

bool EngineProcess::start()
{
    process_.setProcessEnvironment(environment());
    process_.start(PINDREL_ENGINE_BINARY, {"--socket", QString::fromStdString(socketPath())});
    return answers();
}

bool EngineProcess::startAtHome()
{
    // Set before environment() is called, which adds the private runtime folder only when this
    // flag is on.
    atHome_ = true;
    socket_ = home() + "/.local/share/" + platform::kApplicationID + "/pindreld.sock";
    const QString runtime = root_.path() + "/run";
    QDir().mkpath(runtime);
    QFile::setPermissions(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    process_.setProcessEnvironment(environment());
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start(PINDREL_ENGINE_BINARY, {});
    return answers();
}

bool EngineProcess::answers()
{
    if (!process_.waitForStarted(pindrel::test::kWaitLimitMs))
        return false;
    const DaemonClient client(socketPath(), std::chrono::seconds(2));
    const auto until = std::chrono::steady_clock::now() + kWaitLimit;
    for (;;) {
        // Failed calls are expected until the engine listens, so an exception only leads to
        // another try, 100 ms later, until the deadline.
        try {
            status(client);
            return true;
        } catch (const std::exception&) {
            if (std::chrono::steady_clock::now() >= until)
                return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
    }
}

int EngineProcess::stop()
{
    process_.terminate();
    process_.waitForFinished(pindrel::test::kWaitLimitMs);
    return process_.exitCode();
}

} // namespace pindrel::test
