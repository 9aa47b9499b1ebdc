/*
 * Supplies the message and detail pairs that Updater queues as alerts, one pair for a busy engine
 * and one for a wait that was abandoned.
 */
#include "features/shell/text/UpdateText.h"

namespace pindrel::shelltext {

QString updateWaitsMessage() { return QStringLiteral("Pindrel will finish updating when the engine is idle."); }

QString updateWaitsDetail(std::int64_t liveRuns)
{
    // QString::number writes plain digits without grouping, and "job(s)" serves both 1 and 1200.
    return QStringLiteral("The engine is running ") + QString::number(liveRuns)
        + QStringLiteral(" job(s), and updating restarts it. The update is downloaded and will install itself as "
                         "soon as that work has finished.");
}

QString updateGaveUpMessage() { return QStringLiteral("Pindrel did not finish updating."); }

QString updateGaveUpDetail()
{
    return QStringLiteral("The engine was still busy, or stopped answering. Nothing was changed. Choose Check for "
                          "Updates again when it is idle.");
}

} // namespace pindrel::shelltext
