#pragma once
// Which differing rows the user has left out of reconciliation, per table pair and kind.

#include "engine/state/RunEntries.h"

#include "records/comparisons/ComparisonRows.h"

#include <cstdint>
#include <string>
#include <vector>

namespace pindrel::engine {

bool isExcluded(const std::vector<RowExclusion>& exclusions, const std::string& table, DifferenceKind kind,
                const std::string& keyJSON);

/// Rows of the table pair and kind left out, of the `found` there are.
std::int64_t excludedCount(const std::vector<RowExclusion>& exclusions, const std::string& table, DifferenceKind kind,
                           std::int64_t found);

/// Rows of the table pair and kind that a reconciliation writes: those found, less those left out.
std::int64_t includedCount(const std::vector<RowExclusion>& exclusions, const ComparisonTable& table,
                           DifferenceKind kind);

/// Rows left out across the whole comparison.
std::int64_t excludedCount(const std::vector<RowExclusion>& exclusions, const Comparison& comparison);

/// The comparison as the engine reports it: what a reconciliation would act on. Each table's counts leave
/// out the rows the user left out, its differences are their sum, and the run's counts and drift are the
/// sums over its tables, so that every figure adds up. The record keeps what was found.
Comparison netOfExclusions(Comparison comparison, const std::vector<RowExclusion>& exclusions);

/// Includes or excludes the rows named by `keys` (every row of the table pair and kind when empty);
/// only rows in `listed` can be named one by one. How many rows changed.
std::int64_t setIncluded(std::vector<RowExclusion>& exclusions, const std::string& table, DifferenceKind kind,
                         const std::vector<std::string>& keys, bool included, std::int64_t found,
                         const std::vector<std::string>& listed);

} // namespace pindrel::engine
