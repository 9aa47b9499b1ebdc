#pragma once

#include "records/agent/AgentState.h"
#include "client/core/DaemonClient.h"

#include <stop_token>

namespace pindrel {

/// GET /v1/agent: the engine's current report on its login agent.
AgentState agent(const DaemonClient& client, std::stop_token stop = {});
/// POST /v1/agent: asks the engine to install its login agent.
AgentState installAgent(const DaemonClient& client, std::stop_token stop = {});
/// DELETE /v1/agent: any 2xx reply succeeds, whatever its body.
void removeAgent(const DaemonClient& client, std::stop_token stop = {});
/// POST /v1/agent/restart
AgentState restartEngine(const DaemonClient& client, std::stop_token stop = {});
/// POST /v1/agent/stop
AgentState stopEngine(const DaemonClient& client, std::stop_token stop = {});

} // namespace pindrel
