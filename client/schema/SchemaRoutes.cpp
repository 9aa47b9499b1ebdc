/*
 * Reads a database's full schema, a connection's databases and the tables of one database. All
 * three requests build on connectionPath. The two lists also name a project and arrive in an
 * envelope that is stripped before returning.
 */
#include "client/schema/SchemaRoutes.h"

#include "records/schema/DatabasesEnvelope.h"
#include "records/schema/SourceTable.h"

namespace pindrel {
namespace {

std::string connectionPath(std::string_view id) { return "/v1/connections/" + pathSegment(id); }

} // namespace

DiscoveredDatabase schema(const DaemonClient& client, std::string_view connectionID, std::string_view database,
                          std::stop_token stop)
{
    return client.get<DiscoveredDatabase>(connectionPath(connectionID) + "/schema?database=" + queryComponent(database),
                                          std::move(stop));
}

std::vector<std::string> databases(const DaemonClient& client, std::string_view connectionID, std::string_view project,
                                   std::stop_token stop)
{
    const std::string path = connectionPath(connectionID) + "/databases?project=" + DaemonClient::escape(project);
    return client.get<DatabasesEnvelope>(path, std::move(stop)).databases;
}

std::vector<SourceTable> tables(const DaemonClient& client, std::string_view connectionID, std::string_view database,
                                std::string_view project, std::stop_token stop)
{
    // The database is part of the path here but a query value in schema(), so the two use
    // different escaping helpers.
    const std::string path = connectionPath(connectionID) + "/databases/" + pathComponent(database)
        + "/tables?project=" + DaemonClient::escape(project);
    // The envelope is a temporary, so its list is moved out, not copied.
    return client.get<TablesEnvelope>(path, std::move(stop)).tables;
}

} // namespace pindrel
