#pragma once
// The run check: asks the engine to compare its run records with the work that is actually alive.

#include "client/core/DaemonClient.h"
#include "records/runcheck/RunCheck.h"

#include <stop_token>
#include <string_view>

namespace pindrel {

/// Asks the engine to check every run record (no project). `trigger` says what prompted it
/// ("manual", "wake" or "login").
ReconcileReport reconcileRuns(const DaemonClient& client, std::string_view trigger, std::stop_token stop = {});

} // namespace pindrel
