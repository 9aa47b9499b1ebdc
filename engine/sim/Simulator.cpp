#include "engine/sim/Simulator.h"

#include "engine/Engine.h"
#include "engine/sim/Simulations.h"

#include <chrono>

namespace pindrel::engine {
namespace {
constexpr auto kStep = std::chrono::milliseconds(100);
constexpr int kStepsPerSave = 10;
} // namespace

Simulator::Simulator(Engine& engine) : engine_(engine), thread_([this] { loop(); }) {}

Simulator::~Simulator()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    thread_.join();
}

void Simulator::loop()
{
    const double seconds = std::chrono::duration<double>(kStep).count() * engine_.options().simSpeed;
    int step = 0;
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, kStep, [this] { return stopping_; })) {
        lock.unlock();
        engine_.store().quietWrite([&](EngineState& state) {
            advanceSnapshots(engine_, state, seconds);
            advanceComparisons(engine_, state, seconds);
            advanceReconciliations(engine_, state, seconds);
            advanceStreams(engine_, state, seconds);
            fireDueSchedules(engine_, state);
        });
        if (++step % kStepsPerSave == 0)
            engine_.store().flush();
        lock.lock();
    }
}

} // namespace pindrel::engine
