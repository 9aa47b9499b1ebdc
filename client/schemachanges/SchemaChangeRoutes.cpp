/*
 * Turns the two schema change calls into JSON POST requests: each fills a body object, sends it
 * through the caller's client and unwraps the report from the reply's envelope, so callers never
 * handle the envelope. The two share no state: an apply sends just the statements it is handed,
 * whatever was planned before.
 */
#include "client/schemachanges/SchemaChangeRoutes.h"

#include "records/mapping/Endpoints.h"
#include "records/schemachanges/ApplyReport.h"
#include "records/schemachanges/SchemaChangeReport.h"

namespace pindrel {

SchemaChangeReport planSchemaChanges(const DaemonClient& client, const std::string& sourceConnectionID,
                                     const std::string& sourceDatabase, const std::string& targetConnectionID,
                                     const std::string& targetDatabase, ChangeDirection direction,
                                     bool includeDrops, std::stop_token stop)
{
    json::Json body = json::Json::object();
    putEndpoints(body, sourceConnectionID, sourceDatabase, targetConnectionID, targetDatabase);
    json::put(body, "direction", direction);
    json::put(body, "include_drops", includeDrops);
    // The token is moved because this is its last use here.
    return client.send<PlanEnvelope>(jsonRequest("POST", "/v1/schema-changes/plan", body), std::move(stop)).report();
}

ApplyReport applySchemaChanges(const DaemonClient& client, const std::string& connectionID,
                               const std::string& database, const std::vector<ApplyStatement>& statements,
                               std::stop_token stop)
{
    json::Json body = json::Json::object();
    json::put(body, "connection_id", connectionID);
    json::put(body, "database", database);
    // An empty list is not caught here; the request is still sent.
    json::put(body, "statements", statements);
    return client.send<ApplyEnvelope>(jsonRequest("POST", "/v1/schema-changes/apply", body), std::move(stop)).report();
}

} // namespace pindrel
