#include "engine/sim/Simulations.h"

namespace pindrel::engine {

// Families whose runs are not simulated yet: nothing moves.
void advanceComparisons(Engine&, EngineState&, double) {}
void advanceReconciliations(Engine&, EngineState&, double) {}
void advanceStreams(Engine&, EngineState&, double) {}
void fireDueSchedules(Engine&, EngineState&) {}

} // namespace pindrel::engine
