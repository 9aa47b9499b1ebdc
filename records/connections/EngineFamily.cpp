/*
 * Names the engine families, lists the engines of each and tells whether two families differ in
 * dialect. The lists are built on each call from `allCases` and the engine-to-family mapping, so
 * no second table has to be kept in step.
 */
#include "records/connections/EngineFamily.h"

#include "records/connections/AllCases.h"

#include <algorithm>

namespace pindrel {

std::string_view title(EngineFamily family)
{
    switch (family) {
    case EngineFamily::mysql: return "MySQL";
    case EngineFamily::mariadb: return "MariaDB";
    case EngineFamily::percona: return "Percona";
    case EngineFamily::postgres: return "PostgreSQL";
    }
    return {};
}

std::string_view symbol(EngineFamily family)
{
    switch (family) {
    case EngineFamily::mysql: return "cylinder.split.1x2";
    case EngineFamily::mariadb: return "cylinder.split.1x2.fill";
    case EngineFamily::percona: return "cylinder";
    case EngineFamily::postgres: return "cylinder.split.1x2.fill";
    }
    return {};
}

// For `mysql` the filter collects mysql57, mysql8 and the reversal returns mysql8, mysql57.
std::vector<DatabaseEngine> versions(EngineFamily family)
{
    std::vector<DatabaseEngine> out;
    // The qualified call is needed because the parameter `family` hides the function.
    for (DatabaseEngine engine : allCases<DatabaseEngine>())
        if (pindrel::family(engine) == family)
            out.push_back(engine);
    std::reverse(out.begin(), out.end());
    return out;
}

// Needs at least one engine in the family, as `front()` on an empty vector is undefined.
DatabaseEngine newest(EngineFamily family) { return versions(family).front(); }

bool divergesFrom(EngineFamily family, EngineFamily other)
{
    // Percona against MySQL gives false, Percona against MariaDB true.
    const auto dialect = [](EngineFamily f) { return f == EngineFamily::percona ? EngineFamily::mysql : f; };
    return dialect(family) != dialect(other);
}

} // namespace pindrel
