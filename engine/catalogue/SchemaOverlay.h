#pragma once
// Schema changes applied through the engine, as the catalogue shows them from then on. Kept in memory
// for the life of this process; a restart shows each server's built-in tables again.

#include "records/schema/DiscoveredTable.h"

#include <optional>
#include <string>
#include <vector>

namespace pindrel::engine {

/// The tables of the connection's database as changed, or none when nothing was applied there.
std::optional<std::vector<DiscoveredTable>> changedTables(const std::string& connectionID, const std::string& database);
/// The databases of the connection that changes created or changed.
std::vector<std::string> changedDatabases(const std::string& connectionID);
void setChangedTables(const std::string& connectionID, const std::string& database, std::vector<DiscoveredTable> tables);

} // namespace pindrel::engine
