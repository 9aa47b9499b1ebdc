#pragma once
// How the unattended-operation panel words what its actions did: the login agent turned on or off, and the
// engine stopped, started or restarted, or not.

#include <QString>

#include <optional>

namespace pindrel::preferencestext {

/// Where the engine's reason for failing is: its error log when the agent names one.
QString reasonPointer(const std::optional<QString>& errorLogPath);

QString startsAtLogin();
/// `reason` is the reason pointer.
QString registeredNotRunning(const QString& reason);
QString noLongerAtLogin();
QString engineStopped();
QString stillAnsweringAfterStop();
QString engineRunning();
QString notAnsweringAfterStart(const QString& reason);
QString engineRestarted();
QString sameEngineAfterRestart(const QString& reason);
QString notBackAfterRestart(const QString& reason);

} // namespace pindrel::preferencestext
