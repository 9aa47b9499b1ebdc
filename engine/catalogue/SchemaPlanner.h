#pragma once
// The changes that make one database's tables match another's, and applying one of them to the
// engine's view of the destination.

#include "engine/catalogue/SchemaCompare.h"

#include "records/schemachanges/SchemaChange.h"

#include <optional>
#include <string>
#include <vector>

namespace pindrel::engine {

/// A change as planned, with what applying it does.
struct PlannedChange {
    SchemaChange change;
    /// The table as created (a new table), or holding the column as it becomes (a column change).
    DiscoveredTable table;
    DiscoveredColumn column;
};

struct SchemaPlan {
    std::vector<PlannedChange> changes;
    std::vector<std::string> notes;
};

/// Changes to `destination` so that it matches `model`; tables and columns only the destination has
/// are dropped only with `includeDrops`.
SchemaPlan planSchemaChanges(const SchemaSide& model, const SchemaSide& destination, bool includeDrops);

/// Applies the change to the tables; why it could not be, when they no longer fit it.
std::optional<std::string> applyPlannedChange(const PlannedChange& planned, std::vector<DiscoveredTable>& tables);

/// Planned changes are remembered per destination, so that applying a statement means applying what
/// the engine planned for it, never parsing what a client sent.
void rememberPlannedChanges(const std::string& connectionID, const std::string& database,
                            const std::vector<PlannedChange>& changes);
std::optional<PlannedChange> plannedChange(const std::string& connectionID, const std::string& database,
                                           const std::string& sql);

} // namespace pindrel::engine
