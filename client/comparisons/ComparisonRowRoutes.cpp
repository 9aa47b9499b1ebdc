/*
 * Pages through a run's differing rows and changes which of them are included. The page call puts
 * its whole selection in the query, while the include call sends table, kind and keys in a JSON
 * body.
 */
#include "client/comparisons/ComparisonRowRoutes.h"

namespace pindrel {

ComparisonRowPage comparisonRows(const DaemonClient& client, std::string_view runID, std::string_view project,
                                 std::string_view table, DifferenceKind kind, std::int64_t offset, std::int64_t limit,
                                 std::stop_token stop)
{
    // Table and kind are escaped so that a character such as & in a table name can't start a new
    // parameter. Offset and limit go out unchecked: 100 and 50 end the path with
    // &offset=100&limit=50.
    const std::string path = "/v1/comparisons/" + pathSegment(runID) + "/rows?project=" + DaemonClient::escape(project)
        + "&table=" + DaemonClient::escape(table) + "&kind=" + DaemonClient::escape(json::toText(kind))
        + "&offset=" + std::to_string(offset) + "&limit=" + std::to_string(limit);
    return client.get<ComparisonRowPage>(path, std::move(stop));
}

RowsIncluded setRowsIncluded(const DaemonClient& client, std::string_view runID, std::string_view project,
                             std::string_view table, DifferenceKind kind, const std::vector<std::string>& keys,
                             bool included, std::stop_token stop)
{
    json::Json body = json::Json::object();
    json::put(body, "table", std::string(table));
    json::put(body, "kind", kind);
    // The keys are sent even when the list is empty, and the engine reads that as every row.
    json::put(body, "keys", keys);
    json::put(body, "included", included);
    const std::string path =
        "/v1/comparisons/" + pathSegment(runID) + "/rows/include?project=" + DaemonClient::escape(project);
    return client.send<RowsIncluded>(jsonRequest("POST", path, body), std::move(stop));
}

} // namespace pindrel
