#pragma once

#include "records/json/JsonRead.h"

#include <array>
#include <string_view>
#include <utility>

namespace pindrel {

/// Which side is made to match which. Sent as its wire text (`json::toText`), never read from a reply;
/// `json::fromText` gives no value for any other text.
enum class ChangeDirection { sourceToTarget, targetToSource };

inline constexpr std::array allChangeDirections{ChangeDirection::sourceToTarget, ChangeDirection::targetToSource};

} // namespace pindrel

namespace pindrel::json {
template <>
struct EnumNames<ChangeDirection> {
    static constexpr std::array names{
        std::pair{ChangeDirection::sourceToTarget, std::string_view("source_to_target")},
        std::pair{ChangeDirection::targetToSource, std::string_view("target_to_source")},
    };
};
} // namespace pindrel::json
