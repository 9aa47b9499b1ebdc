#pragma once
// The tables at one end of a plan or preview, from the built-in catalogue of its connection.

#include "engine/state/Store.h"

#include "records/schema/DiscoveredTable.h"

#include <string>
#include <vector>

namespace pindrel::engine {

/// The connection's tables in the database; 404 for an unknown connection or database.
std::vector<DiscoveredTable> endpointTables(Store& store, const std::string& connectionID, const std::string& database);
/// The connection's record (a copy); 404 when unknown.
DaemonConnection connectionRecord(Store& store, const std::string& connectionID);

} // namespace pindrel::engine
