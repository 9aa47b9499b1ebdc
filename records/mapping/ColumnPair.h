#pragma once

#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"

#include <string>

namespace pindrel {

/// One column of a table pair; identified by `sourceColumn`. The mapping editor changes it in place.
struct ColumnPair {
    std::string sourceColumn;
    std::string targetColumn;
    bool included = false;
    /// Part of the row key used to match rows for comparison and reconciliation.
    bool key = false;
    /// SQL evaluated on the source in place of the column's value; empty for none.
    std::string expression;
    /// Type the value is converted to on the way out; empty to send it unconverted.
    std::string cast;
    std::string sourceType;
    std::string targetType;

    const std::string& id() const { return sourceColumn; }

    bool operator==(const ColumnPair&) const = default;

    static ColumnPair fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel

template <>
struct std::hash<pindrel::ColumnPair> {
    std::size_t operator()(const pindrel::ColumnPair& c) const noexcept;
};
