/*
 * Reads the engine's status and configuration with GET requests; status waits for the reply, while
 * statusCall hands back a QuickCall for the same path.
 */
#include "client/status/StatusRoutes.h"

namespace pindrel {

DaemonStatus status(const DaemonClient& client, std::stop_token stop)
{
    return client.get<DaemonStatus>("/v1/status", std::move(stop));
}

QuickCall<DaemonStatus> statusCall(const DaemonClient& client) { return client.quickGet<DaemonStatus>("/v1/status"); }

std::vector<ConfigEntry> effectiveConfiguration(const DaemonClient& client, std::stop_token stop)
{
    return client.get<ConfigEntry>("/v1/config", "config", std::move(stop));
}

} // namespace pindrel
