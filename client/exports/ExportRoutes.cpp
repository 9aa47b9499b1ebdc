/*
 * Builds the export requests and decodes each reply into a typed result. Reading the settings and
 * changing the root share one address and both return settings, so a caller can take the state
 * after a change from the reply.
 */
#include "client/exports/ExportRoutes.h"

namespace pindrel {

namespace {

// The result already holds a question mark, so further parameters must be joined with an
// ampersand.
std::string settingsPath(const std::string& project)
{
    return "/v1/exports/settings?project=" + DaemonClient::escape(project);
}

} // namespace

ExportResult exportComparison(const DaemonClient& client, const std::string& runID, const std::string& project,
                              const std::string& directory, ExportFormat format, bool includeRows,
                              std::stop_token stop)
{
    json::Json body = json::Json::object();
    json::put(body, "directory", directory);
    json::put(body, "format", format);
    json::put(body, "rows", includeRows);
    const std::string path =
        "/v1/comparisons/" + pathSegment(runID) + "/export?project=" + DaemonClient::escape(project);
    return client.send<ExportResult>(jsonRequest("POST", path, body), std::move(stop));
}

ExportSettings exportSettings(const DaemonClient& client, const std::string& project,
                              const std::optional<std::string>& comparison, std::stop_token stop)
{
    std::string path = settingsPath(project);
    // Without a comparison the parameter is left out; project p1 with comparison c1 gives
    // /v1/exports/settings?project=p1&comparison=c1. An empty but present value still adds the
    // parameter.
    if (comparison)
        path += "&comparison=" + DaemonClient::escape(*comparison);
    return client.send<ExportSettings>(bareRequest("GET", path), std::move(stop));
}

ExportSettings setExportRoot(const DaemonClient& client, const std::string& project, const std::string& root,
                             std::stop_token stop)
{
    json::Json body = json::Json::object();
    json::put(body, "root", root);
    return client.send<ExportSettings>(jsonRequest("PUT", settingsPath(project), body), std::move(stop));
}

} // namespace pindrel
