/*
 * Maps a status reply to a state; the result is never unreachable, so a caller without a reply has
 * to choose that state itself.
 */
#include "features/shell/monitor/EngineStateFromStatus.h"

namespace pindrel {

EngineState engineStateFromStatus(std::string_view engine, std::int64_t liveRuns, std::int64_t stuckRuns)
{
    if (engine == "running")
        return EngineState::running(liveRuns);
    if (engine == "attention")
        return EngineState::attention(stuckRuns);
    return EngineState::idle();
}

} // namespace pindrel
