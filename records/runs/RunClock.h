#pragma once
// Time figures of runs. Whatever depends on "now" takes it as an argument, so tests fix the clock.

#include "records/json/Timestamp.h"

#include <optional>

namespace pindrel::runs {

/// The system clock, for callers that show live figures; the moment `fixNow` set, while one is set.
Timestamp now();
/// Holds `now` at `at` for the whole process, or lets it follow the system clock again (nullopt): reference
/// pictures draw relative times and durations from one fixed moment.
void fixNow(std::optional<Timestamp> at);

/// Seconds from `startedAt` to `completedAt`, or to `now` while the run has not ended; absent without a start.
std::optional<double> wallSeconds(const std::optional<Timestamp>& startedAt, const std::optional<Timestamp>& completedAt,
                                  Timestamp now);

} // namespace pindrel::runs
