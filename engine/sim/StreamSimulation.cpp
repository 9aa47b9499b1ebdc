/*
 * Simulates change capture as cycles of row events read from a source log. Each step first turns
 * finished snapshots that asked for it into streams, then adds the simulated time to every running
 * stream of this engine and runs a cycle for each full interval. A cycle draws its events from a
 * hash of the plan and cycle number, so its course is repeatable, and records them in the stream's
 * totals, the table's activity and the event list. A stream whose plan is gone stops with an
 * error.
 */
#include "engine/Engine.h"
#include "engine/catalogue/Catalogue.h"
#include "engine/sim/Simulations.h"
#include "engine/state/Clock.h"
#include "engine/state/RunQueries.h"
#include "records/runs/RunState.h"

#include <algorithm>

namespace pindrel::engine {
namespace {

// Simulated seconds between capture cycles, and the most cycles one step catches up.
constexpr double kCycleSeconds = 2.0;
constexpr int kMostCyclesPerStep = 5;
// Log bytes per row event, and per cycle for the events around them.
constexpr std::int64_t kBytesPerRow = 180;
constexpr std::int64_t kBytesPerCycle = 64;
constexpr std::int64_t kRowsPerRange = 100;
// Now and then the source connection drops for one cycle, and a schema statement passes by.
constexpr std::int64_t kFailureEvery = 97;
constexpr std::int64_t kSchemaChangeEvery = 211;

// Finds the table's activity record, or appends one with only the name set, so a table gets its
// record when events first reach it.
CDCTableActivity& activityOf(StreamExtra& extra, const std::string& table)
{
    for (auto& t : extra.tables)
        if (t.table == table)
            return t;
    CDCTableActivity created;
    created.table = table;
    extra.tables.push_back(created);
    return extra.tables.back();
}

void fail(StreamEntry& e, const std::string& error, Timestamp at)
{
    e.record.state = "error";
    e.record.lastError = error;
    clearWork(e.record);
    e.extra.addEvent(at, "error", "stopped", error);
}

void cycle(StreamEntry& e, const SavedPlan& plan, Timestamp at)
{
    CDCStream& s = e.record;
    // Hashed before the count goes up, so each cycle of a stream has its own key. Different bits
    // of this one value decide everything below that varies.
    const std::uint64_t h = stableHash(s.planID + ":" + std::to_string(s.cycles));
    s.cycles += 1;
    s.lastCycleAt = at;

    // Cycles 25, 122, 219 and so on fail. They return before the log offset or any row count
    // moves, and the following cycle reports the recovery.
    if (s.cycles % kFailureEvery == 25) {
        s.consecutiveFailures += 1;
        s.lastError = "Lost the connection to the source; trying again.";
        e.extra.addEvent(at, "error", "cycle_failed", *s.lastError);
        return;
    }
    if (s.consecutiveFailures > 0) {
        s.consecutiveFailures = 0;
        e.extra.addEvent(at, "info", "recovered", "Reading the source's log again.");
    }

    std::vector<std::string> tables;
    if (plan.mapping)
        for (const auto& pair : plan.mapping->pairs)
            if (pair.selected && pair.isPaired())
                tables.push_back(pair.sourceTable);

    // Between 0 and 2 events belong to tables the plan does not manage: they count as scanned and
    // take up log space, but are not applied.
    const std::int64_t unmanaged = static_cast<std::int64_t>(h % 3);
    s.skippedUnmanaged += unmanaged;
    std::int64_t inserts = 0, updates = 0, deletes = 0;
    // One cycle in four finds nothing new.
    if (!tables.empty() && (h >> 4) % 4 != 0) {
        // Gives up to 5 inserts and 3 updates, and a single delete in about one cycle in five. All
        // three can still be 0, which makes the cycle idle as well.
        inserts = static_cast<std::int64_t>((h >> 8) % 6);
        updates = static_cast<std::int64_t>((h >> 16) % 4);
        deletes = static_cast<std::int64_t>((h >> 24) % 5 == 0);
    }
    const std::int64_t events = inserts + updates + deletes;
    s.eventsScanned += events + unmanaged;
    // For 4 managed events and 1 unmanaged, the offset grows by 64 + 180 * 5 = 964 bytes.
    s.binlogOffset += kBytesPerCycle + kBytesPerRow * (events + unmanaged);
    s.heartbeatAt = at;

    if (events == 0) {
        s.currentTable.reset();
        s.currentPhase = "waiting";
        s.currentSince.reset();
        s.currentScanned = 0;
        s.currentApplied = 0;
        // The rate shown is that of the last cycle that applied rows: an idle cycle has none to tell.
    } else {
        // All of a cycle's events go to one table. Events exist only when the table list is not
        // empty, so the modulus is never 0.
        const std::string& table = tables[(h >> 40) % tables.size()];
        const std::int64_t appliedDeletes = s.allowDeletes ? deletes : 0;
        const std::int64_t applied = inserts + updates + appliedDeletes;
        // Checks 2 to 7 ranges, which is 200 to 700 rows compared.
        const std::int64_t ranges = static_cast<std::int64_t>(2 + (h >> 48) % 6);
        CDCTableActivity& t = activityOf(e.extra, table);
        t.inserts += inserts;
        t.updates += updates;
        t.deletes += appliedDeletes;
        t.rangesChecked += ranges;
        t.rangesDiffered += 1;
        t.rowsCompared += ranges * kRowsPerRange;
        t.lastActivityAt = at;
        s.inserted += inserts;
        s.updated += updates;
        s.deleted += appliedDeletes;
        s.rowsApplied += applied;
        s.currentTable = table;
        s.currentPhase = "applying";
        s.currentSince = at;
        s.currentScanned = ranges * kRowsPerRange;
        s.currentApplied = applied;
        // A cycle whose only event is a refused delete applies nothing, so the previous rate stays
        // in place.
        if (applied > 0) {
            s.lastCycleMs = static_cast<std::int64_t>(20 + (h >> 32) % 80);
            s.lastCycleRows = applied;
        }
        if (applied > 0)
            e.extra.addEvent(at, "info", "applied",
                             "Applied " + std::to_string(applied) + " row(s) to " + table + ".",
                             std::to_string(inserts) + " inserted, " + std::to_string(updates) + " updated, " +
                                 std::to_string(appliedDeletes) + " deleted.");
        if (deletes > appliedDeletes) {
            s.skippedDeletes += deletes - appliedDeletes;
            // The target keeps the row: a drift the next comparison finds.
            auto& skipped = e.extra.skippedDeletes;
            skipped.push_back(SkippedDelete{table, at});
            // Drops the oldest entry once the list passes its limit, so a long-running stream does
            // not grow without bound.
            if (skipped.size() > StreamExtra::kMostEvents)
                skipped.erase(skipped.begin());
            e.extra.addEvent(at, "warn", "delete_skipped",
                             "Skipped a delete on " + table + ": deletes are not applied to the target.");
        }
    }

    // Falls on cycles 40, 251, 462 and so on. The statement is only reported: the simulated tables
    // stay as they are.
    if (s.cycles % kSchemaChangeEvery == 40 && !tables.empty()) {
        const std::string statement = "ALTER TABLE `" + tables.front() + "` ADD COLUMN `note` varchar(255) NULL";
        s.schemaAlerts += 1;
        s.schemaAlertAt = at;
        s.schemaStatement = statement;
        e.extra.addEvent(at, "warn", "schema_change", "The source's schema changed while following.", statement);
    }
}

/// A snapshot started with a request to go on to change capture does so once it has succeeded; the
/// request is used up either way. Whether any request was used.
bool followFinishedSnapshots(Engine& engine, EngineState& state)
{
    return state.snapshots.changeEach([&](SnapshotEntry& snapshot) {
        SnapshotExtra& x = snapshot.extra;
        if (snapshot.record.state != runs::state::succeeded || snapshot.owner != engine.epoch()
            || !x.followAllowDeletes)
            return false;
        const bool allowDeletes = *x.followAllowDeletes;
        const bool disableFKChecks = x.followDisableFKChecks.value_or(false);
        // Cleared before the checks below, so a snapshot without a plan or position does not try
        // again at every step. The values were copied out first because the follow call needs
        // them.
        x.followAllowDeletes.reset();
        x.followDisableFKChecks.reset();
        const std::string& planID = snapshot.record.planID;
        const auto position = snapshotPosition(state, planID, engine.clock().now());
        if (planID.empty() || !position)
            return true;
        StreamEntry* stream = nullptr;
        for (const auto& e : state.streams)
            if (e.record.planID == planID)
                stream = &state.streams.touch(e);
        // A stream this engine is already running keeps its own position. One that has stopped, or
        // that belongs to another epoch, is taken over and starts from the snapshot's position.
        if (stream && streamRunning(stream->record) && stream->owner == engine.epoch())
            return true;
        if (!stream) {
            state.streams.emplace_back();
            stream = &state.streams.back();
            stream->record.planID = planID;
        }
        stream->project = snapshot.project;
        stream->owner = engine.epoch();
        stream->record.planName = snapshot.record.planName;
        stream->extra.follow(engine.clock().now(), stream->record, position->file, position->offset, allowDeletes,
                             disableFKChecks,
                             "Started after the snapshot \"" + snapshot.record.name + "\" from");
        return true;
    });
}

} // namespace

bool advanceStreams(Engine& engine, EngineState& state, double seconds)
{
    // Runs before the streams are advanced, so that a stream started here can receive this step's
    // time too.
    const bool followed = followFinishedSnapshots(engine, state);
    const bool advanced = state.streams.changeEach([&](StreamEntry& e) {
        if (!streamRunning(e.record) || e.owner != engine.epoch())
            return false;
        const Timestamp at = engine.clock().now();
        e.record.heartbeatAt = at;
        const auto* planEntry = state.plan(e.record.planID);
        const SavedPlan* plan = planEntry ? &planEntry->record : nullptr;
        if (!plan) {
            fail(e, "The plan no longer exists.", at);
            return true;
        }
        // Steps are usually shorter than a cycle, so time is saved up between them: at 0.1
        // simulated seconds a step, a cycle comes due about every twentieth step.
        e.extra.cycleSeconds += seconds;
        for (int i = 0; i < kMostCyclesPerStep && e.extra.cycleSeconds >= kCycleSeconds; ++i) {
            e.extra.cycleSeconds -= kCycleSeconds;
            cycle(e, *plan, at);
        }
        // Drops the backlog beyond one cycle. A step of 15 seconds from zero runs 5 cycles, which
        // use 10; the 5 left are cut to 2, enough for one cycle in the next step.
        e.extra.cycleSeconds = std::min(e.extra.cycleSeconds, kCycleSeconds);
        return true;
    });
    return followed || advanced;
}

} // namespace pindrel::engine
