#pragma once
// What a saved connection is used for. Raw values: `json::toText` and `json::fromText` (exact match).

#include "records/json/JsonRead.h"

#include <array>
#include <string_view>
#include <utility>

namespace pindrel {

enum class ConnectionRole { source, hub, target };

std::string_view title(ConnectionRole role);
std::string_view summary(ConnectionRole role);
std::string_view symbol(ConnectionRole role);

} // namespace pindrel

template <>
struct pindrel::json::EnumNames<pindrel::ConnectionRole> {
    static constexpr std::array names{
        std::pair{ConnectionRole::source, std::string_view("source")},
        std::pair{ConnectionRole::hub, std::string_view("hub")},
        std::pair{ConnectionRole::target, std::string_view("target")},
    };
};
