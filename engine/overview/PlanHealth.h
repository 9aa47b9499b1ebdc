#pragma once
// How the engine scores a plan: weighted components, each counting in full when done in the last day
// and fading to nothing at thirty days.

#include "engine/state/EngineState.h"

#include "records/overview/Overview.h"

#include <optional>
#include <string>

namespace pindrel::engine {

/// 100 for something done within a day, falling evenly to 0 at thirty days; 0 for never.
std::int64_t freshness(const std::optional<Timestamp>& at, Timestamp now);

/// "healthy", "fair", "at_risk" or "critical" for a score out of 100.
std::string healthStatus(std::int64_t score);

PlanHealthScore planHealth(const EngineState& state, const std::string& project, const SavedPlan& plan, Timestamp now);

/// The project's score: the mean of its plans', with each component averaged; "no_plans" without plans.
PlanHealthReport projectHealth(const std::vector<PlanHealthScore>& plans);

} // namespace pindrel::engine
