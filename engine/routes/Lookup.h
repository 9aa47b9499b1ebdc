#pragma once
// Finding what a route names, or answering 404 with the engine's error.

#include "engine/routing/Reply.h"
#include "engine/state/EngineState.h"

#include <string>

namespace pindrel::engine {

DaemonProject& requireProject(EngineState& state, const std::string& id);
Entry<DaemonConnection>& requireConnection(EngineState& state, const std::string& id);
Entry<SavedPlan>& requirePlan(EngineState& state, const std::string& id);
/// The same lookups for routes that only read.
const DaemonProject& requireProject(const EngineState& state, const std::string& id);
const Entry<DaemonConnection>& requireConnection(const EngineState& state, const std::string& id);
const Entry<SavedPlan>& requirePlan(const EngineState& state, const std::string& id);

/// The project's counts filled in, as the project routes answer.
DaemonProject counted(const EngineState& state, DaemonProject project);

/// The record as this process answers it: "live_here" when this process owns the run.
template <class E>
auto presented(const E& entry, const std::string& epoch)
{
    auto record = entry.record;
    record.liveHere = entry.owner == epoch;
    return record;
}

} // namespace pindrel::engine
