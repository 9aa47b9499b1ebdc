#pragma once
// A plan's before and after scripts.

#include "client/core/DaemonClient.h"
#include "records/plans/PlanHooks.h"

#include <stop_token>
#include <string>

namespace pindrel {

/// Sends both scripts exactly as given (empty ones as empty texts) and answers what the engine stored.
PlanHooks setPlanHooks(const DaemonClient& client, const std::string& planID, const std::string& project,
                       const std::string& beforeSQL, const std::string& afterSQL, std::stop_token stop = {});

} // namespace pindrel
