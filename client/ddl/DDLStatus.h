/*
 * Defines the outcomes of comparing one table and pairs each with its JSON spelling.
 */
#pragma once

#include "client/json/JsonRead.h"

#include <array>
#include <string_view>
#include <utility>

namespace pindrel {

/// How one table's CREATE statements compare.
enum class DDLStatus { identical, different, sourceOnly, targetOnly };

} // namespace pindrel

namespace pindrel::json {
template <>
struct EnumNames<DDLStatus> {
    // Spellings are not always the enumerator's own: sourceOnly is source_only. A new enumerator
    // needs its pair here too.
    static constexpr std::array names{
        std::pair{DDLStatus::identical, std::string_view("identical")},
        std::pair{DDLStatus::different, std::string_view("different")},
        std::pair{DDLStatus::sourceOnly, std::string_view("source_only")},
        std::pair{DDLStatus::targetOnly, std::string_view("target_only")},
    };
};
} // namespace pindrel::json
