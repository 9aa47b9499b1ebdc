/*
 * Converts the overview and its nested records to and from JSON. `OverviewSnapshot` is the root:
 * reading it reads each tally, activity, schedule and health record below it, and writing goes
 * down the same tree. Totals and scores are taken as sent and are not recomputed or compared with
 * the lists beside them. The only values derived here are the two on `SyncHealth`, which show how
 * far its counts can be relied on.
 */
#include "records/overview/Overview.h"

namespace pindrel {

ConnectionTally ConnectionTally::fromJson(const json::Object& o)
{
    ConnectionTally t;
    // Both counts are read as they stand; nothing checks that `addedRecently` stays within
    // `total`.
    t.total = o.req<std::int64_t>("total");
    t.addedRecently = o.req<std::int64_t>("added_recently");
    return t;
}

json::Json ConnectionTally::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "total", total);
    json::put(o, "added_recently", addedRecently);
    return o;
}

TableTally TableTally::fromJson(const json::Object& o)
{
    TableTally t;
    t.total = o.req<std::int64_t>("total");
    t.plans = o.req<std::int64_t>("plans");
    return t;
}

json::Json TableTally::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "total", total);
    json::put(o, "plans", plans);
    return o;
}

RunKind RunKind::fromJson(const json::Object& o)
{
    RunKind k;
    // A plain string, so a kind unknown here still keeps its count.
    k.kind = o.req<std::string>("kind");
    k.count = o.req<std::int64_t>("count");
    return k;
}

json::Json RunKind::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "kind", kind);
    json::put(o, "count", count);
    return o;
}

RunTally RunTally::fromJson(const json::Object& o)
{
    RunTally t;
    t.total = o.req<std::int64_t>("total");
    // Each entry is read by `RunKind::fromJson`. The counts are not added up against `total`, so a
    // caller must not assume that they match.
    t.byKind = o.req<std::vector<RunKind>>("by_kind");
    t.live = o.req<std::int64_t>("live");
    return t;
}

json::Json RunTally::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "total", total);
    json::put(o, "by_kind", byKind);
    json::put(o, "live", live);
    return o;
}

ScheduleTally ScheduleTally::fromJson(const json::Object& o)
{
    ScheduleTally t;
    t.total = o.req<std::int64_t>("total");
    t.enabled = o.req<std::int64_t>("enabled");
    // Optional, since there may be no schedule to come; the two counts are read with `req` even
    // then.
    t.next = o.opt<DaemonSchedule>("next");
    return t;
}

json::Json ScheduleTally::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "total", total);
    json::put(o, "enabled", enabled);
    json::put(o, "next", next);
    return o;
}

OverviewActivity OverviewActivity::fromJson(const json::Object& o)
{
    OverviewActivity a;
    a.runID = o.req<std::string>("run_id");
    a.kind = o.req<std::string>("kind");
    a.title = o.req<std::string>("title");
    // The one part of an activity that may be absent; readers must check it before use.
    a.detail = o.opt<std::string>("detail");
    a.level = o.req<std::string>("level");
    // Read as a `Timestamp`, an instant in UTC, so any conversion to local time is left to the
    // display.
    a.at = o.req<Timestamp>("at");
    return a;
}

json::Json OverviewActivity::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "run_id", runID);
    json::put(o, "kind", kind);
    json::put(o, "title", title);
    json::put(o, "detail", detail);
    json::put(o, "level", level);
    json::put(o, "at", at);
    return o;
}

// The share of compared tables found identical, from 0 to 1 as long as `identical` lies between 0
// and `tables`. No value means that there is nothing to judge, which differs from 0.0, where
// tables were compared and none was identical.
std::optional<double> SyncHealth::agreement() const
{
    // `measured` rules out counts that stand for no measurement, and the second test keeps a zero
    // or negative `tables` out of the division.
    if (!measured || tables < 1)
        return std::nullopt;
    // Cast before dividing: 3 identical of 4 tables gives 0.75, where integer division would give
    // 0.
    return static_cast<double>(identical) / static_cast<double>(tables);
}

// True when some plans are not covered by the figures: 2 of 5 is partial, 5 of 5 and 0 of 0 are
// not. It does not look at `measured`, so 0 of 5 is partial too.
bool SyncHealth::partial() const { return plansMeasured < plansTotal; }

SyncHealth SyncHealth::fromJson(const json::Object& o)
{
    SyncHealth h;
    // `agreement` depends on this flag, so the counts below are read even when it is false but
    // then yield no ratio.
    h.measured = o.req<bool>("measured");
    h.identical = o.req<std::int64_t>("identical");
    h.differing = o.req<std::int64_t>("differing");
    h.sourceOnly = o.req<std::int64_t>("source_only");
    h.targetOnly = o.req<std::int64_t>("target_only");
    h.tables = o.req<std::int64_t>("tables");
    h.plansMeasured = o.req<std::int64_t>("plans_measured");
    h.plansTotal = o.req<std::int64_t>("plans_total");
    // Absent when there is no time to give, so `measured`, not this field, decides whether the
    // counts mean anything.
    h.oldest = o.opt<Timestamp>("oldest");
    return h;
}

json::Json SyncHealth::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "measured", measured);
    json::put(o, "identical", identical);
    json::put(o, "differing", differing);
    json::put(o, "source_only", sourceOnly);
    json::put(o, "target_only", targetOnly);
    json::put(o, "tables", tables);
    json::put(o, "plans_measured", plansMeasured);
    json::put(o, "plans_total", plansTotal);
    json::put(o, "oldest", oldest);
    return o;
}

// The same record serves a single plan and the whole report, so a change to its keys affects both
// `PlanHealthScore` and `PlanHealthReport`.
PlanHealthComponent PlanHealthComponent::fromJson(const json::Object& o)
{
    PlanHealthComponent c;
    c.key = o.req<std::string>("key");
    c.label = o.req<std::string>("label");
    // Weight and score are whole numbers passed on as sent; no weighted sum is formed here.
    c.weight = o.req<std::int64_t>("weight");
    c.score = o.req<std::int64_t>("score");
    c.detail = o.req<std::string>("detail");
    c.at = o.opt<Timestamp>("at");
    return c;
}

json::Json PlanHealthComponent::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "key", key);
    json::put(o, "label", label);
    json::put(o, "weight", weight);
    json::put(o, "score", score);
    json::put(o, "detail", detail);
    json::put(o, "at", at);
    return o;
}

PlanHealthScore PlanHealthScore::fromJson(const json::Object& o)
{
    PlanHealthScore s;
    s.planID = o.req<std::string>("plan_id");
    s.name = o.req<std::string>("name");
    s.score = o.req<std::int64_t>("score");
    // Read separately from `score`, not derived from it, so the limits between one status and the
    // next are not set here.
    s.status = o.req<std::string>("status");
    s.components = o.req<std::vector<PlanHealthComponent>>("components");
    return s;
}

json::Json PlanHealthScore::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "plan_id", planID);
    json::put(o, "name", name);
    json::put(o, "score", score);
    json::put(o, "status", status);
    json::put(o, "components", components);
    return o;
}

PlanHealthReport PlanHealthReport::fromJson(const json::Object& o)
{
    PlanHealthReport r;
    // The overall score comes ready-made and is not an average taken over `plans`.
    r.score = o.req<std::int64_t>("score");
    r.status = o.req<std::string>("status");
    // These components belong to the report as a whole; each entry of `plans` brings its own list.
    r.components = o.req<std::vector<PlanHealthComponent>>("components");
    r.plans = o.req<std::vector<PlanHealthScore>>("plans");
    return r;
}

json::Json PlanHealthReport::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "score", score);
    json::put(o, "status", status);
    json::put(o, "components", components);
    json::put(o, "plans", plans);
    return o;
}

// Every section is read with `req`, so optional values occur only inside the sections, such as the
// next schedule or the oldest measurement.
OverviewSnapshot OverviewSnapshot::fromJson(const json::Object& o)
{
    OverviewSnapshot s;
    s.connections = o.req<ConnectionTally>("connections");
    s.tables = o.req<TableTally>("tables");
    s.activeRuns = o.req<RunTally>("active_runs");
    s.schedules = o.req<ScheduleTally>("schedules");
    s.recent = o.req<std::vector<OverviewActivity>>("recent");
    // Two separate sections: "health" holds the table comparison counts of `SyncHealth`, while
    // "plan_health" below holds the scored report.
    s.health = o.req<SyncHealth>("health");
    // A list of its own with the same element type as `ScheduleTally::next`; nothing here ties its
    // first entry to that value.
    s.upcoming = o.req<std::vector<DaemonSchedule>>("upcoming");
    s.planHealth = o.req<PlanHealthReport>("plan_health");
    return s;
}

// Must use the keys that `fromJson` reads, with a new section added to both, or a snapshot that is
// written and read back would lose it.
json::Json OverviewSnapshot::toJson() const
{
    json::Json o = json::Json::object();
    json::put(o, "connections", connections);
    json::put(o, "tables", tables);
    json::put(o, "active_runs", activeRuns);
    json::put(o, "schedules", schedules);
    json::put(o, "recent", recent);
    json::put(o, "health", health);
    json::put(o, "upcoming", upcoming);
    json::put(o, "plan_health", planHealth);
    return o;
}

} // namespace pindrel
