/*
 * Builds the sentence that explains a snapshot run's duration, with a longer wording for a run
 * that was interrupted.
 */
#include "features/runs/text/RunText.h"

#include "features/runs/format/RunFormat.h"

namespace pindrel::runtext {

QString tookDescription(const SnapshotRun& run, Timestamp now)
{
    // Divided as a double to keep fractions of a second: 250 gives 0.25 and reads "250 ms", 90000
    // reads "1m 30s".
    const QString copying = runformat::elapsed(static_cast<double>(run.activeMs) / 1000.0);
    if (run.wasInterrupted(now))
        return QStringLiteral("Start to finish, including time this run spent stopped. It spent ") + copying
            + QStringLiteral(" actually copying \u2014 that is the figure that describes the link.");
    return QStringLiteral("Start to finish, and ") + copying + QStringLiteral(" of it spent copying.");
}

} // namespace pindrel::runtext
