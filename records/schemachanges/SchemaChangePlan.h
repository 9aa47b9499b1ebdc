#pragma once

#include "records/schemachanges/SchemaChange.h"

#include <string>
#include <vector>

namespace pindrel {

/// The engine's plan of schema changes.
struct SchemaChangePlan {
    /// The engine's own wording of the direction (free text).
    std::string direction;
    /// The side whose schema is the model.
    std::string fromLabel;
    /// The side that is changed.
    std::string toLabel;
    /// In the order in which they are sent back to be applied.
    std::vector<SchemaChange> changes;
    std::vector<std::string> notes;

    /// The destructive changes, in plan order.
    std::vector<SchemaChange> destructiveChanges() const;

    static SchemaChangePlan fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel
