#pragma once
// How a saved connection reaches its server. Raw values: `json::toText` and `json::fromText` (exact match).

#include "records/json/JsonRead.h"

#include <array>
#include <string_view>
#include <utility>

namespace pindrel {

enum class ConnectionKind { standard, local };

std::string_view title(ConnectionKind kind);
std::string_view summary(ConnectionKind kind);
std::string_view symbol(ConnectionKind kind);

} // namespace pindrel

template <>
struct pindrel::json::EnumNames<pindrel::ConnectionKind> {
    static constexpr std::array names{
        std::pair{ConnectionKind::standard, std::string_view("standard")},
        std::pair{ConnectionKind::local, std::string_view("local")},
    };
};
