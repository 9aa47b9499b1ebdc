/*
 * Converts a plan's hooks to and from JSON and sends new scripts to the engine. The PUT body holds
 * the two scripts alone. The statement counts come back in the reply, which becomes the returned
 * PlanHooks.
 */
#include "client/plans/PlanHooks.h"

namespace pindrel {

PlanHooks PlanHooks::fromJson(const json::Object& o)
{
    PlanHooks h;
    // All four keys are required, so a reply lacking one fails rather than passing for an empty
    // script or a zero count.
    h.beforeSQL = o.req<std::string>("before_sql");
    h.afterSQL = o.req<std::string>("after_sql");
    h.beforeStatements = o.req<std::int64_t>("before_statements");
    h.afterStatements = o.req<std::int64_t>("after_statements");
    return h;
}

json::Json PlanHooks::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "before_sql", beforeSQL);
    json::put(o, "after_sql", afterSQL);
    json::put(o, "before_statements", beforeStatements);
    json::put(o, "after_statements", afterStatements);
    return o;
}

PlanHooks setPlanHooks(const DaemonClient& client, const std::string& planID, const std::string& project,
                       const std::string& beforeSQL, const std::string& afterSQL, std::stop_token stop)
{
    const std::string path = "/v1/plans/" + pathSegment(planID) + "/hooks?project=" + DaemonClient::escape(project);
    json::Json body = json::Json::object();
    json::put(body, "before_sql", beforeSQL);
    json::put(body, "after_sql", afterSQL);
    return client.send<PlanHooks>(jsonRequest("PUT", path, body), std::move(stop));
}

} // namespace pindrel
