#pragma once

#include "records/mapping/Drift.h"
#include "records/mapping/Mapping.h"
#include "records/mapping/MappingSummary.h"

#include <optional>
#include <string>
#include <vector>

namespace pindrel {

/// The result of checking a saved plan against both schemas (`reconcilePlan`). No equality.
struct DriftReport {
    /// The plan's mapping as the engine now sees it.
    Mapping mapping;
    MappingSummary summary;
    std::vector<Drift> drifts;
    /// Target tables the plan does not reference.
    std::vector<std::string> unmanagedTargetTables;
    /// The engine wrote the changes it folds in into the saved plan (the reply's "applied").
    bool persisted = false;
    bool blocking = false;
    bool runnable = false;

    /// The drifts the engine folds in by itself, in order.
    std::vector<Drift> applied() const;
    /// The drifts that need a decision, in order.
    std::vector<Drift> needsAttention() const;
    bool isClean() const { return drifts.empty(); }
};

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
