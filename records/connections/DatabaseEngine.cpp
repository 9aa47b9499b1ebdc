/*
 * Gives each database engine its display texts, its family and its usual port. The port is derived
 * from the family, so `family` is the one place that sorts engines into products, and `versions`
 * in EngineFamily.cpp filters by it too. EngineFamily.h is included here because the header only
 * forward-declares that enumeration, while this code names its cases.
 */
#include "records/connections/DatabaseEngine.h"

#include "records/connections/EngineFamily.h"

namespace pindrel {

std::string_view title(DatabaseEngine engine)
{
    switch (engine) {
    case DatabaseEngine::mysql57: return "MySQL 5.7";
    case DatabaseEngine::mysql8: return "MySQL 8";
    case DatabaseEngine::mariadb10: return "MariaDB 10";
    case DatabaseEngine::mariadb11: return "MariaDB 11";
    case DatabaseEngine::percona57: return "Percona 5.7";
    case DatabaseEngine::percona8: return "Percona 8";
    case DatabaseEngine::postgres14: return "PostgreSQL 14";
    case DatabaseEngine::postgres15: return "PostgreSQL 15";
    case DatabaseEngine::postgres16: return "PostgreSQL 16";
    case DatabaseEngine::postgres17: return "PostgreSQL 17";
    }
    return {};
}

std::string_view detail(DatabaseEngine engine)
{
    switch (engine) {
    case DatabaseEngine::mysql57: return "Oracle MySQL 5.7";
    case DatabaseEngine::mysql8: return "Oracle MySQL 8.x";
    case DatabaseEngine::mariadb10: return "MariaDB 10.x";
    case DatabaseEngine::mariadb11: return "MariaDB 11.x";
    case DatabaseEngine::percona57: return "Percona Server 5.7";
    case DatabaseEngine::percona8: return "Percona Server 8.x";
    case DatabaseEngine::postgres14: return "PostgreSQL 14.x";
    case DatabaseEngine::postgres15: return "PostgreSQL 15.x";
    case DatabaseEngine::postgres16: return "PostgreSQL 16.x";
    case DatabaseEngine::postgres17: return "PostgreSQL 17.x";
    }
    return {};
}

// Only the PostgreSQL family differs: postgres16 maps to `postgres` and gives 5432, while
// mariadb11 maps to `mariadb` and gives 3306. A new family gets 3306 until it is handled here.
std::int64_t defaultPort(DatabaseEngine engine)
{
    return family(engine) == EngineFamily::postgres ? 5432 : 3306;
}

// An engine added without a case here would be grouped under MySQL by the final return and would
// also get port 3306.
EngineFamily family(DatabaseEngine engine)
{
    switch (engine) {
    case DatabaseEngine::mysql57:
    case DatabaseEngine::mysql8: return EngineFamily::mysql;
    case DatabaseEngine::mariadb10:
    case DatabaseEngine::mariadb11: return EngineFamily::mariadb;
    case DatabaseEngine::percona57:
    case DatabaseEngine::percona8: return EngineFamily::percona;
    case DatabaseEngine::postgres14:
    case DatabaseEngine::postgres15:
    case DatabaseEngine::postgres16:
    case DatabaseEngine::postgres17: return EngineFamily::postgres;
    }
    // Reached only by a value outside the listed cases; the enumeration has no empty member to
    // return instead.
    return EngineFamily::mysql;
}

} // namespace pindrel
