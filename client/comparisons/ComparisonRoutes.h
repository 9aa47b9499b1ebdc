#pragma once
// Comparison runs: start, list, read, stop and delete. Every route carries the project; run and plan ids
// stay one path segment.

#include "records/comparisons/Comparison.h"
#include "client/core/DaemonClient.h"

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string_view>
#include <vector>

namespace pindrel {

/// Starts comparing the plan. `rangeRows` is how many rows the engine's walk over a table holds in memory
/// at once; without it the engine uses its own default (the body is then an empty object).
StartedComparison startComparison(const DaemonClient& client, std::string_view planID, std::string_view project,
                                  const std::optional<std::int64_t>& rangeRows, std::stop_token stop = {});

/// The project's comparison runs.
std::vector<Comparison> comparisons(const DaemonClient& client, std::string_view project, std::stop_token stop = {});

/// One run; callers poll it every second until it is settled.
Comparison comparison(const DaemonClient& client, std::string_view runID, std::string_view project,
                      std::stop_token stop = {});

void cancelComparison(const DaemonClient& client, std::string_view runID, std::string_view project,
                      std::stop_token stop = {});

/// Removes the run's record from the engine.
void deleteComparison(const DaemonClient& client, std::string_view runID, std::string_view project,
                      std::stop_token stop = {});

} // namespace pindrel
