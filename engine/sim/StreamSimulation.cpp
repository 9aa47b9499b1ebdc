#include "engine/sim/Simulations.h"

namespace pindrel::engine {

void advanceStreams(Engine&, EngineState&, double) {}

} // namespace pindrel::engine
