/*
 * Turns elapsed clock time into simulated seconds and passes them to every kind of run within one
 * store write. With a real clock a background thread repeats this until destruction; otherwise the
 * caller drives it. One mutex keeps steps from overlapping, while another guards only the stop
 * flag, so stopping can be requested during a step.
 */
#include "engine/sim/Simulator.h"

#include "engine/Engine.h"
#include "engine/sim/Simulations.h"

#include <algorithm>
#include <chrono>

namespace pindrel::engine {
namespace {
constexpr auto kStep = std::chrono::milliseconds(100);
// A real clock that jumps (a suspend, a clock set by hand) moves the runs no further than this.
constexpr auto kLongestRealStep = std::chrono::seconds(1);
} // namespace

Simulator::Simulator(Engine& engine) : engine_(engine), lastStep_(engine.clock().now())
{
    if (!engine_.clock().stepped())
        thread_ = std::thread([this] { loop(); });
}

Simulator::~Simulator()
{
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    if (thread_.joinable())
        thread_.join();
}

void Simulator::step()
{
    std::lock_guard stepping(stepMutex_);
    const Timestamp at = engine_.clock().now();
    // A clock set back counts as no time passed, and the next step measures from the new reading.
    auto elapsed = std::max(at - lastStep_, Timestamp::duration::zero());
    if (!engine_.clock().stepped())
        elapsed = std::min<Timestamp::duration>(elapsed, kLongestRealStep);
    lastStep_ = at;
    const double seconds = std::chrono::duration<double>(elapsed).count() * engine_.options().simSpeed;
    engine_.store().quietWrite([&](EngineState& state) {
        bool changed = advanceSnapshots(engine_, state, seconds);
        // The call stands before the "or", since the other order would skip it once something had
        // changed.
        changed = advanceComparisons(engine_, state, seconds) || changed;
        changed = advanceReconciliations(engine_, state, seconds) || changed;
        changed = advanceStreams(engine_, state, seconds) || changed;
        changed = fireDueSchedules(engine_, state) || changed;
        return changed;
    });
}

void Simulator::loop()
{
    constexpr int kStepsPerSave = 10;
    int steps = 0;
    std::unique_lock lock(mutex_);
    while (!wake_.wait_for(lock, kStep, [this] { return stopping_; })) {
        lock.unlock();
        step();
        if (++steps % kStepsPerSave == 0)
            engine_.store().flush();
        lock.lock();
    }
}

} // namespace pindrel::engine
