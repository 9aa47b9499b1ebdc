/*
 * Runs the engine inside the test's own process. `start` builds the engine, server and simulator
 * and serves the socket on a second thread, while `advance` moves the clock and steps the
 * simulator on the caller's thread. `stop` joins that thread before it frees the three objects.
 * The file-level pointer `started` admits one started instance at a time and is what `current`
 * answers.
 */
#include "tests/engine/SteppedEngine.h"

#include "engine/routes/Routes.h"

#include <QDir>

#include <cstdlib>

namespace pindrel::test {
namespace {
SteppedEngine* started = nullptr;
} // namespace

SteppedEngine::SteppedEngine()
{
    QDir().mkpath(QString::fromStdString(home()));
}

SteppedEngine::~SteppedEngine() { stop(); }

void SteppedEngine::stop()
{
    // A `start` that failed early leaves no thread to join, hence the check. The join must come
    // before `server_` is freed, since the thread is still inside its `run`.
    if (serving_.joinable()) {
        server_->stop();
        serving_.join();
    }
    server_.reset();
    simulator_.reset();
    if (engine_)
        engine_->store().flush();
    engine_.reset();
    if (started == this)
        started = nullptr;
}

bool SteppedEngine::start()
{
    if (started)
        return false;
    ::setenv("HOME", home().c_str(), 1); // exports and the agent's files land in the test's home
    engine::EngineOptions options;
    options.socketPath = socketPath();
    options.stateDir = stateDir();
    options.executablePath = PINDREL_ENGINE_BINARY;
    options.arguments = {PINDREL_ENGINE_BINARY, "--socket", socketPath()};
    options.simSpeed = simSpeed_;
    options.keyStore = "keyring";
    // The stepped clock starts at the real time: records and due times read as they would.
    engine_ = std::make_unique<engine::Engine>(options, engine::Clock().now());
    if (engine_->load())
        return false;
    engine::addAllRoutes(*engine_);
    server_ = std::make_unique<engine::Server>(engine_->router(), socketPath());
    if (server_->open())
        return false;
    simulator_ = std::make_unique<engine::Simulator>(*engine_);
    serving_ = std::thread([this] { server_->run(); });
    started = this;
    return true;
}

void SteppedEngine::advance(std::chrono::milliseconds by)
{
    engine_->clock().advance(by);
    simulator_->step();
    engine_->store().flush();
}

SteppedEngine* SteppedEngine::current() { return started; }

} // namespace pindrel::test
