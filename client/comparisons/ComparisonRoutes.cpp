/*
 * Starts, lists, reads, cancels and deletes comparison runs, one blocking exchange per call.
 * Starting goes through the plan's path, while the calls on a single run build theirs from the run
 * id.
 */
#include "client/comparisons/ComparisonRoutes.h"

namespace pindrel {
namespace {

// Returns the path without a query, so that callers can still append an action such as /cancel
// before the project.
std::string comparisonPath(std::string_view runID) { return "/v1/comparisons/" + pathSegment(runID); }

} // namespace

StartedComparison startComparison(const DaemonClient& client, std::string_view planID, std::string_view project,
                                  const std::optional<std::int64_t>& rangeRows, std::stop_token stop)
{
    json::Json body = json::Json::object();
    // An absent value adds no member to the body, while a present one is sent as given, without a
    // range check here.
    json::put(body, "range_rows", rangeRows);
    const std::string path = "/v1/plans/" + pathSegment(planID) + "/compare" + projectQuery(project);
    return client.send<StartedComparison>(jsonRequest("POST", path, body), std::move(stop));
}

std::vector<Comparison> comparisons(const DaemonClient& client, std::string_view project, std::stop_token stop)
{
    return client.get<Comparison>("/v1/comparisons" + projectQuery(project), "runs", std::move(stop));
}

Comparison comparison(const DaemonClient& client, std::string_view runID, std::string_view project, std::stop_token stop)
{
    // With no list key this picks the get overload that decodes the whole body as one run.
    return client.get<Comparison>(comparisonPath(runID) + projectQuery(project), std::move(stop));
}

void cancelComparison(const DaemonClient& client, std::string_view runID, std::string_view project,
                      std::stop_token stop)
{
    client.transportSend(bareRequest("POST", comparisonPath(runID) + "/cancel" + projectQuery(project)), std::move(stop));
}

void deleteComparison(const DaemonClient& client, std::string_view runID, std::string_view project,
                      std::stop_token stop)
{
    client.transportSend(bareRequest("DELETE", comparisonPath(runID) + projectQuery(project)), std::move(stop));
}

} // namespace pindrel
