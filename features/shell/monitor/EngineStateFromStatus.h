#pragma once
// The engine state the chrome draws, from the engine's status reply.

#include "design/kit/EngineState.h"

#include <cstdint>
#include <string_view>

namespace pindrel {

/// From the status's engine word, compared exactly: "running", "attention", anything else idle.
EngineState engineStateFromStatus(std::string_view engine, std::int64_t liveRuns, std::int64_t stuckRuns);

} // namespace pindrel
