/*
 * Turns the outcome of an engine start into text for the user: problem() explains why no engine is
 * ready, notice() passes on what a started engine reported. At most one of them holds a text,
 * since notice() speaks only for Kind::started, where problem() is absent.
 */
#include "client/supervisor/StartResult.h"

namespace pindrel {

std::optional<std::string> StartResult::problem() const
{
    switch (kind_) {
    case Kind::failedToStart:
        return payload_;
    case Kind::notBundled:
        return "The sync engine is not bundled with this build (expected it at " + payload_ +
               "). Start pindreld manually, or run the app from a built Pindrel.app.";
    case Kind::alreadyRunning:
    case Kind::started:
        return std::nullopt;
    case Kind::timedOut:
        return "The sync engine was started but did not become ready.";
    case Kind::stoppedByUser:
        return "The engine is stopped. Nothing will run until it is started again.";
    case Kind::managedByLaunchAgent:
        return "The sync engine is managed by a login agent and is not answering yet. systemd restarts it within a "
               "few seconds; nothing was started here, because a second engine would take the socket its copy needs.";
    }
    // Reached only by a value outside the enum, as each kind returns above.
    return std::nullopt;
}

std::optional<std::string> StartResult::notice() const
{
    if (kind_ != Kind::started || payload_.empty())
        return std::nullopt;
    return payload_;
}

} // namespace pindrel
