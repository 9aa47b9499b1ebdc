/*
 * Moves running reconciliations forward by a budget of row changes and finishes those whose tables
 * are all accounted for. Each table works towards its planned inserts, updates and deletes, found
 * at the same index in the entry's extra data, and the run's totals grow by the same steps. A run
 * with a script path writes its statements to that file only at the end, and that write decides
 * whether it succeeds or fails.
 */
#include "engine/Engine.h"
#include "engine/exports/OutputPaths.h"
#include "engine/exports/ReconciliationScript.h"
#include "engine/sim/Simulations.h"
#include "engine/state/Clock.h"
#include "records/runs/RunState.h"

#include <algorithm>
#include <utility>

namespace pindrel::engine {
namespace {

// Simulated writing speed.
constexpr double kChangesPerSecond = 50;

// Gives the run its final state. A script that cannot be written makes the run failed and leaves
// the settled flag untouched, even though its tables have already reached their planned counts.
void finish(ReconciliationEntry& entry, Timestamp at)
{
    Reconciliation& run = entry.record;
    run.completedAt = at;
    if (run.scriptPath) {
        if (const auto problem = writePrivateFile(*run.scriptPath, reconciliationScript(run, entry.extra))) {
            run.state = runs::state::failed;
            run.reason = "The script could not be written.";
            run.detail = *problem;
            run.remedy = "Choose another file inside your home folder and reconcile again from a new comparison.";
            return;
        }
        run.state = runs::state::succeeded;
        run.settled = true;
        run.reason = "The statements were written to the script; neither database was changed.";
        return;
    }
    run.state = runs::state::succeeded;
    run.settled = true;
    run.reason = "The target now holds what the source holds.";
}

} // namespace

bool advanceReconciliations(Engine& engine, EngineState& state, double seconds)
{
    bool changed = false;
    for (const auto& candidate : std::as_const(state.reconciliations)) {
        if (!runs::isRunning(candidate.record.state) || candidate.owner != engine.epoch() || !candidate.record.tables)
            continue;
        // Only the runs that move are marked for the save.
        auto& entry = state.reconciliations.touch(candidate);
        Reconciliation& run = entry.record;
        changed = true;
        const Timestamp at = engine.clock().now();
        run.heartbeatAt = at;
        const auto ms = static_cast<std::int64_t>(seconds * 1000);
        run.activeMs += ms;
        auto budget = static_cast<std::int64_t>(kChangesPerSecond * seconds);
        for (std::size_t i = 0; i < run.tables->size() && i < entry.extra.planned.size(); ++i) {
            ReconciliationTable& table = (*run.tables)[i];
            const PlannedTable& planned = entry.extra.planned[i];
            if (table.state != runs::tableState::pending && table.state != runs::tableState::reconciling)
                continue;
            if (table.state == runs::tableState::pending) {
                table.state = runs::tableState::reconciling;
                table.startedAt = at;
                table.attempts = 1;
            }
            table.activeMs += ms;
            // Inserts first, then updates, then deletes.
            auto take = [&](std::int64_t& done, std::int64_t goal, std::int64_t& total) {
                const std::int64_t step = std::min(budget, goal - done);
                done += step;
                total += step;
                budget -= step;
            };
            take(table.inserted, planned.inserts, run.inserted);
            take(table.updated, planned.updates, run.updated);
            take(table.deleted, planned.deletes, run.deleted);
            table.changes = table.inserted + table.updated + table.deleted;
            run.changes = run.inserted + run.updated + run.deleted;
            // Falling short of the plan means the budget is used up, so later tables wait. A table
            // with nothing planned passes this check at once, even on a budget of 0.
            if (table.changes < planned.inserts + planned.updates + planned.deletes)
                break;
            table.state = runs::tableState::succeeded;
            table.completedAt = at;
            run.tablesReconciled += 1;
        }
        if (run.tablesReconciled + run.tablesFailed + run.tablesSkipped >= run.tablesTotal)
            finish(entry, at);
    }
    return changed;
}

} // namespace pindrel::engine
