/*
 * Words the outcome of each engine action. The texts that take a reason append it after a full
 * stop and a space, so it has to be a complete sentence, such as the one reasonPointer returns.
 */
#include "AgentText.h"

namespace pindrel::preferencestext {

QString reasonPointer(const std::optional<QString>& errorLogPath)
{
    // For /tmp/e.log this gives "Its reason is in /tmp/e.log."; without a path it names the engine
    // log. The full stop is added here, so the path must not bring one.
    return QStringLiteral("Its reason is in ") + errorLogPath.value_or(QStringLiteral("the engine log")) + QLatin1Char('.');
}

QString startsAtLogin() { return QStringLiteral("The engine now starts at login."); }

QString registeredNotRunning(const QString& reason)
{
    return QStringLiteral("The agent was registered but the engine is not running. ") + reason;
}

QString noLongerAtLogin() { return QStringLiteral("The engine no longer starts at login. It runs while Pindrel is open."); }
QString engineStopped() { return QStringLiteral("The engine is stopped. Nothing will run until it is started again."); }
QString stillAnsweringAfterStop() { return QStringLiteral("The engine was asked to stop and is still answering."); }
QString engineRunning() { return QStringLiteral("The engine is running."); }

QString notAnsweringAfterStart(const QString& reason)
{
    return QStringLiteral("The engine was asked to start and is not answering. ") + reason;
}

QString engineRestarted() { return QStringLiteral("The engine restarted."); }

QString sameEngineAfterRestart(const QString& reason)
{
    return QStringLiteral("The engine was asked to restart and the same engine is still answering. ") + reason;
}

QString notBackAfterRestart(const QString& reason)
{
    return QStringLiteral("The engine stopped and has not come back. ") + reason;
}

} // namespace pindrel::preferencestext
