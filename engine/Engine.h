#pragma once
// The running engine: its options, state, identity for this process, and route table.

#include "engine/routing/Router.h"
#include "engine/state/Store.h"

#include "records/json/Timestamp.h"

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
    explicit Engine(EngineOptions options);

    const EngineOptions& options() const { return options_; }
    Store& store() { return store_; }
    /// Differs for every process: a run whose owner is this epoch is live here.
    const std::string& epoch() const { return epoch_; }
    Timestamp startedAt() const { return startedAt_; }
    Router& router() { return router_; }

private:
    EngineOptions options_;
    Store store_;
    std::string epoch_;
    Timestamp startedAt_;
    Router router_;
};

/// Reads the options from the environment: state folder, simulation speed, key store.
EngineOptions optionsFromEnvironment();

} // namespace pindrel::engine
