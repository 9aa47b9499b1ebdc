#pragma once
// Pairing tables and columns by name between two catalogues, and checking a mapping against them.

#include "records/mapping/Drift.h"
#include "records/mapping/Mapping.h"
#include "records/schema/DiscoveredTable.h"

#include <vector>

namespace pindrel::engine {

/// One pair per source table; a table the target lacks is left unpaired and unselected.
Mapping proposeMapping(const std::vector<DiscoveredTable>& source, const std::vector<DiscoveredTable>& target);
/// The mapping with every pair's warnings worked out afresh against both schemas.
Mapping checkMapping(Mapping mapping, const std::vector<DiscoveredTable>& source,
                     const std::vector<DiscoveredTable>& target);
/// How the schemas moved away from a saved mapping.
std::vector<Drift> driftOf(const Mapping& mapping, const std::vector<DiscoveredTable>& source,
                           const std::vector<DiscoveredTable>& target);

} // namespace pindrel::engine
