/*
 * Turns one engine reading into two lines of menu text, each method testing its conditions in
 * order of priority and returning at the first match.
 */
#include "menubar/engine/EngineSnapshot.h"

#include "design/format/RelativeTime.h"

namespace pindrel::menubar {

std::string EngineSnapshot::headline(const QLocale& locale) const
{
    if (!reachable)
        return "Engine not running";
    if (stuckRuns == 1)
        return "1 run needs attention";
    if (stuckRuns >= 2)
        return std::to_string(stuckRuns) + " runs need attention";
    // Named work wins over the bare count, so liveRuns is worded only when this list is empty.
    if (!working.empty())
        return working.front().summary(locale);
    if (liveRuns == 1)
        return "1 job in flight";
    if (liveRuns >= 2)
        return std::to_string(liveRuns) + " jobs in flight";
    return "Idle";
}

std::string EngineSnapshot::nextRunLine(Timestamp now, const QLocale& locale) const
{
    if (!reachable)
        return "Nothing will run until it is.";
    if (!nextScheduled || !next)
        return "Nothing scheduled";
    // A due time equal to now counts as due, so relativeTime() is asked only about future times.
    if (next->nextDueAt <= now)
        return next->name + " — due now";
    return next->name + " — " + relativeTime(next->nextDueAt, now, RelativeStyle::full, locale).toStdString();
}

} // namespace pindrel::menubar
