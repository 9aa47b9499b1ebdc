/*
 * Starts, lists, reads, cancels and deletes reconciliation runs. applyComparison posts to the
 * comparison's own route, so its runID is a comparison's id; the other functions that take a runID
 * put a reconciliation's id into repairPath. Starting and reading decode a reply, while cancelling
 * and deleting return nothing.
 */
#include "client/reconciliationruns/ReconciliationRoutes.h"

namespace pindrel {
namespace {

std::string repairPath(std::string_view runID) { return "/v1/repairs/" + pathSegment(runID); }

} // namespace

StartedReconciliation applyComparison(const DaemonClient& client, std::string_view runID, std::string_view project,
                                      bool allowDeletes, const std::vector<std::string>& tables,
                                      const std::optional<std::int64_t>& rangeRows,
                                      const std::optional<std::string>& scriptPath, std::stop_token stop)
{
    json::Json body = json::Json::object();
    json::put(body, "allow_deletes", allowDeletes);
    if (!tables.empty())
        json::put(body, "tables", tables);
    // A given 0 still counts as given and is not filtered out here.
    json::put(body, "range_rows", rangeRows);
    // The optional is tested before it is dereferenced, as reading an absent one is undefined.
    // Both an absent path and "" leave the key out.
    if (scriptPath && !scriptPath->empty())
        json::put(body, "script_path", *scriptPath);
    const std::string path = "/v1/comparisons/" + pathSegment(runID) + "/apply" + projectQuery(project);
    return client.send<StartedReconciliation>(jsonRequest("POST", path, body), std::move(stop));
}

std::vector<Reconciliation> reconciliations(const DaemonClient& client, std::string_view project, std::stop_token stop)
{
    return client.get<Reconciliation>("/v1/repairs" + projectQuery(project), "runs", std::move(stop));
}

Reconciliation reconciliation(const DaemonClient& client, std::string_view runID, std::string_view project,
                              std::stop_token stop)
{
    return client.get<Reconciliation>(repairPath(runID) + projectQuery(project), std::move(stop));
}

void cancelReconciliation(const DaemonClient& client, std::string_view runID, std::string_view project,
                          std::stop_token stop)
{
    // The action has to be joined on before projectQuery, or it would land inside the query.
    client.transportSend(bareRequest("POST", repairPath(runID) + "/cancel" + projectQuery(project)), std::move(stop));
}

void deleteReconciliation(const DaemonClient& client, std::string_view runID, std::string_view project,
                          std::stop_token stop)
{
    client.transportSend(bareRequest("DELETE", repairPath(runID) + projectQuery(project)), std::move(stop));
}

} // namespace pindrel
