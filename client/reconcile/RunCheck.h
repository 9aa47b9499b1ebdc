#pragma once
// The run check: the engine compares its run records with the work that is actually alive.

#include "client/core/DaemonClient.h"
#include "client/json/JsonRead.h"
#include "client/json/JsonWrite.h"

#include <cstdint>
#include <stop_token>
#include <string>
#include <string_view>

namespace pindrel {

/// The result of a run check; every count is the engine's, and `trigger` is echoed unchecked.
struct ReconcileReport {
    std::string trigger;
    std::int64_t checked = 0;
    std::int64_t live = 0;
    /// Runs found orphaned: recorded as running with no live engine owning them.
    std::int64_t orphaned = 0;
    std::int64_t failures = 0;

    static ReconcileReport fromJson(const json::Object& o);
    json::Json toJson() const;
};

/// Asks the engine to check every run record (no project). `trigger` says what prompted it
/// ("manual", "wake" or "login").
ReconcileReport reconcileRuns(const DaemonClient& client, std::string_view trigger, std::stop_token stop = {});

} // namespace pindrel
