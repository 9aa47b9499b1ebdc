/*
 * Moves running snapshots forward by spreading a row budget over the tables being copied, in their
 * order. Rows copied are added to both table and run, and a table that reaches its estimate counts
 * as done. The run succeeds once done, failed and skipped tables together reach its total.
 */
#include "engine/Engine.h"
#include "engine/sim/Simulations.h"
#include "engine/state/Clock.h"
#include "records/runs/RunState.h"

#include <algorithm>
#include <utility>

namespace pindrel::engine {
namespace {
// Simulated copy speed.
constexpr double kCopyRowsPerSecond = 4000;
constexpr std::int64_t kChunkRows = 2000;
} // namespace

bool advanceSnapshots(Engine& engine, EngineState& state, double seconds)
{
    bool changed = false;
    for (const auto& candidate : std::as_const(state.snapshots)) {
        if (!runs::isRunning(candidate.record.state) || candidate.owner != engine.epoch() || !candidate.record.tables)
            continue;
        // Only the runs that move are marked for the save.
        auto& entry = state.snapshots.touch(candidate);
        SnapshotRun& run = entry.record;
        changed = true;
        run.heartbeatAt = engine.clock().now();
        // A step of 0.1 simulated seconds allows 400 rows; a table needing 150 leaves 250 for the
        // next one.
        auto budget = static_cast<std::int64_t>(kCopyRowsPerSecond * seconds);
        const auto ms = static_cast<std::int64_t>(seconds * 1000);
        run.activeMs += ms;
        run.readMs += ms / 2;
        run.writeMs += ms / 2;
        for (auto& table : *run.tables) {
            if (budget <= 0)
                break;
            if (table.state != runs::tableState::copying)
                continue;
            const std::int64_t step = std::min(budget, table.rowsEstimated - table.rowsCopied);
            table.rowsCopied += step;
            run.rowsCopied += step;
            budget -= step;
            table.activeMs += ms;
            // Rounds up, so a part-filled chunk counts: 2000 rows make 1 chunk and 2001 make 2.
            table.chunks = (table.rowsCopied + kChunkRows - 1) / kChunkRows;
            if (table.rowsCopied >= table.rowsEstimated) {
                table.state = runs::tableState::succeeded;
                run.tablesDone += 1;
            }
        }
        // Summed afresh because each table's chunk count is replaced, not increased, at every
        // step.
        run.chunks = 0;
        for (const auto& t : *run.tables)
            run.chunks += t.chunks;
        if (run.tablesDone + run.tablesFailed + run.tablesSkipped >= run.tablesTotal) {
            run.state = runs::state::succeeded;
            run.completedAt = engine.clock().now();
            run.reason = "All tables were copied.";
        }
    }
    return changed;
}

} // namespace pindrel::engine
