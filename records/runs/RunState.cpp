/*
 * Classifies a run by exact, case-sensitive comparison of its state text, so a state not known
 * here answers false to every predicate.
 */
#include "records/runs/RunState.h"

namespace pindrel::runs {

bool isRunning(std::string_view s) { return s == state::running; }

bool isSettled(std::string_view s)
{
    return s == state::succeeded || s == state::failed || s == state::cancelled || s == state::orphaned;
}

bool isLive(std::string_view s, bool liveHere) { return isRunning(s) && liveHere; }

bool isStranded(std::string_view s, bool liveHere) { return isRunning(s) && !liveHere; }

bool isResumable(std::string_view s, bool liveHere)
{
    // "succeeded" is the one settled state that cannot be resumed.
    return !liveHere && (s == state::cancelled || s == state::failed || s == state::orphaned);
}

} // namespace pindrel::runs
