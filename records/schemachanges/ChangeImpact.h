#pragma once

#include "records/json/JsonRead.h"

#include <array>
#include <string_view>
#include <utility>

namespace pindrel {

/// How a change affects the data already in the destination. Tallies always follow this order.
enum class ChangeImpact { additive, rewrite, destructive };

constexpr std::string_view title(ChangeImpact impact)
{
    switch (impact) {
    case ChangeImpact::additive: return "Additive";
    case ChangeImpact::rewrite: return "Rewrite";
    case ChangeImpact::destructive: return "Destructive";
    }
    return {};
}

} // namespace pindrel

namespace pindrel::json {
template <>
struct EnumNames<ChangeImpact> {
    static constexpr std::array names{
        std::pair{ChangeImpact::additive, std::string_view("additive")},
        std::pair{ChangeImpact::rewrite, std::string_view("rewrite")},
        std::pair{ChangeImpact::destructive, std::string_view("destructive")},
    };
};
} // namespace pindrel::json
