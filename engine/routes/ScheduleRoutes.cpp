/*
 * Keeps the schedules of each project and answers when they run next. Create and update both read
 * a ScheduleBody and pass it through apply, which checks it, works out the next due time and only
 * then writes to the record. Every change happens inside a store write, and the lookups by id
 * return a reference into that state, so it is valid only within the same write. Sweeping and
 * running at once are handed to the schedules code together with the engine and the open state.
 */
#include "engine/Engine.h"
#include "engine/routes/Lookup.h"
#include "engine/routes/Routes.h"
#include "engine/schedules/CadenceSentence.h"
#include "engine/schedules/NextDue.h"
#include "engine/schedules/Sweep.h"
#include "engine/state/Clock.h"

#include <algorithm>

namespace pindrel::engine {
namespace {

/// The create and update body; the cadence values a cadence does not use may be missing.
struct ScheduleBody {
    std::string planID;
    std::string name;
    std::string action;
    std::string cadence;
    std::string onMissed;
    bool enabled = false;
    bool autoApply = false;
    std::optional<std::int64_t> maxPlannedRows;
    std::optional<std::int64_t> intervalSeconds;
    std::optional<std::int64_t> minute;
    std::optional<std::int64_t> weekdays;
    std::optional<std::int64_t> monthDay;
    std::optional<std::string> timezone;

    // Values read with `opt` may be absent here without complaint; whether the chosen cadence can
    // do without them is decided later, in apply.
    static ScheduleBody fromJson(const json::Object& o)
    {
        ScheduleBody b;
        b.planID = o.req<std::string>("plan_id");
        b.name = o.req<std::string>("name");
        b.action = o.req<std::string>("action");
        b.cadence = o.req<std::string>("cadence");
        b.onMissed = o.req<std::string>("on_missed");
        b.enabled = o.req<bool>("enabled");
        b.autoApply = o.req<bool>("auto_apply");
        b.maxPlannedRows = o.opt<std::int64_t>("max_planned_rows");
        b.intervalSeconds = o.opt<std::int64_t>("interval_seconds");
        b.minute = o.opt<std::int64_t>("minute");
        b.weekdays = o.opt<std::int64_t>("weekdays");
        b.monthDay = o.opt<std::int64_t>("month_day");
        b.timezone = o.opt<std::string>("timezone");
        return b;
    }
};

struct EnabledBody {
    bool enabled;
    static EnabledBody fromJson(const json::Object& o) { return {o.req<bool>("enabled")}; }
};

// Used when neither the body nor the stored schedule gives a limit of at least 1.
constexpr std::int64_t kDefaultMaxPlannedRows = 5000;

/// Applies the body to the schedule after checking every value; a bad value changes nothing.
void apply(const ScheduleBody& b, DaemonSchedule& s, Timestamp now)
{
    if (b.name.empty())
        badRequest("The schedule needs a name.");
    if (b.action != "compare")
        badRequest("The action \"" + b.action + "\" is not one a schedule can run; use \"compare\".");
    if (b.onMissed != "once" && b.onMissed != "skip")
        badRequest("\"on_missed\" must be \"once\" or \"skip\".");
    // Only auto-applying makes the limit compulsory. Without it, a missing or zero limit passes
    // and is replaced further down.
    if (b.autoApply && (!b.maxPlannedRows || *b.maxPlannedRows < 1))
        badRequest("An auto-applying schedule needs a row limit (\"max_planned_rows\") of at least 1.");

    // All edits go to a copy, because the cadence can only be checked once the new values are in
    // place and a rejection at that point must leave `s` as it was.
    DaemonSchedule next = s;
    next.planID = b.planID;
    next.name = b.name;
    next.action = b.action;
    next.cadence = b.cadence;
    next.onMissed = b.onMissed;
    next.enabled = b.enabled;
    next.autoApply = b.autoApply;
    // A positive limit in the body wins, otherwise the stored one stays. With 200 in the body the
    // result is 200; with none and 800 stored it is 800; with none and 0 stored it is 5000.
    if (b.maxPlannedRows && *b.maxPlannedRows > 0)
        next.maxPlannedRows = *b.maxPlannedRows;
    else if (next.maxPlannedRows < 1)
        next.maxPlannedRows = kDefaultMaxPlannedRows;
    // Keep only the values the cadence uses.
    const bool wallClock = b.cadence != "interval";
    // Everything but "interval" counts as wall clock here, even an unknown cadence, which is left
    // to the check below. Changing a weekly schedule to an interval therefore drops its minute,
    // weekdays and time zone.
    next.intervalSeconds = wallClock ? std::nullopt : b.intervalSeconds;
    next.minute = wallClock ? b.minute : std::nullopt;
    next.weekdays = b.cadence == "weekly" ? b.weekdays : std::nullopt;
    next.monthDay = b.cadence == "monthly" ? b.monthDay : std::nullopt;
    next.timezone = wallClock ? b.timezone.value_or("") : std::string();
    // Runs after the unused values are dropped, so a leftover weekday in a monthly body is not
    // what gets judged, and before the sentence and due time are derived from the cadence.
    if (auto problem = cadenceProblem(next))
        badRequest(*problem);
    next.cadenceSentence = cadenceSentence(next);
    // Worked out again on every create and update, even if only the name changed, and counted from
    // `now` rather than from the earlier due time.
    next.nextDueAt = nextDue(next, now);
    if (!next.activeRuns)
        next.activeRuns.emplace();
    // The only write to the caller's schedule; each check has passed by now.
    s = next;
}


// Finds a schedule for changing. An id that exists in another project gets the same 404 as an
// unknown one. The loop sees entries as const, and `touch` is what hands back a changeable
// reference.
ScheduleEntry& requireSchedule(EngineState& state, const std::string& id, const std::string& project)
{
    for (const auto& e : state.schedules)
        if (e.record.id == id && e.project == project)
            return state.schedules.touch(e);
    throw ApiFailure(404, "schedule_not_found", "No schedule has the id " + id + ".");
}

Reply scheduleReply(const EngineState& state, const ScheduleEntry& e)
{
    return Reply::json(presentedSchedule(state, e).toJson());
}

} // namespace

void addScheduleRoutes(Engine& engine)
{
    Router& r = engine.router();
    Store& store = engine.store();
    const Clock& clock = engine.clock();

    // Literal paths first: they would otherwise be read as schedule ids.
    r.add("GET", "/v1/schedules/next", [&store, &clock](const RouteContext&) {
        return store.read([&](const EngineState& state) {
            // Looks through the enabled schedules of all projects. The comparison is strict, so of
            // two schedules due at the same time the one stored first is chosen, and with none
            // enabled the reply has `scheduled` false and no schedule set.
            const ScheduleEntry* next = nullptr;
            for (const auto& e : state.schedules)
                if (e.record.enabled && (!next || e.record.nextDueAt < next->record.nextDueAt))
                    next = &e;
            NextSchedule reply;
            reply.scheduled = next != nullptr;
            if (next)
                reply.schedule = presentedSchedule(state, *next);
            return Reply::json(reply.toJson());
        });
    });

    r.add("POST", "/v1/schedules/sweep", [&engine, &store, &clock](const RouteContext& c) {
        const std::string trigger = c.query("trigger").value_or("");
        return store.write([&](EngineState& state) {
            return Reply::json(sweepDueSchedules(engine, state, trigger).toJson());
        });
    });

    r.add("GET", "/v1/schedules", [&store, &clock](const RouteContext& c) {
        const std::string project = c.project();
        return store.read([&](const EngineState& state) {
            json::Json list = json::Json::array();
            for (const auto& e : state.schedules)
                if (e.project == project)
                    list.push_back(presentedSchedule(state, e).toJson());
            json::Json body = json::Json::object();
            json::put(body, "schedules", list);
            return Reply::json(body);
        });
    });

    r.add("POST", "/v1/schedules", [&store, &clock](const RouteContext& c) {
        const std::string project = c.project();
        const auto b = c.body<ScheduleBody>();
        return store.write([&](EngineState& state) {
            // The project and the plan are checked before an entry is built, and the plan must be
            // found within that same project.
            requireProject(state, project);
            requirePlan(state, b.planID, project);
            ScheduleEntry e;
            e.project = project;
            e.record.id = newId("sched");
            // Must come before the entry is added: a rejected body then leaves no half-made
            // schedule in the list.
            apply(b, e.record, clock.now());
            state.schedules.push_back(e);
            // The reply is built from the stored entry, not from the local one that was copied
            // into the list.
            return scheduleReply(state, state.schedules.back());
        });
    });

    r.add("PUT", "/v1/schedules/{}", [&store, &clock](const RouteContext& c) {
        const std::string project = c.project();
        const auto b = c.body<ScheduleBody>();
        return store.write([&](EngineState& state) {
            ScheduleEntry& e = requireSchedule(state, c.param(0), project);
            // The body may move the schedule to another plan, so the plan is looked up again here.
            requirePlan(state, b.planID, project);
            apply(b, e.record, clock.now());
            return scheduleReply(state, e);
        });
    });

    r.add("POST", "/v1/schedules/{}/enabled", [&store, &clock](const RouteContext& c) {
        const std::string project = c.project();
        const auto b = c.body<EnabledBody>();
        return store.write([&](EngineState& state) {
            ScheduleEntry& e = requireSchedule(state, c.param(0), project);
            // Resuming counts from now: the due times that passed while paused are not missed runs.
            if (b.enabled && !e.record.enabled && !cadenceProblem(e.record))
                e.record.nextDueAt = nextDue(e.record, clock.now());
            // Set last, because the test above needs the old value to tell a real resume from
            // enabling a schedule that is already on; the latter keeps its due time.
            e.record.enabled = b.enabled;
            return scheduleReply(state, e);
        });
    });

    r.add("DELETE", "/v1/schedules/{}", [&store, &clock](const RouteContext& c) {
        const std::string project = c.project();
        return store.write([&](EngineState& state) {
            // The id is copied out because the entry it belongs to is removed by the next
            // statement. The lookup also gives the 404 for an unknown schedule.
            const std::string id = requireSchedule(state, c.param(0), project).record.id;
            erase_if(state.schedules, [&](const ScheduleEntry& e) { return e.record.id == id; });
            return Reply::noContent();
        });
    });

    r.add("POST", "/v1/schedules/{}/run", [&engine, &store, &clock](const RouteContext& c) {
        const std::string project = c.project();
        return store.write([&](EngineState& state) {
            ScheduleEntry& e = requireSchedule(state, c.param(0), project);
            return Reply::json(runScheduleNow(engine, state, e).toJson());
        });
    });
}

} // namespace pindrel::engine
