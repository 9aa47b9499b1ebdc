#pragma once
// What an export of a comparison holds, read from the run once; every format is written from it.

#include "engine/state/RunEntries.h"

#include "records/comparisons/ComparisonRows.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pindrel::engine {

/// The kept differences of one table pair and kind.
struct ExportSection {
    std::string table;
    DifferenceKind kind = DifferenceKind::update;
    std::vector<std::string> columns;
    std::vector<ComparisonRow> rows;
    std::int64_t found = 0;
};

struct ExportContent {
    Comparison run;
    /// Excluded rows per table pair, in the order of the run's tables.
    std::vector<std::int64_t> excluded;
    /// Empty for a summary only.
    std::vector<ExportSection> sections;
};

/// A grid of texts; an absent cell is an SQL NULL (or nothing at all).
struct Sheet {
    std::string name;
    std::vector<std::string> header;
    /// Columns whose cells are numbers.
    std::vector<bool> numeric;
    std::vector<std::vector<std::optional<std::string>>> rows;
};

ExportContent exportContent(const ComparisonEntry& entry, bool includeRows);

/// One line per table pair.
Sheet summarySheet(const ExportContent& content);
/// The rows of one section: whether each is included, then the source's and the target's values.
Sheet sectionSheet(const ExportSection& section);
/// Every section of one table pair, with the kind in the first column.
Sheet tableSheet(const std::string& table, const std::vector<const ExportSection*>& sections);

} // namespace pindrel::engine
