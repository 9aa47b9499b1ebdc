#pragma once
// The rows a comparison finds different, made up the same way every time from the run, the table pair,
// the kind and the row's position, so that listing, review, exports and scripts all name the same rows.

#include "engine/state/RunEntries.h"

#include "records/comparisons/ComparisonRows.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pindrel::engine {

/// Differences of one kind that a table pair keeps for listing; the others still count and are written.
inline constexpr std::int64_t kKeptRows = 500;

struct DifferingRow {
    RowValues key;
    /// Absent for a row only the target holds.
    std::optional<RowValues> source;
    /// Absent for a row the target lacks.
    std::optional<RowValues> target;
    std::string keyJSON;
};

/// Where the `index`-th difference of the kind in the table pair of comparison `runID` was first found:
/// a row carried from an earlier run keeps that run's place; the others are the comparison's own and lie
/// past every carried row.
RowOrigin rowOrigin(const std::string& runID, const ComparedTableShape& shape, DifferenceKind kind,
                    std::int64_t index);

/// The `index`-th difference of the kind in the table pair of comparison `runID`.
DifferingRow differingRow(const std::string& runID, const ComparedTableShape& shape, DifferenceKind kind,
                          std::int64_t index);

/// How many of them can be listed.
inline std::int64_t keptRows(std::int64_t found) { return found < kKeptRows ? found : kKeptRows; }

} // namespace pindrel::engine
