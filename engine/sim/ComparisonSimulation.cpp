#include "engine/sim/Simulations.h"

namespace pindrel::engine {

void advanceComparisons(Engine&, EngineState&, double) {}

} // namespace pindrel::engine
