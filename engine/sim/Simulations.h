#pragma once
// One step of every simulation; `seconds` is simulated time since the last step.

namespace pindrel::engine {

struct EngineState;
class Engine;

void advanceSnapshots(Engine& engine, EngineState& state, double seconds);
void advanceComparisons(Engine& engine, EngineState& state, double seconds);
void advanceReconciliations(Engine& engine, EngineState& state, double seconds);
void advanceStreams(Engine& engine, EngineState& state, double seconds);
void fireDueSchedules(Engine& engine, EngineState& state);

} // namespace pindrel::engine
