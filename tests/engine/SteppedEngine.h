#pragma once
// The engine in the test's own process, on a clock that moves only when the test advances it: runs and
// due times move by steps instead of by waiting. Its own socket, state folder and home in a temporary
// folder, as `EngineProcess` has; a test that needs the engine's process uses that.

#include "engine/Engine.h"
#include "engine/server/Server.h"
#include "engine/sim/Simulator.h"

#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <string>
#include <thread>

namespace pindrel::test {

class SteppedEngine {
public:
    SteppedEngine();
    ~SteppedEngine();
    SteppedEngine(const SteppedEngine&) = delete;
    SteppedEngine& operator=(const SteppedEngine&) = delete;

    /// Loads the state and serves the socket; false when it could not, or when another is started.
    bool start();
    /// Stops serving and saves the state; `start` loads it again, as a restarted engine would.
    void stop();
    std::string socketPath() const { return root_.path().toStdString() + "/run/pindreld.sock"; }
    std::string stateDir() const { return root_.path().toStdString() + "/state"; }
    std::string home() const { return root_.path().toStdString() + "/home"; }
    /// How much faster than the clock the simulations run (50 unless set before `start`).
    void setSimSpeed(double speed) { simSpeed_ = speed; }

    engine::Engine& engine() { return *engine_; }
    /// Moves the clock forward, then steps the simulations and saves what changed.
    void advance(std::chrono::milliseconds by);

    /// The started engine of this test program, if any: `eventually` steps it instead of waiting.
    static SteppedEngine* current();

private:
    QTemporaryDir root_;
    double simSpeed_ = 50;
    std::unique_ptr<engine::Engine> engine_;
    std::unique_ptr<engine::Simulator> simulator_;
    std::unique_ptr<engine::Server> server_;
    std::thread serving_;
};

} // namespace pindrel::test
