/*
 * Builds records with usable defaults, turns lists of them into reply bodies, and registers those
 * bodies as the engine's answers. Tests change the fields they care about before handing a record
 * over. The bodies go through the records' own toJson, so the model reads them back as it would a
 * real reply. Registering a route again replaces its answer, which is how a test changes the
 * engine between two reads.
 */
#pragma once
// The schedules area's fake engine: schedules, plans, sweeps and runs as small builders on RouteEngine.

#include "records/plans/SavedPlan.h"
#include "records/schedules/Schedule.h"
#include "tests/support/RouteEngine.h"

#include <chrono>
#include <string>
#include <vector>

namespace pindrel::test {

// The text must be a valid timestamp, as the parsed value is used without a check.
inline Timestamp at(const char* text) { return *parseTimestamp(text); }

// The defaults agree with each other: minute 120 is 02:00, and 01:00Z is 02:00 in Berlin in
// December. Auto-apply is left as the record has it.
inline DaemonSchedule scheduleRecord(const std::string& id, const std::string& name, bool enabled = true)
{
    DaemonSchedule s;
    s.id = id;
    s.planID = "plan-1";
    s.name = name;
    s.action = "compare";
    s.enabled = enabled;
    s.cadence = "daily";
    s.minute = 120;
    s.timezone = "Europe/Berlin";
    s.cadenceSentence = "Daily at 02:00";
    s.onMissed = "once";
    s.maxPlannedRows = 5000;
    s.nextDueAt = at("2026-12-16T01:00:00Z");
    // Makes the field present but empty, which differs from a field that is absent.
    s.activeRuns.emplace();
    return s;
}

inline SavedPlan planRecord(const std::string& id, const std::string& name, const std::string& target = "shop_copy")
{
    SavedPlan p;
    p.id = id;
    p.name = name;
    p.sourceDatabase = "shop";
    p.targetDatabase = target;
    p.updatedAt = at("2026-12-01T10:00:00Z");
    return p;
}

inline std::string schedulesBody(const std::vector<DaemonSchedule>& list)
{
    // Starts as an array so that no schedules gives [] and not null.
    json::Json items = json::Json::array();
    for (const auto& s : list)
        items.push_back(s.toJson());
    return json::Json{{"schedules", items}}.dump();
}

inline std::string plansBody(const std::vector<SavedPlan>& list)
{
    json::Json items = json::Json::array();
    for (const auto& p : list)
        items.push_back(p.toJson());
    return json::Json{{"plans", items}}.dump();
}

inline SweepOutcome outcome(const std::string& id, const std::string& name, std::optional<std::string> runID,
                            std::optional<std::string> skipped)
{
    SweepOutcome o;
    o.scheduleID = id;
    o.name = name;
    o.runID = std::move(runID);
    o.skipped = std::move(skipped);
    return o;
}

// The counts are taken as given and not worked out from the outcomes, so a test can report 4 due
// without listing them.
inline SweepReport sweepReport(std::int64_t due, std::int64_t fired, std::vector<SweepOutcome> outcomes = {})
{
    SweepReport r;
    r.trigger = "manual";
    r.due = due;
    r.fired = fired;
    r.outcomes = std::move(outcomes);
    return r;
}

/// A fake engine that lists these schedules and plans.
class ScheduleEngine : public RouteEngine {
public:
    void list(const std::vector<DaemonSchedule>& schedules, std::chrono::milliseconds delay = {})
    {
        route("GET /v1/schedules", 200, schedulesBody(schedules), delay);
    }
    void plansList(const std::vector<SavedPlan>& plans, std::chrono::milliseconds delay = {})
    {
        route("GET /v1/plans", 200, plansBody(plans), delay);
    }
    void refuse(const std::string& methodAndPath, const std::string& message)
    {
        route(methodAndPath, 400, apiError(message));
    }
};

} // namespace pindrel::test
