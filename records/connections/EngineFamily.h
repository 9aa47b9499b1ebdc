#pragma once
// A database server product without its version. It groups engines on screen and never travels; its raw
// values exist only for `json::toText` and `json::fromText`.

#include "records/connections/DatabaseEngine.h"
#include "records/json/JsonRead.h"

#include <array>
#include <string_view>
#include <utility>
#include <vector>

namespace pindrel {

enum class EngineFamily { mysql, mariadb, percona, postgres };

std::string_view title(EngineFamily family);
std::string_view symbol(EngineFamily family);
/// The family's engines, newest first.
std::vector<DatabaseEngine> versions(EngineFamily family);
DatabaseEngine newest(EngineFamily family);
/// Percona speaks MySQL's dialect, so the two never count as different families.
bool divergesFrom(EngineFamily family, EngineFamily other);

} // namespace pindrel

template <>
struct pindrel::json::EnumNames<pindrel::EngineFamily> {
    static constexpr std::array names{
        std::pair{EngineFamily::mysql, std::string_view("mysql")},
        std::pair{EngineFamily::mariadb, std::string_view("mariadb")},
        std::pair{EngineFamily::percona, std::string_view("percona")},
        std::pair{EngineFamily::postgres, std::string_view("postgres")},
    };
};
