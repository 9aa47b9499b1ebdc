/*
 * Builds plain connection records in memory, with no engine or store, so that endpoint tests can
 * share ids, hosts and ports and check the text derived from them.
 */
#pragma once
// Saved connections for the endpoint tests.

#include "records/connections/DaemonConnection.h"

#include <string>
#include <vector>

namespace pindrel::test {

// Sets only the fields listed here; the others keep the defaults of DaemonConnection.
inline DaemonConnection savedConnection(std::string id, std::string name, std::string engine, std::string label,
                                        std::string host, std::int64_t port, std::string user = "sync")
{
    DaemonConnection c;
    c.id = std::move(id);
    c.name = std::move(name);
    c.engine = std::move(engine);
    c.engineLabel = std::move(label);
    c.host = std::move(host);
    c.port = port;
    c.username = std::move(user);
    return c;
}

/// Three connections: "orders" (MySQL), "warehouse" (PostgreSQL) and "replica" (Percona).
inline std::vector<DaemonConnection> threeConnections()
{
    // The picker tests spell out values from here, such as "app@db-primary.internal:3306", so a
    // change must be made there too.
    return {
        savedConnection("c-orders", "orders-primary", "mysql_8", "MySQL 8", "db-primary.internal", 3306, "app"),
        savedConnection("c-warehouse", "analytics-warehouse", "postgres_16", "PostgreSQL 16", "wh.internal", 5432),
        savedConnection("c-replica", "orders-replica", "percona_8", "Percona 8", "replica-2.internal", 3307),
    };
}

} // namespace pindrel::test
