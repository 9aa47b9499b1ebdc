#pragma once

#include "client/mapping/Mapping.h"
#include "client/mapping/MappingSummary.h"
#include "client/mapping/TypeFinding.h"

#include <vector>

namespace pindrel {

/// The result of proposing or checking a mapping. No equality.
struct MappingPreview {
    /// With the engine's warnings on each pair.
    Mapping mapping;
    MappingSummary summary;
    /// The engine's notes on type conversions; empty when it sent none.
    std::vector<TypeFinding> engineNotes;
};

} // namespace pindrel
