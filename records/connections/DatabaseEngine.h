/*
 * Declares the known database engines, the lookups on them and the table that ties each one to its
 * raw JSON text. `allCases` walks that table rather than the enumeration, so the table decides
 * which engines are listed and in what order.
 */
#pragma once
// A database server product and major version. Raw values: `json::toText` and `json::fromText` (exact
// match); within a family the cases stand oldest first.

#include "records/json/JsonRead.h"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace pindrel {

// A forward declaration is enough for a return type. Including EngineFamily.h would make a cycle,
// since that header needs `DatabaseEngine` for its own declarations.
enum class EngineFamily;

enum class DatabaseEngine {
    mysql57,
    mysql8,
    mariadb10,
    mariadb11,
    percona57,
    percona8,
    postgres14,
    postgres15,
    postgres16,
    postgres17,
};

std::string_view title(DatabaseEngine engine);
std::string_view detail(DatabaseEngine engine);
std::int64_t defaultPort(DatabaseEngine engine);
EngineFamily family(DatabaseEngine engine);

} // namespace pindrel

template <>
struct pindrel::json::EnumNames<pindrel::DatabaseEngine> {
    // Within a family the pairs must stay oldest first: `versions` reverses this order and
    // `newest` takes the first result. An engine missing here would be absent from both. The array
    // length is deduced from the pairs.
    static constexpr std::array names{
        std::pair{DatabaseEngine::mysql57, std::string_view("mysql_5_7")},
        std::pair{DatabaseEngine::mysql8, std::string_view("mysql_8")},
        std::pair{DatabaseEngine::mariadb10, std::string_view("mariadb_10")},
        std::pair{DatabaseEngine::mariadb11, std::string_view("mariadb_11")},
        std::pair{DatabaseEngine::percona57, std::string_view("percona_5_7")},
        std::pair{DatabaseEngine::percona8, std::string_view("percona_8")},
        std::pair{DatabaseEngine::postgres14, std::string_view("postgres_14")},
        std::pair{DatabaseEngine::postgres15, std::string_view("postgres_15")},
        std::pair{DatabaseEngine::postgres16, std::string_view("postgres_16")},
        std::pair{DatabaseEngine::postgres17, std::string_view("postgres_17")},
    };
};
