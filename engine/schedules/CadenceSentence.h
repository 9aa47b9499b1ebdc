#pragma once
// The one-line description of a schedule's cadence shown beside it.

#include "records/schedules/Schedule.h"

#include <string>

namespace pindrel::engine {

/// "Every day at 02:00 (Europe/Berlin)", "Every 15 minutes", ... The cadence must be usable.
std::string cadenceSentence(const DaemonSchedule& schedule);

} // namespace pindrel::engine
