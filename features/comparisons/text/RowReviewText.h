#pragma once
// How the row review pane words a page of differences: the kind tabs, where the page stands, how many the
// engine kept of those it found, the exclusions and the empty grid.

#include "records/comparisons/ComparisonRows.h"

#include <QString>

#include <cstdint>

namespace pindrel::comparetext {

/// "Changed (1,204)".
QString tabTitle(DifferenceKind kind, std::int64_t count);
/// "Showing 1–100 of 2,000", with " held (5,000 found)" when the engine kept fewer than it found.
QString positionText(std::int64_t first, std::int64_t last, std::int64_t kept, std::int64_t found);
/// "1–100 of 2,000".
QString rangeText(std::int64_t first, std::int64_t last, std::int64_t kept);
QString listingNote(std::int64_t found, std::int64_t kept);
/// Empty when nothing is excluded.
QString exclusionText(std::int64_t excluded);
QString emptyReviewText(bool loading, const QString& table);
/// The heading over the key columns in the grid's first header row.
QString keyHeading();

} // namespace pindrel::comparetext
