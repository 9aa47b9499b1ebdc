/*
 * Stores a plan's before and after scripts with one PUT and returns the hooks decoded from the
 * reply.
 */
#include "client/plans/PlanHookRoutes.h"

namespace pindrel {

PlanHooks setPlanHooks(const DaemonClient& client, const std::string& planID, const std::string& project,
                       const std::string& beforeSQL, const std::string& afterSQL, std::stop_token stop)
{
    // The id is escaped as a path segment, the project as a query value.
    const std::string path = "/v1/plans/" + pathSegment(planID) + "/hooks?project=" + DaemonClient::escape(project);
    json::Json body = json::Json::object();
    json::put(body, "before_sql", beforeSQL);
    json::put(body, "after_sql", afterSQL);
    return client.send<PlanHooks>(jsonRequest("PUT", path, body), std::move(stop));
}

} // namespace pindrel
