#pragma once
// The stand-in's idea of what a server holds: a small fixed set of databases and tables, varied by
// the connection so that two servers differ a little, and always the same for the same connection.

#include "records/connections/DaemonConnection.h"
#include "records/schema/DiscoveredTable.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pindrel::engine {

/// A stable hash of a text (FNV-1a), for choices that must not change between runs.
std::uint64_t stableHash(std::string_view text);

class Catalogue {
public:
    explicit Catalogue(const DaemonConnection& connection) : connection_(connection) {}

    std::vector<std::string> databases() const;
    bool hasDatabase(const std::string& database) const;
    /// The tables of a database; empty for a database the server does not hold.
    std::vector<DiscoveredTable> tables(const std::string& database) const;
    std::optional<DiscoveredTable> table(const std::string& database, const std::string& name) const;
    bool isPostgres() const;
    /// "8.0.36", "16.4", ... from the declared engine.
    std::string serverVersion() const;

private:
    const DaemonConnection& connection_;
};

/// The table of that name in the list, or null.
const DiscoveredTable* findTable(const std::vector<DiscoveredTable>& tables, const std::string& name);

/// CREATE TABLE text of a table in the connection's dialect.
std::string createStatement(const DiscoveredTable& table, bool postgres);

} // namespace pindrel::engine
