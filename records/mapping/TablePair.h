#pragma once

#include "records/mapping/ColumnPair.h"
#include "records/mapping/MappingWarning.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pindrel {

/// One source table and where it goes; identified by `sourceTable`. The mapping editor changes it in place.
struct TablePair {
    std::string sourceTable;
    /// Empty when the pair has no target.
    std::string targetTable;
    bool selected = false;
    /// WHERE condition applied when reading the source; empty for none.
    std::string filter;
    std::vector<ColumnPair> columns;
    /// None and an empty list are different values, and are written back as they were read.
    std::optional<std::vector<MappingWarning>> warnings;
    std::int64_t rowEstimate = 0;

    const std::string& id() const { return sourceTable; }

    bool isPaired() const { return !targetTable.empty(); }
    std::int64_t errorCount() const;
    std::int64_t warnCount() const;
    std::int64_t includedColumnCount() const;

    bool operator==(const TablePair&) const = default;

    static TablePair fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel

template <>
struct std::hash<pindrel::TablePair> {
    std::size_t operator()(const pindrel::TablePair& p) const noexcept;
};
