#pragma once

#include "client/mapping/MappingPreview.h"

#include <optional>
#include <vector>

namespace pindrel {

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
