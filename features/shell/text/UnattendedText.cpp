/*
 * Supplies the fixed wording for an engine that does not run unattended; the reasons for the offer
 * come as std::string, the login job failures as QString.
 */
#include "features/shell/text/UnattendedText.h"

namespace pindrel::shelltext {

std::string notStartedAtLogin()
{
    return "Pindrel's engine stops when you quit, and nothing starts it at login, so schedules and change capture "
           "only run while Pindrel is open.";
}

std::string startsMissingCopy()
{
    return "The engine is set to start at login from a copy of Pindrel that is no longer there, so at the next "
           "login nothing will start.";
}

std::string registrationWouldNotStart()
{
    return "The engine is registered to start at login, but that registration would not start it.";
}

// The 15 seconds are part of the literal, so the text does not follow a change in how long a
// caller waits.
QString loginJobNotConfirmed() { return QStringLiteral("The engine did not confirm the login job within 15 seconds."); }

QString loginJobNotRunning(const QString& errorLogPath)
{
    return QStringLiteral("The login job was registered, but the engine is not running under it yet. Its reason is in ")
        + errorLogPath + QStringLiteral(".");
}

} // namespace pindrel::shelltext
