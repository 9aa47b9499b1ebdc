/*
 * Resolves a connection id to its record, and from there to the tables of one of its databases,
 * throwing 404 when a step fails.
 */
#include "engine/routes/Endpoints.h"

#include "engine/catalogue/Catalogue.h"
#include "engine/routes/Lookup.h"

namespace pindrel::engine {

// The lambda returns by value, so the record outlives the read and callers can use it without the
// store.
DaemonConnection connectionRecord(Store& store, const std::string& connectionID)
{
    return store.read([&](const EngineState& s) { return requireConnection(s, connectionID).record; });
}

std::vector<DiscoveredTable> endpointTables(Store& store, const std::string& connectionID, const std::string& database)
{
    const DaemonConnection connection = connectionRecord(store, connectionID);
    const Catalogue catalogue(connection);
    if (!catalogue.hasDatabase(database))
        throw ApiFailure(404, "database_not_found", "The server has no database " + database + ".");
    return catalogue.tables(database);
}

} // namespace pindrel::engine
