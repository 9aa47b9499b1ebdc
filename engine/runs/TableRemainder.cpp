/*
 * Works out what a table pair is still known to differ by, from the runs the engine state keeps.
 * The newest succeeded comparison, reconciliation or replacing snapshot of the pair sets the
 * baseline, and one shared time, since, decides which that is. Without such a run the caller's
 * untouched value is the baseline. Appending snapshots and deletes skipped by change capture
 * correct that baseline, so they are applied only once it is final.
 */
#include "engine/runs/TableRemainder.h"

#include "engine/runs/DifferingRows.h"
#include "engine/runs/RowExclusions.h"
#include "records/runs/RunState.h"

#include <algorithm>
#include <optional>

namespace pindrel::engine {
namespace {

// Returns a reference so that leftAfter can write the reduced count back through it. Deletes leave
// the switch and reach the final return.
std::int64_t& countOf(TableRemainder& r, DifferenceKind kind)
{
    switch (kind) {
    case DifferenceKind::insert: return r.missing;
    case DifferenceKind::update: return r.differing;
    case DifferenceKind::delete_: break;
    }
    return r.extra;
}

void carry(TableRemainder& r, CarriedRows rows)
{
    // A kind with no rows to name adds no entry to the carried list.
    if (!rows.ranges.empty())
        r.carried.push_back(std::move(rows));
}

// Every listed row of what the comparison found stays as it was.
TableRemainder found(const std::string& runID, const ComparedTableShape& shape, const ComparisonTable& table)
{
    TableRemainder r{table.missing, table.differing, table.extra, {}};
    for (const DifferenceKind kind : allDifferenceKinds) {
        CarriedRows rows{kind, {}};
        for (std::int64_t i = 0; i < keptRows(countOf(r, kind)); ++i)
            rows.add(rowOrigin(runID, shape, kind, i));
        carry(r, std::move(rows));
    }
    return r;
}

// What the reconciliation did not write of what its comparison found.
TableRemainder leftAfter(const std::string& comparedRunID, const PlannedTable& planned,
                         const ReconciliationTable& table)
{
    TableRemainder r{planned.missing, planned.differing, planned.extra, {}};
    const auto written = [&](DifferenceKind kind) {
        switch (kind) {
        case DifferenceKind::insert: return table.inserted;
        case DifferenceKind::update: return table.updated;
        case DifferenceKind::delete_: break;
        }
        return table.deleted;
    };
    for (const DifferenceKind kind : allDifferenceKinds) {
        std::int64_t& count = countOf(r, kind);
        const std::int64_t wrote = written(kind);
        // Taken before count is reduced, because the rows are numbered as the comparison found
        // them: with 10 planned and 7 written, the rows to look through are keptRows(10), not
        // keptRows(3).
        const std::int64_t listed = keptRows(count);
        // Writing more rows than planned leaves 0, not a negative count.
        count = std::max<std::int64_t>(0, count - wrote);
        CarriedRows rows{kind, {}};
        for (std::int64_t i = 0; i < listed && rows.size() < count; ++i) {
            // When nothing of this kind was written, as when deletes were not allowed, the listed
            // rows are carried without looking them up. Otherwise only rows the user excluded are
            // carried; another row that was not written is counted but not named.
            if (wrote > 0) {
                const DifferingRow row = differingRow(comparedRunID, planned.shape, kind, i);
                if (!isExcluded(planned.exclusions, planned.shape.sourceTable, kind, row.keyJSON))
                    continue;
            }
            rows.add(rowOrigin(comparedRunID, planned.shape, kind, i));
        }
        carry(r, std::move(rows));
    }
    return r;
}

} // namespace

TableRemainder remainderOf(const EngineState& state, const std::string& planID, const std::string& sourceTable,
                           const std::string& runID, TableRemainder untouched)
{
    TableRemainder r = std::move(untouched);
    std::optional<Timestamp> since;
    // Strictly later, so on equal times the run read first stays the baseline: a comparison ahead
    // of a reconciliation, and either ahead of a snapshot. A run without a time is passed over.
    const auto later = [&](const std::optional<Timestamp>& at) { return at && (!since || *at > *since); };

    for (const auto& e : state.comparisons) {
        const Comparison& run = e.record;
        if (run.planID != planID || run.runID == runID || !run.tables)
            continue;
        // Shapes belong to tables by position, so tables beyond the shorter list are passed over.
        for (std::size_t i = 0; i < run.tables->size() && i < e.extra.shapes.size(); ++i) {
            const ComparisonTable& t = (*run.tables)[i];
            if (t.sourceTable == sourceTable && t.state == runs::tableState::succeeded && later(t.completedAt)) {
                since = t.completedAt;
                r = found(run.runID, e.extra.shapes[i], t);
            }
        }
    }
    for (const auto& e : state.reconciliations) {
        const Reconciliation& run = e.record;
        // A script changes nothing by itself.
        if (run.planID != planID || run.scriptPath || !run.comparedRunID || !run.tables)
            continue;
        for (std::size_t i = 0; i < run.tables->size() && i < e.extra.planned.size(); ++i) {
            const ReconciliationTable& t = (*run.tables)[i];
            if (t.sourceTable == sourceTable && t.state == runs::tableState::succeeded && later(t.completedAt)) {
                since = t.completedAt;
                r = leftAfter(*run.comparedRunID, e.extra.planned[i], t);
            }
        }
    }
    std::vector<Timestamp> appended;
    for (const auto& e : state.snapshots) {
        const SnapshotRun& run = e.record;
        if (run.planID != planID || !run.tables)
            continue;
        // A run that has not completed can still hold a finished table; its last heartbeat then
        // serves as the time.
        const std::optional<Timestamp> at = run.completedAt ? run.completedAt : run.heartbeatAt;
        for (const auto& t : *run.tables) {
            if (t.sourceTable != sourceTable || t.state != runs::tableState::succeeded || !at)
                continue;
            // An append is only noted here, because a snapshot further on in the list may still
            // move since.
            if (e.extra.mode == "append") {
                appended.push_back(*at);
            } else if (later(at)) {
                since = at;
                r = TableRemainder{};
            }
        }
    }
    // Rows copied onto what the target held: it lacks nothing since, but keeps its own rows.
    if (std::any_of(appended.begin(), appended.end(), [&](Timestamp at) { return later(at); })) {
        r.missing = 0;
        std::erase_if(r.carried, [](const CarriedRows& c) { return c.kind == DifferenceKind::insert; });
    }
    // Change capture takes its turn after the other runs of the same step: a delete skipped at the very
    // time the table was levelled came after.
    for (const auto& e : state.streams) {
        if (e.record.planID != planID)
            continue;
        // Each skipped delete raises the count of extra rows but names no row in carried.
        for (const auto& skipped : e.extra.skippedDeletes)
            if (skipped.table == sourceTable && (!since || skipped.at >= *since))
                r.extra += 1;
    }
    return r;
}

} // namespace pindrel::engine
