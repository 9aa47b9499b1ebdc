#pragma once

#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"

#include <array>
#include <optional>
#include <string>
#include <utility>

namespace pindrel {

enum class WarningSeverity { error, warn };

/// One problem the engine found in a table pair.
struct MappingWarning {
    WarningSeverity severity = WarningSeverity::warn;
    std::string code;
    std::string table;
    std::optional<std::string> column;
    std::string message;
    std::optional<std::string> remedy;

    /// code-table-column (empty column when none). Two warnings may share it, so lists of warnings
    /// key their rows by position.
    std::string id() const;

    bool operator==(const MappingWarning&) const = default;

    static MappingWarning fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel

namespace pindrel::json {
template <>
struct EnumNames<WarningSeverity> {
    static constexpr std::array names{
        std::pair{WarningSeverity::error, std::string_view("error")},
        std::pair{WarningSeverity::warn, std::string_view("warn")},
    };
};
} // namespace pindrel::json

template <>
struct std::hash<pindrel::MappingWarning> {
    std::size_t operator()(const pindrel::MappingWarning& w) const noexcept;
};
