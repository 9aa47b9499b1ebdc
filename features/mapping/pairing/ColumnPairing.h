#pragma once
// How a table pair's column pairs are rebuilt from the schemas: after its target table changed, and when
// its table is read again from both servers. Pure functions over records, so the rules are tested alone.

#include "records/mapping/ColumnPair.h"
#include "records/schema/DiscoveredDatabase.h"

#include <optional>
#include <vector>

namespace pindrel {

/// The first table whose name equals `name` ignoring case.
const DiscoveredTable* findTable(const DiscoveredDatabase& schema, std::string_view name);

/// Re-points column pairs at a newly chosen target table: a pair already pointing at one of its columns
/// keeps it as is; otherwise the same-named column (ignoring case) is taken in the target's spelling and
/// type, and a pair with no such column loses its target and is excluded. Nothing is added or removed.
void repairColumns(std::vector<ColumnPair>& columns, const DiscoveredTable& target);

/// Folds a re-read source table into the current column pairs: existing ones keep their edits, new source
/// columns are paired by name, removed ones are dropped. `target` is none when the pair has no target table.
std::vector<ColumnPair> rediscoveredColumns(const std::vector<ColumnPair>& current, const DiscoveredTable& source,
                                            const DiscoveredTable* target);

/// Pairs a re-read source table from scratch; a generated target column is paired but left excluded.
std::vector<ColumnPair> resetColumnPairs(const DiscoveredTable& source, const DiscoveredTable* target);

} // namespace pindrel
