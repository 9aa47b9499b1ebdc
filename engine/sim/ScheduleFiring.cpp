#include "engine/sim/Simulations.h"

namespace pindrel::engine {

void fireDueSchedules(Engine&, EngineState&) {}

} // namespace pindrel::engine
