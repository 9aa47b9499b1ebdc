/*
 * Gathers the engine's options from the environment, constructs its clock and store, and loads
 * saved state as a separate step that can report a problem.
 */
#include "engine/Engine.h"

#include "engine/runs/LeftRunning.h"
#include "engine/state/Clock.h"

#include "platform/paths/Paths.h"

#include <cstdlib>
#include <string>

namespace pindrel::engine {

// Members initialise in the order the class declares them: store_ reads options_ and startedAt_
// reads clock_, so neither may be declared before what it reads.
Engine::Engine(EngineOptions options, std::optional<Timestamp> steppedFrom)
    : options_(std::move(options)), clock_(steppedFrom), store_(options_.stateDir), epoch_(newId("epoch")),
      startedAt_(clock_.now())
{
}

std::optional<std::string> Engine::load()
{
    // A store that fails to load ends the start here, before any left-over run is touched.
    if (auto problem = store_.load())
        return problem;
    return takeOverLeftRuns(*this);
}

EngineOptions optionsFromEnvironment()
{
    EngineOptions o;
    o.socketPath = platform::engineSocketPath();
    const char* state = std::getenv("PINDREL_STATE_DIR");
    o.stateDir = state && *state ? state : platform::applicationSupportFolder();
    if (const char* speed = std::getenv("PINDREL_SIM_SPEED"); speed && *speed) {
        char* end = nullptr;
        const double value = std::strtod(speed, &end);
        // The whole text must be a number in range: "2x" leaves end on the x, so simSpeed keeps
        // its default of 1.0.
        if (end && *end == '\0' && value >= 0.1 && value <= 10000)
            o.simSpeed = value;
    }
    const char* keyStore = std::getenv("PINDREL_KEY_STORE");
    o.keyStore = keyStore && *keyStore ? keyStore : "keyring";
    return o;
}

} // namespace pindrel::engine
