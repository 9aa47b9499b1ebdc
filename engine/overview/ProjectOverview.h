#pragma once
// A project's dashboard computed from the engine's state: tallies, recent activity, sync health,
// upcoming schedules and plan health.

#include "engine/state/EngineState.h"

#include "records/overview/Overview.h"

#include <string>

namespace pindrel::engine {

/// Most lines of recent activity and of upcoming schedules.
inline constexpr std::size_t kRecentLines = 10;
inline constexpr std::size_t kUpcomingLines = 5;

/// `epoch` is this process's: runs it owns count as live.
OverviewSnapshot projectOverview(const EngineState& state, const std::string& epoch, const std::string& project,
                                 Timestamp now);

} // namespace pindrel::engine
