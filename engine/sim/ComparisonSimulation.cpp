/*
 * Moves running comparisons forward by a row budget derived from the simulated time and settles
 * those whose tables are all accounted for. Each step spends the budget on the tables in order; a
 * table read to its estimate gets its differences from a hash of the plan and table, or from what
 * earlier runs left. Table figures are then added to the run's totals, from which settling derives
 * the verdict. A comparison set to apply its differences may start a reconciliation at that point.
 */
#include "engine/Engine.h"
#include "engine/catalogue/Catalogue.h"
#include "engine/routing/Reply.h"
#include "engine/runs/TableRemainder.h"
#include "engine/runs/StartRuns.h"
#include "engine/sim/Simulations.h"
#include "engine/state/Clock.h"
#include "records/comparisons/ComparisonRows.h"
#include "records/runs/RunState.h"

#include <algorithm>
#include <utility>

namespace pindrel::engine {
namespace {

// Simulated reading speed, both sides together.
constexpr double kCompareRowsPerSecond = 2000;
// Tables with at least this many rows differ by more rows than are kept for listing.
constexpr std::int64_t kLargeTable = 10000;

// What the table pair holds of itself, the same for every comparison of the plan until a run levels it.
TableRemainder untouched(const Comparison& run, const ComparisonTable& table, const ComparedTableShape& shape,
                         bool first)
{
    const std::int64_t estimate = shape.rowEstimate;
    const std::uint64_t h = stableHash(run.planID + "/" + table.sourceTable);
    const bool large = estimate >= kLargeTable;
    // The first table compared and large tables always differ, so a plan has something to show; of
    // the rest, about one in four is in sync.
    const bool inSync = !first && !large && (h >> 24) % 4 == 0;
    if (inSync)
        return {};
    // The first figure falls between 2 and 24, or 602 and 624 for a large table; the second
    // between 3 and 19; the third between 0 and 6. A table that reaches this line therefore has at
    // least five differences.
    return {static_cast<std::int64_t>(h % 23) + 2 + (large ? 600 : 0),
            static_cast<std::int64_t>((h >> 8) % 17) + 3, static_cast<std::int64_t>((h >> 16) % 7), {}};
}

// What the table pair is found to hold: what earlier runs left, else what it holds of itself.
void findDifferences(const EngineState& state, const Comparison& run, ComparisonTable& table,
                     ComparedTableShape& shape, bool first)
{
    TableRemainder found =
        remainderOf(state, run.planID, table.sourceTable, run.runID, untouched(run, table, shape, first));
    // Rows made only of key columns can be missing or extra, never different.
    if (shape.columns.size() <= shape.keyColumns.size()) {
        found.differing = 0;
        // Carried updates go together with their count, so that the rows listed and the number
        // reported agree.
        std::erase_if(found.carried,
                      [](const CarriedRows& c) { return c.kind == DifferenceKind::update; });
    }
    table.missing = found.missing;
    table.differing = found.differing;
    table.extra = found.extra;
    shape.carried = std::move(found.carried);
    table.differences = table.missing + table.differing + table.extra;
    table.inSync = table.differences == 0;
    table.sourceRows = shape.rowEstimate;
    // With an estimate of 100, 5 missing and 2 extra, the target holds 97. The floor of 0 matters
    // for tiny tables, where the hash can give more missing rows than the estimate has.
    table.targetRows = std::max<std::int64_t>(0, shape.rowEstimate - table.missing + table.extra);
}

// Closes a comparison and, when it is set to apply its differences, tries to start the
// reconciliation. The comparison stays succeeded whether or not anything is written: a limit
// exceeded or an ApiFailure only changes its detail text.
void settle(Engine& engine, EngineState& state, ComparisonEntry& entry)
{
    Comparison& run = entry.record;
    run.state = runs::state::succeeded;
    run.completedAt = engine.clock().now();
    run.inSync = run.drift == 0 && run.tablesFailed == 0;
    run.reason = run.inSync ? "The target holds what the source holds." : "The comparison found differences.";
    if (!entry.extra.autoApply || run.drift == 0)
        return;
    std::int64_t planned = 0;
    // Extra rows are left out of the planned count because this path never deletes, and tables
    // that did not succeed have no figures to act on.
    for (const auto& t : *run.tables)
        if (t.state == runs::tableState::succeeded)
            planned += t.missing + t.differing;
    if (planned == 0) {
        run.detail = "Only rows the target alone holds differ, and scheduled reconciliations never delete.";
        return;
    }
    if (planned > entry.extra.maxPlannedRows) {
        run.detail = "Nothing was written: " + std::to_string(planned) + " rows would change, more than the limit of "
            + std::to_string(entry.extra.maxPlannedRows) + ".";
        return;
    }
    try {
        const std::string id = startReconciliation(engine, state, entry, ReconciliationStart{});
        run.detail = "Its differences are being written to the target (" + id + ").";
    } catch (const ApiFailure& failure) {
        run.detail = std::string("Nothing was written: ") + failure.what();
    }
}

} // namespace

bool advanceComparisons(Engine& engine, EngineState& state, double seconds)
{
    bool changed = false;
    // Settling may start a reconciliation, which only adds to the reconciliations: the list stays put.
    for (const auto& candidate : std::as_const(state.comparisons)) {
        if (!runs::isRunning(candidate.record.state) || candidate.owner != engine.epoch() || !candidate.record.tables)
            continue;
        // Only the runs that move are marked for the save.
        auto& entry = state.comparisons.touch(candidate);
        Comparison& run = entry.record;
        changed = true;
        const Timestamp at = engine.clock().now();
        run.heartbeatAt = at;
        const auto ms = static_cast<std::int64_t>(seconds * 1000);
        run.activeMs += ms;
        // A step of 0.1 simulated seconds gives 200 rows, shared by the run's tables in order.
        // What one table leaves over goes to the next.
        auto budget = static_cast<std::int64_t>(kCompareRowsPerSecond * seconds);
        bool first = true;
        for (std::size_t i = 0; i < run.tables->size() && budget > 0; ++i) {
            ComparisonTable& table = (*run.tables)[i];
            // Tables finished in earlier steps also clear the flag, so the same table counts as
            // the first one in whichever step it completes.
            const bool firstCompared = first;
            if (table.state != runs::tableState::skipped)
                first = false;
            if (table.state != runs::tableState::pending && table.state != runs::tableState::comparing)
                continue;
            // Shapes are matched to tables by index, so a table without a shape cannot be
            // compared.
            if (i >= entry.extra.shapes.size())
                break;
            ComparedTableShape& shape = entry.extra.shapes[i];
            const std::int64_t estimate = shape.rowEstimate;
            if (table.state == runs::tableState::pending) {
                table.state = runs::tableState::comparing;
                table.startedAt = at;
            }
            // While a table is being compared, its source row count doubles as the read position,
            // from which the next step resumes. An empty table takes a step of 0 and completes in
            // the same pass.
            const std::int64_t step = std::min(budget, estimate - table.sourceRows);
            table.sourceRows += step;
            table.targetRows += step;
            run.sourceRows += step;
            run.targetRows += step;
            table.activeMs += ms;
            budget -= step;
            if (table.sourceRows < estimate)
                break;
            // The run's target total rose by the rows read, which was provisional. For an estimate
            // of 100 and a found target of 97, the 100 is taken out and 97 put back.
            run.targetRows -= table.targetRows;
            findDifferences(state, run, table, shape, firstCompared);
            run.targetRows += table.targetRows;
            table.state = runs::tableState::succeeded;
            table.completedAt = at;
            run.tablesCompared += 1;
            run.missing += table.missing;
            run.differing += table.differing;
            run.extra += table.extra;
            run.drift += table.differences;
        }
        if (run.tablesCompared + run.tablesFailed + run.tablesSkipped >= run.tablesTotal)
            settle(engine, state, entry);
    }
    return changed;
}

} // namespace pindrel::engine
