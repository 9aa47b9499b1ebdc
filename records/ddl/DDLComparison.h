#pragma once

#include "records/ddl/DDLLine.h"
#include "records/json/JsonRead.h"

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pindrel {

/// How one table's CREATE statements compare.
enum class DDLStatus { identical, different, sourceOnly, targetOnly };

} // namespace pindrel

namespace pindrel::json {
template <>
struct EnumNames<DDLStatus> {
    static constexpr std::array names{
        std::pair{DDLStatus::identical, std::string_view("identical")},
        std::pair{DDLStatus::different, std::string_view("different")},
        std::pair{DDLStatus::sourceOnly, std::string_view("source_only")},
        std::pair{DDLStatus::targetOnly, std::string_view("target_only")},
    };
};
} // namespace pindrel::json

namespace pindrel {

/// One table's CREATE statements on both sides, as text and as display lines.
struct DDLComparison {
    std::string table;
    std::string sourceSQL;
    std::string targetSQL;
    std::vector<DDLLine> sourceLines;
    std::vector<DDLLine> targetLines;
    DDLStatus status = DDLStatus::identical;
    /// The statements matched only after the engine ignored cosmetic differences.
    bool cosmeticOnly = false;

    static DDLComparison fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel
