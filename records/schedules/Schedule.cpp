/*
 * Converts the engine's schedule and sweep replies between JSON objects and records. Each fromJson
 * fills a default-built record key by key: req is for keys the reply must hold, opt for those
 * whose absence is kept as an empty optional. Nested lists and records go through the same pair of
 * conversions, so reading a sweep report also reads its outcomes. Values are taken as sent, with
 * no cross-checks between fields.
 */
#include "records/schedules/Schedule.h"

#include "records/runs/RunState.h"

namespace pindrel {

std::string ScheduleActiveRun::title() const
{
    if (kind == runs::kind::cdc)
        return "Change capture";
    if (kind == runs::kind::compare)
        return "Comparison";
    if (kind == runs::kind::repair)
        return "Reconciliation";
    if (kind == runs::kind::snapshot)
        return "Snapshot";
    // Reached by any text that equals none of the four kinds exactly, so "Snapshot" with a capital
    // also gives "Run".
    return "Run";
}

ScheduleActiveRun ScheduleActiveRun::fromJson(const json::Object& o)
{
    ScheduleActiveRun r;
    r.runID = o.req<std::string>("run_id");
    r.kind = o.req<std::string>("kind");
    return r;
}

json::Json ScheduleActiveRun::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "run_id", runID);
    json::put(o, "kind", kind);
    return o;
}

// A fromJson and its toJson must name the same keys; a key changed in one alone would stop a
// written record from being read back with the same values.
DaemonSchedule DaemonSchedule::fromJson(const json::Object& o)
{
    DaemonSchedule s;
    s.id = o.req<std::string>("id");
    s.planID = o.req<std::string>("plan_id");
    s.name = o.req<std::string>("name");
    s.action = o.req<std::string>("action");
    s.enabled = o.req<bool>("enabled");
    s.cadence = o.req<std::string>("cadence");
    // The four cadence values are optional because a schedule uses only some of them: an interval
    // needs no minute, a daily one no weekdays. NewSchedule supplies defaults for the absent ones
    // when the schedule is edited.
    s.intervalSeconds = o.opt<std::int64_t>("interval_seconds");
    s.minute = o.opt<std::int64_t>("minute");
    s.weekdays = o.opt<std::int64_t>("weekdays");
    s.monthDay = o.opt<std::int64_t>("month_day");
    // Required for interval schedules too, although schedulePayload sends no zone for them.
    s.timezone = o.req<std::string>("timezone");
    s.cadenceSentence = o.req<std::string>("cadence_sentence");
    s.onMissed = o.req<std::string>("on_missed");
    s.autoApply = o.req<bool>("auto_apply");
    // Required whatever auto_apply says, unlike in the request body, which carries the limit only
    // with auto-apply.
    s.maxPlannedRows = o.req<std::int64_t>("max_planned_rows");
    s.nextDueAt = o.req<Timestamp>("next_due_at");
    s.lastFiredAt = o.opt<Timestamp>("last_fired_at");
    s.lastRunID = o.opt<std::string>("last_run_id");
    s.lastSkippedAt = o.opt<Timestamp>("last_skipped_at");
    s.lastSkippedReason = o.opt<std::string>("last_skipped_reason");
    // Kept optional so that a reply that does not report active runs is not mistaken for one
    // reporting that there are none.
    s.activeRuns = o.opt<std::vector<ScheduleActiveRun>>("active_runs");
    return s;
}

json::Json DaemonSchedule::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "id", id);
    json::put(o, "plan_id", planID);
    json::put(o, "name", name);
    json::put(o, "action", action);
    json::put(o, "enabled", enabled);
    json::put(o, "cadence", cadence);
    json::put(o, "interval_seconds", intervalSeconds);
    json::put(o, "minute", minute);
    json::put(o, "weekdays", weekdays);
    json::put(o, "month_day", monthDay);
    json::put(o, "timezone", timezone);
    json::put(o, "cadence_sentence", cadenceSentence);
    json::put(o, "on_missed", onMissed);
    json::put(o, "auto_apply", autoApply);
    json::put(o, "max_planned_rows", maxPlannedRows);
    json::put(o, "next_due_at", nextDueAt);
    json::put(o, "last_fired_at", lastFiredAt);
    json::put(o, "last_run_id", lastRunID);
    json::put(o, "last_skipped_at", lastSkippedAt);
    json::put(o, "last_skipped_reason", lastSkippedReason);
    json::put(o, "active_runs", activeRuns);
    return o;
}

SweepOutcome SweepOutcome::fromJson(const json::Object& o)
{
    SweepOutcome s;
    s.scheduleID = o.req<std::string>("schedule_id");
    s.name = o.req<std::string>("name");
    // Both this and the skip reason are optional and read independently; nothing here enforces
    // that exactly one is present.
    s.runID = o.opt<std::string>("run_id");
    s.skipped = o.opt<std::string>("skipped");
    s.missed = o.req<std::int64_t>("missed");
    // Optional here, whereas a DaemonSchedule must always carry its next due time.
    s.nextDueAt = o.opt<Timestamp>("next_due_at");
    return s;
}

json::Json SweepOutcome::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "schedule_id", scheduleID);
    json::put(o, "name", name);
    json::put(o, "run_id", runID);
    json::put(o, "skipped", skipped);
    json::put(o, "missed", missed);
    json::put(o, "next_due_at", nextDueAt);
    return o;
}

SweepReport SweepReport::fromJson(const json::Object& o)
{
    SweepReport r;
    r.trigger = o.req<std::string>("trigger");
    // The counts are read as sent and not compared with the length of the outcomes list.
    r.due = o.req<std::int64_t>("due");
    r.fired = o.req<std::int64_t>("fired");
    r.outcomes = o.req<std::vector<SweepOutcome>>("outcomes");
    return r;
}

json::Json SweepReport::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "trigger", trigger);
    json::put(o, "due", due);
    json::put(o, "fired", fired);
    json::put(o, "outcomes", outcomes);
    return o;
}

NextSchedule NextSchedule::fromJson(const json::Object& o)
{
    NextSchedule n;
    n.scheduled = o.req<bool>("scheduled");
    // Read independently of the flag, so a true flag does not prove a schedule is present; test
    // the optional before using it.
    n.schedule = o.opt<DaemonSchedule>("schedule");
    return n;
}

json::Json NextSchedule::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "scheduled", scheduled);
    json::put(o, "schedule", schedule);
    return o;
}

} // namespace pindrel
