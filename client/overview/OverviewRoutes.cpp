/*
 * Reads a project's dashboard with a single GET, escaping the project into the query.
 */
#include "client/overview/OverviewRoutes.h"

namespace pindrel {

OverviewSnapshot overview(const DaemonClient& client, std::string_view project, std::stop_token stop)
{
    return client.get<OverviewSnapshot>("/v1/overview?project=" + DaemonClient::escape(project), std::move(stop));
}

} // namespace pindrel
