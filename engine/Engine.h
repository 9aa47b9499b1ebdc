#pragma once
// The running engine: its options, state, identity for this process, and route table.

#include "engine/routing/Router.h"
#include "engine/state/Clock.h"
#include "engine/state/Store.h"

#include "records/json/Timestamp.h"

#include <optional>
#include <string>
#include <vector>

namespace pindrel::engine {

struct EngineOptions {
    std::string socketPath;
    std::string stateDir;
    /// Where this program lies (the unit file's ExecStart= names it; a restart runs it again).
    std::string executablePath;
    std::vector<std::string> arguments;
    /// How much faster than real time simulations run.
    double simSpeed = 1.0;
    /// "PINDREL_KEY_STORE" as configured.
    std::string keyStore;
};

class Engine {
public:
    /// With `steppedFrom`, the clock stands still at it until a test advances it.
    explicit Engine(EngineOptions options, std::optional<Timestamp> steppedFrom = std::nullopt);

    /// Loads the saved state and takes over the runs the engine before this one left running; the problem,
    /// one sentence, when the engine cannot start.
    std::optional<std::string> load();

    const EngineOptions& options() const { return options_; }
    Store& store() { return store_; }
    /// The one time every route, simulation and schedule reads.
    Clock& clock() { return clock_; }
    const Clock& clock() const { return clock_; }
    /// Differs for every process: a run whose owner is this epoch is live here.
    const std::string& epoch() const { return epoch_; }
    Timestamp startedAt() const { return startedAt_; }
    Router& router() { return router_; }

private:
    EngineOptions options_;
    Clock clock_;
    Store store_;
    std::string epoch_;
    Timestamp startedAt_;
    Router router_;
};

/// Reads the options from the environment: state folder, simulation speed, key store.
EngineOptions optionsFromEnvironment();

} // namespace pindrel::engine
