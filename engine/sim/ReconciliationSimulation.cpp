#include "engine/sim/Simulations.h"

namespace pindrel::engine {

void advanceReconciliations(Engine&, EngineState&, double) {}

} // namespace pindrel::engine
