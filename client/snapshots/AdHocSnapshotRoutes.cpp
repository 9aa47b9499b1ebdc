/*
 * Posts an ad hoc snapshot request to be checked or to be run; the flag given to body() decides
 * whether the typed confirmation goes along.
 */
#include "client/snapshots/AdHocSnapshotRoutes.h"

namespace pindrel {

AdHocPreflight adHocPreflight(const DaemonClient& client, const AdHocSnapshotRequest& request, std::string_view project,
                              std::stop_token stop)
{
    // Escaped because an ampersand in the name would otherwise begin another query parameter.
    const std::string path = "/v1/snapshots/preflight?project=" + DaemonClient::escape(project);
    return client.send<AdHocPreflight>(jsonRequest("POST", path, request.body(false)), std::move(stop));
}

StartedSnapshot startAdHocSnapshot(const DaemonClient& client, const AdHocSnapshotRequest& request,
                                   std::string_view project, std::stop_token stop)
{
    const std::string path = "/v1/snapshots/run?project=" + DaemonClient::escape(project);
    return client.send<StartedSnapshot>(jsonRequest("POST", path, request.body(true)), std::move(stop));
}

} // namespace pindrel
