/*
 * Reads, creates, saves, deletes and reconciles plans over the engine's HTTP routes. Requests
 * about one plan start from planPath, while listing and creating name the project in the query
 * instead. Replies decode into SavedPlan, except that deleting returns nothing and reconciling
 * unwraps an envelope into a DriftReport.
 */
#include "client/plans/PlanRoutes.h"

#include "records/mapping/Endpoints.h"
#include "records/mapping/DriftReport.h"

namespace pindrel {
namespace {

std::string planPath(const std::string& id) { return "/v1/plans/" + pathSegment(id); }

} // namespace

std::vector<SavedPlan> plans(const DaemonClient& client, const std::string& project, std::stop_token stop)
{
    return client.get<SavedPlan>("/v1/plans?project=" + DaemonClient::escape(project), "plans", std::move(stop));
}

SavedPlan plan(const DaemonClient& client, const std::string& id, std::stop_token stop)
{
    return client.get<SavedPlan>(planPath(id), std::move(stop));
}

SavedPlan createPlan(const DaemonClient& client, const std::string& project, const std::string& name,
                     const std::string& sourceConnectionID, const std::string& sourceDatabase,
                     const std::string& targetConnectionID, const std::string& targetDatabase,
                     const Mapping& mapping, std::stop_token stop)
{
    const std::string path = "/v1/plans?project=" + DaemonClient::escape(project);
    json::Json body = json::Json::object();
    json::put(body, "name", name);
    // The four endpoint arguments are all strings, so a source and target swapped here would still
    // compile.
    putEndpoints(body, sourceConnectionID, sourceDatabase, targetConnectionID, targetDatabase);
    json::put(body, "mapping", mapping);
    return client.send<SavedPlan>(jsonRequest("POST", path, body), std::move(stop));
}

SavedPlan savePlan(const DaemonClient& client, const std::string& id, const std::optional<std::string>& name,
                   const Mapping& mapping, std::stop_token stop)
{
    json::Json body = json::Json::object();
    json::put(body, "mapping", mapping);
    // The optional goes in whole rather than unwrapped, which keeps an absent name distinct from
    // an empty one.
    json::put(body, "name", name);
    return client.send<SavedPlan>(jsonRequest("PUT", planPath(id), body), std::move(stop));
}

void deletePlan(const DaemonClient& client, const std::string& id, std::stop_token stop)
{
    client.transportSend(bareRequest("DELETE", planPath(id)), std::move(stop));
}

DriftReport reconcilePlan(const DaemonClient& client, const std::string& id, bool apply, std::stop_token stop)
{
    // For the id "p1" this gives "/v1/plans/p1/reconcile", with "?apply=true" added only when
    // applying.
    const std::string path = planPath(id) + "/reconcile" + (apply ? "?apply=true" : "");
    return client.send<ReconcileEnvelope>(bareRequest("POST", path), std::move(stop)).report();
}

} // namespace pindrel
