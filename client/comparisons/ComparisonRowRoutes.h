#pragma once
// Row review routes of a finished comparison: pages of differing rows, and including or excluding rows.

#include "client/core/DaemonClient.h"
#include "records/comparisons/ComparisonRows.h"

#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace pindrel {

/// One page of the table pair's differences of `kind`; `table` is the pair's source table.
ComparisonRowPage comparisonRows(const DaemonClient& client, std::string_view runID, std::string_view project,
                                 std::string_view table, DifferenceKind kind, std::int64_t offset, std::int64_t limit,
                                 std::stop_token stop = {});

/// Includes or excludes rows of one table pair and kind, named by their `keyJSON`. An EMPTY `keys` list
/// means EVERY row of that table pair and kind: send it only to change them all at once.
RowsIncluded setRowsIncluded(const DaemonClient& client, std::string_view runID, std::string_view project,
                             std::string_view table, DifferenceKind kind, const std::vector<std::string>& keys,
                             bool included, std::stop_token stop = {});

} // namespace pindrel
