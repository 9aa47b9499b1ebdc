#pragma once
// What the window says about running the engine with nobody present: why the offer shows, and why turning
// it on did not take.

#include <QString>

#include <string>

namespace pindrel::shelltext {

/// Why the offer shows: nothing starts the engine at login, the login job starts a copy that is gone, or
/// the registration would not start it.
std::string notStartedAtLogin();
std::string startsMissingCopy();
std::string registrationWouldNotStart();

/// Turning it on ended without the engine confirming its login job in time.
QString loginJobNotConfirmed();
/// The job is registered but the engine is not running under it; `errorLogPath` holds why.
QString loginJobNotRunning(const QString& errorLogPath);

} // namespace pindrel::shelltext
