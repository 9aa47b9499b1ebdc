#pragma once

#include "records/activity/EngineActivity.h"
#include "client/core/DaemonClient.h"

#include <stop_token>
#include <vector>

namespace pindrel {

/// GET /v1/activity: the engine's current work, the list under "working" in the engine's order.
std::vector<EngineActivity> activity(const DaemonClient& client, std::stop_token stop = {});

} // namespace pindrel
