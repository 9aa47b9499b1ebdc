/*
 * Picks the state from the engine word and keeps only the run count that belongs to it.
 */
#include "features/shell/monitor/EngineState.h"

namespace pindrel {

EngineState EngineState::fromStatus(std::string_view engine, std::int64_t liveRuns, std::int64_t stuckRuns)
{
    if (engine == "running")
        return running(liveRuns);
    if (engine == "attention")
        return attention(stuckRuns);
    return idle();
}

} // namespace pindrel
