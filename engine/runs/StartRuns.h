#pragma once
// Starting runs from more than one place (the routes, schedules, sweeps): the caller holds the store's
// lock and passes its state.

#include "engine/state/EngineState.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pindrel::engine {

class Engine;

struct ComparisonStart {
    /// Rows the walk over a table holds at once; the engine's default when absent.
    std::optional<std::int64_t> rangeRows;
    /// The schedule that asked for the run, if any.
    std::optional<std::string> scheduleID;
    /// Write what differs to the target once the comparison settles, up to `maxPlannedRows` rows.
    bool autoApply = false;
    std::int64_t maxPlannedRows = 0;
};

/// Starts comparing the plan; the new run's id. A comparison of the plan already running here is a
/// conflict (409).
std::string startComparison(Engine& engine, EngineState& state, const std::string& project, const SavedPlan& plan,
                            const ComparisonStart& start);

} // namespace pindrel::engine

namespace pindrel::engine {

struct ReconciliationStart {
    bool allowDeletes = false;
    /// Table pairs by source table; empty: every pair that differs.
    std::vector<std::string> tables;
    std::optional<std::int64_t> rangeRows;
    /// Write the statements here (already checked) instead of to the target.
    std::optional<std::string> scriptPath;
};

/// Starts writing what the comparison found; the new run's id. A comparison that has not succeeded, found
/// nothing or was reconciled already is a conflict (409); a table it does not hold is a bad request (400).
std::string startReconciliation(Engine& engine, EngineState& state, ComparisonEntry& comparison,
                                const ReconciliationStart& start);

/// Rows per range when the request names none.
inline constexpr std::int64_t kDefaultRangeRows = 10000;

} // namespace pindrel::engine
