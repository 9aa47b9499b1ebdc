/*
 * Deals with runs recorded as running whose owner is not this engine's epoch. A read counts them
 * first, so a start that finds none writes nothing. Otherwise one write ends snapshots,
 * comparisons and reconciliations as cut short, while running streams change owner and carry on.
 */
#include "engine/runs/LeftRunning.h"

#include "engine/Engine.h"
#include "engine/state/RunQueries.h"

namespace pindrel::engine {
namespace {

template <class List>
void settleLeft(List& runs, const std::string& epoch, Timestamp now)
{
    // The walk is const, and touch is called only for an entry about to change.
    for (const auto& e : std::as_const(runs))
        if (runs::isRunning(e.record.state) && e.owner != epoch)
            settleCutShort(runs.touch(e).record, now);
}

} // namespace

std::optional<std::string> takeOverLeftRuns(Engine& engine)
{
    const std::string& epoch = engine.epoch();
    const Timestamp now = engine.clock().now();
    if (engine.store().read([&](const EngineState& state) { return countRuns(state, epoch).stranded; }) == 0)
        return std::nullopt;
    try {
        engine.store().write([&](EngineState& state) {
            settleLeft(state.snapshots, epoch, now);
            settleLeft(state.comparisons, epoch, now);
            settleLeft(state.reconciliations, epoch, now);
            for (const auto& left : std::as_const(state.streams)) {
                if (!streamRunning(left.record) || left.owner == epoch)
                    continue;
                StreamEntry& e = state.streams.touch(left);
                CDCStream& s = e.record;
                // The new owner makes the stream this engine's, so a second call would pass it
                // over.
                e.owner = epoch;
                // The work in hand when the engine stopped is over; the next cycle reads on from the position.
                s.consecutiveFailures = 0;
                clearWork(s);
                s.heartbeatAt = now;
                e.extra.cycleSeconds = 0;
                e.extra.addEvent(now, "info", "resumed",
                                 "Resumed from " + s.position() + " when the engine started again.");
            }
        });
    } catch (const StateNotSaved& e) {
        // Only a failed save becomes the returned sentence; other exceptions reach the caller.
        return std::string("the runs the engine left could not be taken over: ") + e.what();
    }
    return std::nullopt;
}

} // namespace pindrel::engine
