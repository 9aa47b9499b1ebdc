/*
 * Maps each agent operation to one blocking exchange with no request body. The calls that return a
 * state decode it from the reply, so a 2xx reply whose body doesn't fit still throws.
 */
#include "client/agent/AgentRoutes.h"

namespace pindrel {

AgentState agent(const DaemonClient& client, std::stop_token stop)
{
    return client.send<AgentState>(bareRequest("GET", "/v1/agent"), std::move(stop));
}

AgentState installAgent(const DaemonClient& client, std::stop_token stop)
{
    return client.send<AgentState>(bareRequest("POST", "/v1/agent"), std::move(stop));
}

void removeAgent(const DaemonClient& client, std::stop_token stop)
{
    // transportSend checks only the status, so an empty reply body can't fail here.
    client.transportSend(bareRequest("DELETE", "/v1/agent"), std::move(stop));
}

AgentState restartEngine(const DaemonClient& client, std::stop_token stop)
{
    return client.send<AgentState>(bareRequest("POST", "/v1/agent/restart"), std::move(stop));
}

AgentState stopEngine(const DaemonClient& client, std::stop_token stop)
{
    return client.send<AgentState>(bareRequest("POST", "/v1/agent/stop"), std::move(stop));
}

} // namespace pindrel
