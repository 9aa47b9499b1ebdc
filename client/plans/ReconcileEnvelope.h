#pragma once

#include "client/mapping/DriftReport.h"

#include <optional>
#include <string>
#include <vector>

namespace pindrel {

/// The reply of the plan check route, unwrapped into a `DriftReport` before it is returned.
struct ReconcileEnvelope {
    Mapping mapping;
    MappingSummary summary;
    std::vector<Drift> drift;
    std::optional<std::vector<std::string>> unmanagedTargetTables;
    bool applied = false;
    bool blocking = false;
    bool runnable = false;

    DriftReport report() const;

    static ReconcileEnvelope fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel
