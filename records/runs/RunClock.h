#pragma once
// Time figures of runs. Whatever depends on "now" takes it as an argument, so tests fix the clock.

#include "records/json/Timestamp.h"

#include <optional>

namespace pindrel::runs {

/// The system clock, for callers that show live figures.
Timestamp now();

/// Seconds from `startedAt` to `completedAt`, or to `now` while the run has not ended; absent without a start.
std::optional<double> wallSeconds(const std::optional<Timestamp>& startedAt, const std::optional<Timestamp>& completedAt,
                                  Timestamp now);

} // namespace pindrel::runs
