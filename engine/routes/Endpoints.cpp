#include "engine/routes/Endpoints.h"

#include "engine/catalogue/Catalogue.h"
#include "engine/routing/Reply.h"

namespace pindrel::engine {

DaemonConnection connectionRecord(Store& store, const std::string& connectionID)
{
    return store.read([&](const EngineState& s) {
        for (const auto& e : s.connections)
            if (e.record.id == connectionID)
                return e.record;
        throw ApiFailure(404, "connection_not_found", "No connection has the id " + connectionID + ".");
    });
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
