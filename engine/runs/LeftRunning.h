#pragma once
// The runs that an engine process that is gone left recorded as running. One engine holds a state folder
// at a time, so once this engine has loaded the state none of them is working any more.

#include "records/json/Timestamp.h"
#include "records/runs/RunState.h"

#include <optional>
#include <string>

namespace pindrel::engine {

class Engine;

/// Settles a run whose engine stopped before it finished: it ended with the engine's last sign of it.
template <class Run>
void settleCutShort(Run& run, Timestamp now)
{
    run.state = runs::state::orphaned;
    run.completedAt = run.heartbeatAt.value_or(now);
    run.reason = "The engine that ran it stopped before it finished.";
}

/// Takes over what the engine before this one left running, once the state is loaded: the streams it was
/// following go on from their saved position under this process, as an engine resumes following, and its
/// snapshots, comparisons and reconciliations are settled as cut short, so that none is left unverifiable.
/// The problem, one sentence, when the change could not be saved.
std::optional<std::string> takeOverLeftRuns(Engine& engine);

} // namespace pindrel::engine
