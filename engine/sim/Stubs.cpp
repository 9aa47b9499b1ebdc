/*
 * Gives the simulation steps empty bodies, so a call returns at once and leaves engine and state
 * untouched.
 */
#include "engine/sim/Simulations.h"

namespace pindrel::engine {

void advanceSnapshots(Engine&, EngineState&, double) {}
void advanceComparisons(Engine&, EngineState&, double) {}
void advanceReconciliations(Engine&, EngineState&, double) {}
void advanceStreams(Engine&, EngineState&, double) {}
void fireDueSchedules(Engine&, EngineState&) {}

} // namespace pindrel::engine
