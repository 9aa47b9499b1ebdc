#pragma once
// How a connection's channel is encrypted; the engine applies it. Raw values: `json::toText` and
// `json::fromText` (exact match).

#include "records/json/JsonRead.h"

#include <array>
#include <string_view>
#include <utility>

namespace pindrel {

enum class TLSMode { default_, off, prefer, require, verifyFull };

std::string_view title(TLSMode mode);
std::string_view summary(TLSMode mode);

} // namespace pindrel

template <>
struct pindrel::json::EnumNames<pindrel::TLSMode> {
    static constexpr std::array names{
        std::pair{TLSMode::default_, std::string_view("default")},
        std::pair{TLSMode::off, std::string_view("off")},
        std::pair{TLSMode::prefer, std::string_view("prefer")},
        std::pair{TLSMode::require, std::string_view("require")},
        std::pair{TLSMode::verifyFull, std::string_view("verify-full")},
    };
};
