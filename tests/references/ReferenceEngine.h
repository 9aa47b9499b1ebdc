#pragma once
// The world the reference pictures show: one project's connections, plans, schedules and runs with fixed ids
// and fixed times, served by the recording fake engine. Every figure is written here once, so that a picture
// changes only when a screen draws it differently. `down` makes every route drop its connection, as an engine
// that is not running does.

#include "records/agent/AgentState.h"
#include "records/cdc/CDC.h"
#include "records/comparisons/Comparison.h"
#include "records/comparisons/ComparisonRows.h"
#include "records/connections/DaemonConnection.h"
#include "records/connections/ProbeOutcome.h"
#include "records/exports/ExportSettings.h"
#include "records/mapping/MappingPreview.h"
#include "records/notifications/NotificationSettings.h"
#include "records/overview/Overview.h"
#include "records/plans/SavedPlan.h"
#include "records/projects/DaemonProject.h"
#include "records/reconciliationruns/Reconciliation.h"
#include "records/schedules/Schedule.h"
#include "records/schema/DiscoveredDatabase.h"
#include "records/snapshots/SnapshotRun.h"
#include "records/status/DaemonStatus.h"
#include "tests/support/RouteEngine.h"

#include <atomic>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace pindrel::test {

/// The moment every picture is drawn at.
Timestamp referenceNow();

/// The ids the walk opens.
namespace refs {
inline constexpr const char* project = "p-orders";
inline constexpr const char* salesPlan = "plan-sales";
inline constexpr const char* snapshot = "snap-0412";
inline constexpr const char* comparison = "cmp-0418";
inline constexpr const char* reconciliation = "rec-0419";
} // namespace refs

class ReferenceEngine : public RouteEngine {
public:
    ReferenceEngine();

    /// Every route drops its connection (true) or answers again (false).
    void setDown(bool down) { down_->store(down); }
    /// The routes asked for that have no answer here, "METHOD path" without the query.
    std::set<std::string> unanswered() const;

private:
    /// Answers `methodAndPath` with `body` while the engine is up.
    void serve(const std::string& methodAndPath, std::string body, int status = 200);
    void serve(const std::string& methodAndPath, Handler handler);

    std::shared_ptr<std::atomic<bool>> down_ = std::make_shared<std::atomic<bool>>(false);
    std::vector<std::string> served_;
};

} // namespace pindrel::test
