#pragma once
// One step of every simulation; `seconds` is simulated time since the last step. Each says whether it
// changed anything, so that an idle engine writes nothing.

namespace pindrel::engine {

struct EngineState;
class Engine;

bool advanceSnapshots(Engine& engine, EngineState& state, double seconds);
bool advanceComparisons(Engine& engine, EngineState& state, double seconds);
bool advanceReconciliations(Engine& engine, EngineState& state, double seconds);
bool advanceStreams(Engine& engine, EngineState& state, double seconds);
bool fireDueSchedules(Engine& engine, EngineState& state);

} // namespace pindrel::engine
