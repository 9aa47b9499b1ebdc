/*
 * Turns a finished comparison into a running reconciliation. After the refusals it picks the
 * tables to write, either those named or those with something left to write, and plans each from
 * its shape, counts and exclusions. It then marks the comparison as reconciled by the new run,
 * which bars a second one from the same result. The plan holds its own copies, so later changes to
 * the comparison's exclusions do not reach it.
 */
#include "engine/runs/StartRuns.h"

#include "engine/Engine.h"
#include "engine/routing/Reply.h"
#include "engine/runs/RowExclusions.h"
#include "engine/state/Clock.h"
#include "records/runs/RunState.h"

#include <algorithm>

namespace pindrel::engine {
namespace {

const ComparedTableShape* shapeOf(const ComparisonExtra& extra, const std::string& table)
{
    for (const auto& s : extra.shapes)
        if (s.sourceTable == table)
            return &s;
    return nullptr;
}

std::vector<RowExclusion> exclusionsOf(const ComparisonExtra& extra, const std::string& table)
{
    std::vector<RowExclusion> out;
    for (const auto& e : extra.exclusions)
        if (e.table == table)
            out.push_back(e);
    return out;
}

} // namespace

std::string startReconciliation(Engine& engine, EngineState& state, ComparisonEntry& comparison,
                                const ReconciliationStart& start)
{
    Comparison& c = comparison.record;
    if (c.state != runs::state::succeeded)
        conflict("comparison_not_finished", "Only a comparison that finished can be reconciled.");
    if (c.reconciledBy)
        conflict("already_reconciled", "This comparison has been reconciled already. Compare again first.");
    if (c.drift < 1)
        conflict("nothing_to_reconcile", "The comparison found no differences.");
    if (start.rangeRows && *start.rangeRows < 1)
        badRequest("The range size must be at least one row.");
    // One running reconciliation per plan under this engine, even when the two would start from
    // different comparisons.
    for (const auto& e : state.reconciliations)
        if (e.record.planID == c.planID && runs::isRunning(e.record.state) && e.owner == engine.epoch())
            conflict("repair_running", "A reconciliation of this plan is already running.");

    // The pointers in chosen refer to this local copy, so it must stay unchanged until the run's
    // tables are built.
    const std::vector<ComparisonTable> tables = c.tables.value_or(std::vector<ComparisonTable>{});
    std::vector<const ComparisonTable*> chosen;
    if (start.tables.empty()) {
        // Every pair with something left to write once the rows the user left out are set aside.
        for (const auto& t : tables) {
            const auto left = [&](DifferenceKind kind) { return includedCount(comparison.extra.exclusions, t, kind); };
            // With 5 missing rows of which 2 are left out, 1 differing and 4 extra, this is 4
            // without deletes and 8 with them. A table with only extra rows is therefore passed
            // over unless deletes are allowed.
            const std::int64_t writes = left(DifferenceKind::insert) + left(DifferenceKind::update)
                + (start.allowDeletes ? left(DifferenceKind::delete_) : 0);
            if (t.state == runs::tableState::succeeded && writes > 0)
                chosen.push_back(&t);
        }
    } else {
        // Tables asked for by name are not tested for remaining writes, so one with nothing to
        // write can still join the run.
        for (const auto& name : start.tables) {
            const auto at = std::find_if(tables.begin(), tables.end(),
                                         [&](const ComparisonTable& t) { return t.sourceTable == name; });
            if (at == tables.end())
                badRequest("The comparison has no table " + name + ".");
            if (at->state != runs::state::succeeded)
                badRequest("The table " + name + " was not compared, so it cannot be reconciled.");
            // A name given twice is planned once; both finds land on the same element, so
            // comparing pointers is enough.
            if (std::find(chosen.begin(), chosen.end(), &*at) == chosen.end())
                chosen.push_back(&*at);
        }
    }

    ReconciliationEntry entry;
    entry.project = comparison.project;
    entry.owner = engine.epoch();
    // Without a size of its own, the run uses the comparison's range size.
    entry.extra.rangeRows = start.rangeRows.value_or(comparison.extra.rangeRows);
    entry.extra.postgres = comparison.extra.postgres;
    entry.extra.beforeSQL = c.beforeSQL;
    entry.extra.afterSQL = c.afterSQL;

    Reconciliation& run = entry.record;
    run.runID = newId("rep");
    run.planID = c.planID;
    run.planName = c.planName;
    run.name = c.planName + " reconciliation";
    run.state = runs::state::running;
    run.sourceDatabase = c.sourceDatabase;
    run.targetDatabase = c.targetDatabase;
    run.comparedRunID = c.runID;
    run.allowedDeletes = start.allowDeletes;
    run.scriptPath = start.scriptPath;
    run.startedAt = engine.clock().now();
    run.heartbeatAt = run.startedAt;
    std::vector<ReconciliationTable> runTables;
    for (const ComparisonTable* t : chosen) {
        const ComparedTableShape* shape = shapeOf(comparison.extra, t->sourceTable);
        // A table without a recorded shape is dropped here, and tablesTotal, counted afterwards,
        // leaves it out too.
        if (!shape)
            continue;
        PlannedTable planned;
        planned.shape = *shape;
        // These three are the counts as found. The exclusions travel beside them, and the inserts,
        // updates and deletes below are what remains to be written.
        planned.missing = t->missing;
        planned.differing = t->differing;
        planned.extra = t->extra;
        planned.exclusions = exclusionsOf(comparison.extra, t->sourceTable);
        const auto left = [&](DifferenceKind kind) { return includedCount(planned.exclusions, *t, kind); };
        planned.inserts = left(DifferenceKind::insert);
        planned.updates = left(DifferenceKind::update);
        // Zero when deletes are not allowed, though extra above still shows how many rows only the
        // target holds.
        planned.deletes = start.allowDeletes ? left(DifferenceKind::delete_) : 0;
        entry.extra.planned.push_back(std::move(planned));

        ReconciliationTable r;
        r.sourceTable = t->sourceTable;
        r.targetTable = t->targetTable;
        r.state = runs::tableState::pending;
        r.sourceRows = t->sourceRows;
        r.targetRows = t->targetRows;
        runTables.push_back(r);
    }
    run.tablesTotal = static_cast<std::int64_t>(runTables.size());
    run.tables = std::move(runTables);

    // Read from run before the entry is moved into the list. The start time is reused, so both
    // records show the same moment.
    c.reconciledBy = run.runID;
    c.reconciledAt = run.startedAt;
    state.reconciliations.push_back(std::move(entry));
    // After the move, the id has to come from the stored entry.
    return state.reconciliations.back().record.runID;
}

} // namespace pindrel::engine
