/*
 * Starts a comparison of a saved plan by recording it as running, with one table row and one
 * column shape for each selected, paired table. Refusals come first, before the state is changed.
 * Tables that cannot be compared usefully stay in the list as skipped, with the reason, so the
 * user sees them. The new entry is added last and its id returned.
 */
#include "engine/runs/StartRuns.h"

#include "engine/Engine.h"
#include "engine/catalogue/Catalogue.h"
#include "engine/routing/Reply.h"
#include "engine/state/Clock.h"
#include "records/runs/RunState.h"

#include <algorithm>

namespace pindrel::engine {
namespace {

const DaemonConnection* connectionOf(const EngineState& state, const std::string& id)
{
    const auto* entry = state.connection(id);
    return entry ? &entry->record : nullptr;
}

// Records the included columns of a pair. Nullability comes from the discovered source table; when
// that is absent, no column is listed as nullable.
ComparedTableShape shapeOf(const TablePair& pair, const std::optional<DiscoveredTable>& source)
{
    ComparedTableShape shape;
    shape.sourceTable = pair.sourceTable;
    shape.targetTable = pair.targetTable;
    shape.rowEstimate = pair.rowEstimate;
    for (const auto& c : pair.columns) {
        if (!c.included)
            continue;
        if (c.key)
            shape.keyColumns.push_back(c.sourceColumn);
        // These three lists are filled together, so one index means the same column in each of
        // them.
        shape.columns.push_back(c.sourceColumn);
        shape.targetColumns.push_back(c.targetColumn);
        shape.types.push_back(c.sourceType);
        if (source)
            for (const auto& d : source->columns)
                if (d.name == c.sourceColumn && d.nullable)
                    shape.nullableColumns.push_back(c.sourceColumn);
    }
    return shape;
}

// Why the pair is not compared, if it is not.
std::optional<std::string> skipReason(const TablePair& pair)
{
    // Only included columns count: a table whose sole key column is left out has no key here and
    // is skipped.
    bool hasKey = false;
    for (const auto& c : pair.columns) {
        if (!c.included)
            continue;
        hasKey = hasKey || c.key;
        // The first cast or computed column settles it, so this reason wins over a missing key.
        if (!c.cast.empty() || !c.expression.empty())
            return "The plan casts or computes columns of this table, so the target is meant to differ.";
    }
    if (!hasKey)
        return "The table has no key columns, so its rows cannot be matched.";
    return std::nullopt;
}

} // namespace

std::string startComparison(Engine& engine, EngineState& state, const std::string& project, const SavedPlan& plan,
                            const ComparisonStart& start)
{
    if (start.rangeRows && *start.rangeRows < 1)
        badRequest("The range size must be at least one row.");
    // Only a run owned by this engine blocks a new one; a running record with another owner does
    // not.
    for (const auto& e : state.comparisons)
        if (e.record.planID == plan.id && runs::isRunning(e.record.state) && e.owner == engine.epoch())
            conflict("comparison_running", "A comparison of this plan is already running.");

    const DaemonConnection* source = connectionOf(state, plan.sourceConnectionID);
    const DaemonConnection* target = connectionOf(state, plan.targetConnectionID);

    ComparisonEntry entry;
    entry.project = project;
    entry.owner = engine.epoch();
    // The flag follows the target's engine, not the source's, and is false when the target
    // connection is not found.
    entry.extra.postgres = target && Catalogue(*target).isPostgres();
    entry.extra.rangeRows = start.rangeRows.value_or(kDefaultRangeRows);
    entry.extra.scheduleID = start.scheduleID;
    entry.extra.autoApply = start.autoApply;
    entry.extra.maxPlannedRows = start.maxPlannedRows;

    Comparison& run = entry.record;
    run.runID = newId("cmp");
    run.planID = plan.id;
    run.planName = plan.name;
    run.name = plan.name + " comparison";
    run.state = runs::state::running;
    run.sourceDatabase = plan.sourceDatabase;
    run.targetDatabase = plan.targetDatabase;
    run.startedAt = engine.clock().now();
    run.heartbeatAt = run.startedAt;
    run.beforeSQL = plan.beforeSQL;
    run.afterSQL = plan.afterSQL;
    run.excluded = 0;
    std::vector<ComparisonTable> tables;
    if (plan.mapping)
        for (const auto& pair : plan.mapping->pairs) {
            // Unselected or unpaired tables get no row at all, unlike skipped ones, which still
            // count in tablesTotal.
            if (!pair.selected || !pair.isPaired())
                continue;
            ComparisonTable t;
            t.sourceTable = pair.sourceTable;
            t.targetTable = pair.targetTable;
            t.state = runs::tableState::pending;
            if (const auto reason = skipReason(pair)) {
                t.state = runs::tableState::skipped;
                t.error = reason;
                run.tablesSkipped += 1;
            }
            tables.push_back(t);
            // Stays empty when the source connection is gone, and the shape is then built from the
            // plan alone.
            std::optional<DiscoveredTable> discovered;
            if (source)
                discovered = Catalogue(*source).table(plan.sourceDatabase, pair.sourceTable);
            // Skipped tables get a shape too, so shapes and tables keep the same order and length.
            entry.extra.shapes.push_back(shapeOf(pair, discovered));
        }
    run.tablesTotal = static_cast<std::int64_t>(tables.size());
    run.tables = std::move(tables);
    state.comparisons.push_back(std::move(entry));
    // The entry has been moved from, so the id is read from the stored copy and not through run.
    return state.comparisons.back().record.runID;
}

} // namespace pindrel::engine
