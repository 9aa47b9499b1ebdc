#pragma once

#include "records/mapping/Mapping.h"
#include "records/mapping/MappingSummary.h"
#include "records/mapping/TypeFinding.h"

#include <optional>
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

/// The reply of the preview and check routes, unwrapped into a `MappingPreview` before it is returned.
struct PreviewEnvelope {
    Mapping mapping;
    MappingSummary summary;
    std::optional<std::vector<TypeFinding>> engineNotes;

    MappingPreview preview() const;

    static PreviewEnvelope fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel
