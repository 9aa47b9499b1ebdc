/*
 * Turns what the engine keeps beside a run's record into JSON and back, and works out carried rows
 * and stream history. Each `fromJson` reads the keys its `toJson` writes, so a key has to be
 * renamed on both sides. The types nest: a comparison holds table shapes, a shape its carried
 * rows, those their ranges. For streams, `follow` resets the record and then logs through
 * `addEvent`, which numbers and bounds the history.
 */
#include "engine/state/RunEntries.h"

#include "engine/state/Clock.h"
#include "records/runs/RunState.h"

namespace pindrel::engine {

// The two follow settings stay optional, so one that was not given remains distinct from false.
// The default `mode` is for an extra built in code; reading replaces it.
SnapshotExtra SnapshotExtra::fromJson(const json::Object& o)
{
    SnapshotExtra x;
    x.sourceConnectionID = o.req<std::string>("source_connection_id");
    x.sourceDatabase = o.req<std::string>("source_database");
    x.targetConnectionID = o.req<std::string>("target_connection_id");
    x.targetDatabase = o.req<std::string>("target_database");
    x.mode = o.req<std::string>("mode");
    x.followAllowDeletes = o.opt<bool>("follow_allow_deletes");
    x.followDisableFKChecks = o.opt<bool>("follow_disable_fk_checks");
    return x;
}

json::Json SnapshotExtra::toJson() const
{
    json::Json j = json::Json::object();
    json::put(j, "source_connection_id", sourceConnectionID);
    json::put(j, "source_database", sourceDatabase);
    json::put(j, "target_connection_id", targetConnectionID);
    json::put(j, "target_database", targetDatabase);
    json::put(j, "mode", mode);
    json::put(j, "follow_allow_deletes", followAllowDeletes);
    json::put(j, "follow_disable_fk_checks", followDisableFKChecks);
    return j;
}

RowRange RowRange::fromJson(const json::Object& o)
{
    // The braces fill the members in the order the struct declares them. `first` and `count` share
    // a type, so swapping them would still compile and name the wrong rows.
    return {o.req<std::string>("run"), o.req<std::int64_t>("first"), o.req<std::int64_t>("count")};
}

json::Json RowRange::toJson() const
{
    json::Json j = json::Json::object();
    json::put(j, "run", run);
    json::put(j, "first", first);
    json::put(j, "count", count);
    return j;
}

std::int64_t CarriedRows::size() const
{
    std::int64_t n = 0;
    for (const auto& r : ranges)
        n += r.count;
    return n;
}

// Walks the ranges, taking the length of each one passed off `index`. With A from 5 for 3 rows and
// B from 0 for 2, index 4 passes A with 1 left and gives place 1 of B. An index at or beyond
// `size()` gives an empty run and index 0; `index` must not be negative.
RowOrigin CarriedRows::at(std::int64_t index) const
{
    for (const auto& r : ranges) {
        if (index < r.count)
            return {r.run, r.first + index};
        index -= r.count;
    }
    return {};
}

// Lengthens the last range when the row directly follows it in the same run. After a range from 5
// for 3 rows, index 8 makes it 4 long, while index 10 opens a new one. Earlier ranges are not
// searched: rows keep the order they were added in, and one added twice counts twice.
void CarriedRows::add(const RowOrigin& origin)
{
    if (!ranges.empty() && ranges.back().run == origin.run && ranges.back().first + ranges.back().count == origin.index)
        ranges.back().count += 1;
    else
        ranges.push_back(RowRange{origin.run, origin.index, 1});
}

CarriedRows CarriedRows::fromJson(const json::Object& o)
{
    return {o.req<DifferenceKind>("kind"), o.req<std::vector<RowRange>>("ranges")};
}

json::Json CarriedRows::toJson() const
{
    json::Json j = json::Json::object();
    json::put(j, "kind", kind);
    json::put(j, "ranges", ranges);
    return j;
}

ComparedTableShape ComparedTableShape::fromJson(const json::Object& o)
{
    ComparedTableShape x;
    x.sourceTable = o.req<std::string>("source_table");
    x.targetTable = o.req<std::string>("target_table");
    x.keyColumns = o.req<std::vector<std::string>>("key_columns");
    x.columns = o.req<std::vector<std::string>>("columns");
    x.targetColumns = o.req<std::vector<std::string>>("target_columns");
    x.types = o.req<std::vector<std::string>>("types");
    x.nullableColumns = o.req<std::vector<std::string>>("nullable_columns");
    x.rowEstimate = o.req<std::int64_t>("row_estimate");
    // `toJson` leaves `carried` out when there is none, so a missing key means an empty list, not
    // a broken entry.
    x.carried = o.opt<std::vector<CarriedRows>>("carried").value_or(std::vector<CarriedRows>{});
    return x;
}

json::Json ComparedTableShape::toJson() const
{
    json::Json j = json::Json::object();
    json::put(j, "source_table", sourceTable);
    json::put(j, "target_table", targetTable);
    json::put(j, "key_columns", keyColumns);
    json::put(j, "columns", columns);
    json::put(j, "target_columns", targetColumns);
    json::put(j, "types", types);
    json::put(j, "nullable_columns", nullableColumns);
    json::put(j, "row_estimate", rowEstimate);
    if (!carried.empty())
        json::put(j, "carried", carried);
    return j;
}

RowExclusion RowExclusion::fromJson(const json::Object& o)
{
    return {o.req<std::string>("table"), o.req<std::string>("kind"), o.req<bool>("all"),
            o.req<std::vector<std::string>>("keys")};
}

json::Json RowExclusion::toJson() const
{
    json::Json j = json::Json::object();
    json::put(j, "table", table);
    json::put(j, "kind", kind);
    json::put(j, "all", all);
    json::put(j, "keys", keys);
    return j;
}

ComparisonExtra ComparisonExtra::fromJson(const json::Object& o)
{
    ComparisonExtra x;
    x.exclusions = o.req<std::vector<RowExclusion>>("exclusions");
    x.shapes = o.req<std::vector<ComparedTableShape>>("shapes");
    x.postgres = o.req<bool>("postgres");
    x.rangeRows = o.req<std::int64_t>("range_rows");
    x.scheduleID = o.opt<std::string>("schedule_id");
    x.autoApply = o.req<bool>("auto_apply");
    x.maxPlannedRows = o.req<std::int64_t>("max_planned_rows");
    return x;
}

json::Json ComparisonExtra::toJson() const
{
    json::Json j = json::Json::object();
    json::put(j, "exclusions", exclusions);
    json::put(j, "shapes", shapes);
    json::put(j, "postgres", postgres);
    json::put(j, "range_rows", rangeRows);
    json::put(j, "schedule_id", scheduleID);
    json::put(j, "auto_apply", autoApply);
    json::put(j, "max_planned_rows", maxPlannedRows);
    return j;
}

PlannedTable PlannedTable::fromJson(const json::Object& o)
{
    PlannedTable x;
    x.shape = o.req<ComparedTableShape>("shape");
    x.missing = o.req<std::int64_t>("missing");
    x.differing = o.req<std::int64_t>("differing");
    x.extra = o.req<std::int64_t>("extra");
    x.exclusions = o.req<std::vector<RowExclusion>>("exclusions");
    // The planned statements are read as saved, not worked out again from the difference counts
    // and exclusions, so a change to the exclusions has to update them too.
    x.inserts = o.req<std::int64_t>("inserts");
    x.updates = o.req<std::int64_t>("updates");
    x.deletes = o.req<std::int64_t>("deletes");
    return x;
}

json::Json PlannedTable::toJson() const
{
    json::Json j = json::Json::object();
    json::put(j, "shape", shape);
    json::put(j, "missing", missing);
    json::put(j, "differing", differing);
    json::put(j, "extra", extra);
    json::put(j, "exclusions", exclusions);
    json::put(j, "inserts", inserts);
    json::put(j, "updates", updates);
    json::put(j, "deletes", deletes);
    return j;
}

ReconciliationExtra ReconciliationExtra::fromJson(const json::Object& o)
{
    ReconciliationExtra x;
    x.planned = o.req<std::vector<PlannedTable>>("planned");
    x.rangeRows = o.req<std::int64_t>("range_rows");
    x.postgres = o.req<bool>("postgres");
    x.beforeSQL = o.opt<std::string>("before_sql");
    x.afterSQL = o.opt<std::string>("after_sql");
    return x;
}

json::Json ReconciliationExtra::toJson() const
{
    json::Json j = json::Json::object();
    json::put(j, "planned", planned);
    json::put(j, "range_rows", rangeRows);
    json::put(j, "postgres", postgres);
    json::put(j, "before_sql", beforeSQL);
    json::put(j, "after_sql", afterSQL);
    return j;
}

SkippedDelete SkippedDelete::fromJson(const json::Object& o)
{
    return {o.req<std::string>("table"), o.req<Timestamp>("at")};
}

json::Json SkippedDelete::toJson() const
{
    json::Json j = json::Json::object();
    json::put(j, "table", table);
    json::put(j, "at", at);
    return j;
}

void StreamExtra::addEvent(Timestamp at, std::string level, std::string type, std::string message, std::string details)
{
    // The id comes from a counter that goes on rising when old entries are dropped, so the entries
    // left are never renumbered.
    events.push_back(CDCEvent{nextEventID++, std::move(level), std::move(type), std::move(message),
                              std::move(details), at});
    // Cuts from the front, where the oldest are: with 2000 kept, one more makes 2001 and the first
    // goes. A longer list read from JSON shrinks to the bound at once.
    if (events.size() > kMostEvents)
        events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(events.size() - kMostEvents));
}

void clearWork(CDCStream& stream)
{
    stream.currentTable.reset();
    stream.currentPhase.reset();
    stream.currentSince.reset();
    stream.currentScanned = 0;
    stream.currentApplied = 0;
}

// Starts a new run on the same stream record. Failures, the last error and the work in hand are
// cleared, while the event history, table activity and skipped deletes carry over.
void StreamExtra::follow(Timestamp at, CDCStream& stream, const std::string& file, std::int64_t offset,
                         bool allowDeletes, bool disableFKChecks, const std::string& why)
{
    stream.state = runs::state::running;
    stream.binlogFile = file;
    stream.binlogOffset = offset;
    stream.allowDeletes = allowDeletes;
    stream.disableFKChecks = disableFKChecks;
    stream.consecutiveFailures = 0;
    stream.lastError.reset();
    clearWork(stream);
    stream.startedAt = at;
    stream.heartbeatAt = stream.startedAt;
    // `runRunning` finds a stream by this id, so from here on the previous run's id no longer
    // matches it.
    stream.runID = newId("cdc");
    cycleSeconds = 0;
    // Logged last, so that the text shows the position set above; `why` has to read on into it.
    addEvent(at, "info", "started", why + " " + stream.position() + ".");
}

StreamExtra StreamExtra::fromJson(const json::Object& o)
{
    StreamExtra x;
    x.events = o.req<std::vector<CDCEvent>>("events");
    x.tables = o.req<std::vector<CDCTableActivity>>("tables");
    // Saved on its own because the list's length cannot stand for it: that stops at `kMostEvents`
    // while the ids go on.
    x.nextEventID = o.req<std::int64_t>("next_event_id");
    // This and `skipped_deletes` may be missing from a saved stream, which then has no time
    // gathered and no deletes noted.
    x.cycleSeconds = o.opt<double>("cycle_seconds").value_or(0);
    x.skippedDeletes = o.opt<std::vector<SkippedDelete>>("skipped_deletes").value_or(std::vector<SkippedDelete>{});
    return x;
}

json::Json StreamExtra::toJson() const
{
    json::Json j = json::Json::object();
    json::put(j, "events", events);
    json::put(j, "tables", tables);
    json::put(j, "next_event_id", nextEventID);
    json::put(j, "cycle_seconds", cycleSeconds);
    json::put(j, "skipped_deletes", skippedDeletes);
    return j;
}

} // namespace pindrel::engine
