#pragma once
// The CREATE TABLE statements of two databases side by side, table by table.

#include "records/ddl/DDLReport.h"
#include "records/schema/DiscoveredTable.h"

#include <string>
#include <vector>

namespace pindrel::engine {

/// One end of a comparison: its tables, its family, and how to name it where a table is missing.
struct SchemaSide {
    std::vector<DiscoveredTable> tables;
    bool postgres = false;
    /// "sales on Replica": said in the comment standing where a table is missing.
    std::string label;
};

/// Tables in the source's order, then those only the target has. Lines differ when the other side has
/// nothing that means the same; statements that differ only in spelling are identical and cosmetic.
DDLEnvelope compareSchemas(const SchemaSide& source, const SchemaSide& target);

} // namespace pindrel::engine
