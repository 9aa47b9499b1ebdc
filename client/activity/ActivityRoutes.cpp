/*
 * Fetches the list with one blocking GET; an empty list gives an empty vector.
 */
#include "client/activity/ActivityRoutes.h"

namespace pindrel {

std::vector<EngineActivity> activity(const DaemonClient& client, std::stop_token stop)
{
    return client.get<EngineActivity>("/v1/activity", "working", std::move(stop));
}

} // namespace pindrel
