#pragma once
// Finding what a route names, or answering 404 with the engine's error: one place for every lookup,
// each with a read-only twin for routes that only read.

#include "engine/routing/Reply.h"
#include "engine/state/EngineState.h"

#include <string>

namespace pindrel::engine {

DaemonProject& requireProject(EngineState& state, const std::string& id);
const DaemonProject& requireProject(const EngineState& state, const std::string& id);
Entry<DaemonConnection>& requireConnection(EngineState& state, const std::string& id);
const Entry<DaemonConnection>& requireConnection(const EngineState& state, const std::string& id);
Entry<SavedPlan>& requirePlan(EngineState& state, const std::string& id);
const Entry<SavedPlan>& requirePlan(const EngineState& state, const std::string& id);
/// The plan of that id within the request's project: a plan of another project is not found either.
Entry<SavedPlan>& requirePlan(EngineState& state, const std::string& id, const std::string& project);
const Entry<SavedPlan>& requirePlan(const EngineState& state, const std::string& id, const std::string& project);

/// A snapshot run of any project (its routes name no project).
SnapshotEntry& requireSnapshot(EngineState& state, const std::string& id);
const SnapshotEntry& requireSnapshot(const EngineState& state, const std::string& id);
/// A comparison or reconciliation within the request's project.
ComparisonEntry& requireComparison(EngineState& state, const std::string& id, const std::string& project);
const ComparisonEntry& requireComparison(const EngineState& state, const std::string& id, const std::string& project);
ReconciliationEntry& requireReconciliation(EngineState& state, const std::string& id, const std::string& project);
const ReconciliationEntry& requireReconciliation(const EngineState& state, const std::string& id,
                                                 const std::string& project);

/// The compared table pair named by its source table, or 404.
const ComparisonTable& requireComparedTable(const ComparisonEntry& entry, const std::string& table);
const ComparedTableShape& requireShape(const ComparisonEntry& entry, const std::string& table);

/// The record as this process answers it: "live_here" when this process owns the run.
template <class E>
auto presented(const E& entry, const std::string& epoch)
{
    auto record = entry.record;
    record.liveHere = entry.owner == epoch;
    return record;
}

} // namespace pindrel::engine
