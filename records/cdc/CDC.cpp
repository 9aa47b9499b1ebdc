/*
 * Turns the engine's change-capture replies into records and back, and derives from them the
 * figures a reader of a stream wants: status, position, rates and backlog. Each fromJson() fills a
 * default-built record key by key, and the matching toJson() writes the same keys in the same
 * order, so the two must be edited together. The derived methods keep no state of their own and
 * compute from the stored fields on each call. Where a rate or share has no usable basis they
 * return an absent value rather than zero.
 */
#include "records/cdc/CDC.h"

#include "records/runs/RunState.h"

#include <chrono>

namespace pindrel {

namespace {

// Signed and fractional: 1500 ms gives 1.5, and a `to` earlier than `from` gives a negative
// result.
double secondsBetween(Timestamp from, Timestamp to)
{
    return std::chrono::duration<double>(to - from).count();
}

} // namespace

// Following and stranded are both decided from the state text together with `liveHere`; the state
// alone cannot tell them apart.
bool CDCStream::isFollowing() const { return runs::isLive(state, liveHere); }

bool CDCStream::isStranded() const { return runs::isStranded(state, liveHere); }

// The failure count alone is not enough: a stream that stopped after three failures still carries
// the 3 but is no longer trying.
bool CDCStream::isRetrying() const { return isFollowing() && consecutiveFailures > 0; }

std::optional<std::string> CDCStream::activity() const
{
    // An empty name is treated like a missing one, so callers need to test only for absence.
    if (currentTable && !currentTable->empty())
        return currentTable;
    return std::nullopt;
}

bool CDCStream::needsSchemaCheck() const { return schemaAlerts > 0; }

// The file name alone decides, because offset 0 is also the default and cannot mark a missing
// position. position() applies the same test.
bool CDCStream::hasPosition() const { return !binlogFile.empty(); }

std::string CDCStream::position() const
{
    if (binlogFile.empty())
        return "\u2014";
    // File "bin.000007" with offset 1540 gives "bin.000007:1540".
    return binlogFile + ":" + std::to_string(binlogOffset);
}

std::optional<double> CDCStream::lastCycleRate() const
{
    // Rules out a division by zero, and also keeps a cycle that applied nothing from being shown
    // as a rate of 0.
    if (lastCycleRows < 1 || lastCycleMs < 1)
        return std::nullopt;
    // Milliseconds become seconds before the division: 500 rows in 250 ms is 500 / 0.25 = 2000
    // rows per second. The casts keep the fraction that integer division would drop.
    return static_cast<double>(lastCycleRows) / (static_cast<double>(lastCycleMs) / 1000.0);
}

std::optional<double> CDCStream::elapsed(Timestamp now) const
{
    // Tests the recorded state and not isFollowing(), so a stranded stream keeps counting. Once
    // the state is no longer running the result is absent, even though `startedAt` may still be
    // set.
    if (!startedAt || !runs::isRunning(state))
        return std::nullopt;
    return secondsBetween(*startedAt, now);
}

std::optional<double> CDCStream::sweepRate(Timestamp now) const
{
    // `currentSince` and `currentScanned` must describe the same piece of work, since one is
    // divided by the other.
    if (!currentSince || currentScanned < 1)
        return std::nullopt;
    const double seconds = secondsBetween(*currentSince, now);
    // A very short span would give a wild rate: 300 rows after 0.01 s would read as 30000 per
    // second. Exactly 0.5 s is still refused, as is a negative span from a `now` before the start.
    // After 2 s the same 300 rows give 150.
    if (!(seconds > 0.5))
        return std::nullopt;
    return static_cast<double>(currentScanned) / seconds;
}

// Counters are read as required keys even when the stream is idle, while the table, phase, times,
// error and run id are optional. A key moved from one group to the other changes which replies are
// accepted.
CDCStream CDCStream::fromJson(const json::Object& o)
{
    CDCStream s;
    s.planID = o.req<std::string>("plan_id");
    s.planName = o.req<std::string>("plan_name");
    s.state = o.req<std::string>("state");
    s.liveHere = o.req<bool>("live_here");
    s.binlogFile = o.req<std::string>("binlog_file");
    s.binlogOffset = o.req<std::int64_t>("binlog_offset");
    s.allowDeletes = o.req<bool>("allow_deletes");
    s.disableFKChecks = o.req<bool>("disable_fk_checks");
    s.consecutiveFailures = o.req<std::int64_t>("consecutive_failures");
    s.currentTable = o.opt<std::string>("current_table");
    s.currentPhase = o.opt<std::string>("current_phase");
    s.currentScanned = o.req<std::int64_t>("current_scanned");
    s.currentApplied = o.req<std::int64_t>("current_applied");
    s.currentSince = o.opt<Timestamp>("current_since");
    s.skippedDeletes = o.req<std::int64_t>("skipped_deletes");
    s.skippedUnmanaged = o.req<std::int64_t>("skipped_unmanaged");
    s.lastCycleAt = o.opt<Timestamp>("last_cycle_at");
    s.heartbeatAt = o.opt<Timestamp>("heartbeat_at");
    s.lastError = o.opt<std::string>("last_error");
    s.cycles = o.req<std::int64_t>("cycles");
    s.rowsApplied = o.req<std::int64_t>("rows_applied");
    s.eventsScanned = o.req<std::int64_t>("events_scanned");
    s.inserted = o.req<std::int64_t>("inserted");
    s.updated = o.req<std::int64_t>("updated");
    s.deleted = o.req<std::int64_t>("deleted");
    s.lastCycleMs = o.req<std::int64_t>("last_cycle_ms");
    s.lastCycleRows = o.req<std::int64_t>("last_cycle_rows");
    s.startedAt = o.opt<Timestamp>("started_at");
    s.runID = o.opt<std::string>("run_id");
    s.schemaAlerts = o.req<std::int64_t>("schema_alerts");
    s.schemaAlertAt = o.opt<Timestamp>("schema_alert_at");
    s.schemaStatement = o.opt<std::string>("schema_statement");
    return s;
}

// Writes the stored fields only; the derived values such as the rates and position() are not part
// of the JSON.
json::Json CDCStream::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "plan_id", planID);
    json::put(o, "plan_name", planName);
    json::put(o, "state", state);
    json::put(o, "live_here", liveHere);
    json::put(o, "binlog_file", binlogFile);
    json::put(o, "binlog_offset", binlogOffset);
    json::put(o, "allow_deletes", allowDeletes);
    json::put(o, "disable_fk_checks", disableFKChecks);
    json::put(o, "consecutive_failures", consecutiveFailures);
    json::put(o, "current_table", currentTable);
    json::put(o, "current_phase", currentPhase);
    json::put(o, "current_scanned", currentScanned);
    json::put(o, "current_applied", currentApplied);
    json::put(o, "current_since", currentSince);
    json::put(o, "skipped_deletes", skippedDeletes);
    json::put(o, "skipped_unmanaged", skippedUnmanaged);
    json::put(o, "last_cycle_at", lastCycleAt);
    json::put(o, "heartbeat_at", heartbeatAt);
    json::put(o, "last_error", lastError);
    json::put(o, "cycles", cycles);
    json::put(o, "rows_applied", rowsApplied);
    json::put(o, "events_scanned", eventsScanned);
    json::put(o, "inserted", inserted);
    json::put(o, "updated", updated);
    json::put(o, "deleted", deleted);
    json::put(o, "last_cycle_ms", lastCycleMs);
    json::put(o, "last_cycle_rows", lastCycleRows);
    json::put(o, "started_at", startedAt);
    json::put(o, "run_id", runID);
    json::put(o, "schema_alerts", schemaAlerts);
    json::put(o, "schema_alert_at", schemaAlertAt);
    json::put(o, "schema_statement", schemaStatement);
    return o;
}

std::int64_t CDCReadiness::bytesBehind() const
{
    // Offsets count within one log file, so they can be subtracted only when both names match. A
    // result of 0 can therefore also mean that the distance is not known, for instance after the
    // log has moved on to a new file.
    if (!hasSnapshot || !currentFile || !startFile || *currentFile != *startFile)
        return 0;
    const std::int64_t behind = currentOffset - startOffset;
    // Start 4200 and current 5000 give 800. With the two swapped the difference is -800 and is
    // reported as 0.
    return behind < 0 ? 0 : behind;
}

CDCReadiness CDCReadiness::fromJson(const json::Object& o)
{
    CDCReadiness r;
    r.followable = o.req<bool>("followable");
    r.canReadLog = o.req<bool>("can_read_log");
    r.problem = o.opt<std::string>("problem");
    r.remedy = o.opt<std::string>("remedy");
    // Read as a required list, so having no problems is expressed by an empty list, unlike
    // `problem` and `remedy`, which may be absent.
    r.logProblems = o.req<std::vector<std::string>>("log_problems");
    r.binlogFormat = o.opt<std::string>("binlog_format");
    r.currentFile = o.opt<std::string>("current_file");
    r.currentOffset = o.req<std::int64_t>("current_offset");
    r.startFile = o.opt<std::string>("start_file");
    r.startOffset = o.req<std::int64_t>("start_offset");
    r.hasSnapshot = o.req<bool>("has_snapshot");
    return r;
}

json::Json CDCReadiness::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "followable", followable);
    json::put(o, "can_read_log", canReadLog);
    json::put(o, "problem", problem);
    json::put(o, "remedy", remedy);
    json::put(o, "log_problems", logProblems);
    json::put(o, "binlog_format", binlogFormat);
    json::put(o, "current_file", currentFile);
    json::put(o, "current_offset", currentOffset);
    json::put(o, "start_file", startFile);
    json::put(o, "start_offset", startOffset);
    json::put(o, "has_snapshot", hasSnapshot);
    return o;
}

// Counts changes only; the ranges checked and rows compared are work done, not changes.
std::int64_t CDCTableActivity::total() const { return inserts + updates + deletes; }

std::optional<double> CDCTableActivity::fetchShare() const
{
    // With no range checked there is no share to give, which differs from a share of 0, where
    // ranges were checked and none differed.
    if (rangesChecked < 1)
        return std::nullopt;
    // 3 differing ranges out of 12 give 0.25. Without the casts the integer division would give 0.
    return static_cast<double>(rangesDiffered) / static_cast<double>(rangesChecked);
}

CDCTableActivity CDCTableActivity::fromJson(const json::Object& o)
{
    CDCTableActivity a;
    a.table = o.req<std::string>("table");
    a.inserts = o.req<std::int64_t>("inserts");
    a.updates = o.req<std::int64_t>("updates");
    a.deletes = o.req<std::int64_t>("deletes");
    a.rangesChecked = o.req<std::int64_t>("ranges_checked");
    a.rangesDiffered = o.req<std::int64_t>("ranges_differed");
    a.rowsCompared = o.req<std::int64_t>("rows_compared");
    a.lastActivityAt = o.opt<Timestamp>("last_activity_at");
    return a;
}

json::Json CDCTableActivity::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "table", table);
    json::put(o, "inserts", inserts);
    json::put(o, "updates", updates);
    json::put(o, "deletes", deletes);
    json::put(o, "ranges_checked", rangesChecked);
    json::put(o, "ranges_differed", rangesDiffered);
    json::put(o, "rows_compared", rowsCompared);
    json::put(o, "last_activity_at", lastActivityAt);
    return o;
}

// No key is optional here, so an entry without details has to carry an empty text.
CDCEvent CDCEvent::fromJson(const json::Object& o)
{
    CDCEvent e;
    e.id = o.req<std::int64_t>("id");
    e.level = o.req<std::string>("level");
    e.type = o.req<std::string>("type");
    e.message = o.req<std::string>("message");
    e.details = o.req<std::string>("details");
    e.at = o.req<Timestamp>("at");
    return e;
}

json::Json CDCEvent::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "id", id);
    json::put(o, "level", level);
    json::put(o, "type", type);
    json::put(o, "message", message);
    json::put(o, "details", details);
    json::put(o, "at", at);
    return o;
}

} // namespace pindrel
