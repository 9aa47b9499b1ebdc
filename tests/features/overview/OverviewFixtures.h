/*
 * Builds overview records in memory and serves them as JSON through a fake engine, so the model
 * under test decodes them as it would a real reply. The busy project is assembled from the
 * component and plan helpers, and the many-plans project starts from the busy one and replaces its
 * plans. Times are offsets from a `now` the caller can pass in, which lets a test pin the model's
 * clock to the same instant. The figures are picked to tell apart values that would otherwise
 * agree, so changing one can change what a test proves.
 */
#pragma once
// Overview snapshots for the tests: an empty project and a busy one, as the engine would send them.

#include "records/overview/Overview.h"
#include "tests/support/RouteEngine.h"

#include <chrono>
#include <string>

namespace pindrel::test {

// The cast drops anything finer than a microsecond. It has to be explicit, because chrono does not
// convert to a coarser unit by itself.
inline Timestamp wallNow()
{
    return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

inline PlanHealthComponent component(std::string key, std::string label, std::int64_t weight, std::int64_t score,
                                     std::optional<Timestamp> at = std::nullopt)
{
    PlanHealthComponent c;
    c.key = std::move(key);
    c.label = std::move(label);
    c.weight = weight;
    c.score = score;
    // Reads c.label, not the parameter, which has already been moved from.
    c.detail = c.label + " last measured";
    c.at = at;
    return c;
}

inline PlanHealthScore planScore(std::string id, std::string name, std::int64_t score, std::string status)
{
    PlanHealthScore p;
    p.planID = std::move(id);
    p.name = std::move(name);
    p.score = score;
    p.status = std::move(status);
    // Both halves carry the plan's own score, so their weighted mean equals it. The 50/50 weights
    // differ from the project's 40/35/25, which shows whose weights a breakdown uses.
    p.components = {component("compare", "Compared", 50, score), component("repair", "Reconciled", 50, score)};
    return p;
}

/// A project with figures in every part of the dashboard.
inline OverviewSnapshot busyProject(Timestamp now = wallNow())
{
    using namespace std::chrono_literals;
    OverviewSnapshot s;
    s.connections = {4, 1};
    s.tables = {1234, 3};
    s.activeRuns.total = 3;
    s.activeRuns.byKind = {{"compare", 2}, {"snapshot", 1}};
    // One of three runs is live, so the dashboard has 2 to report as not proved live.
    s.activeRuns.live = 1;
    DaemonSchedule nightly;
    nightly.id = "s1";
    nightly.name = "Nightly compare";
    nightly.cadenceSentence = "Every day at 02:00";
    nightly.timezone = "Europe/Berlin";
    nightly.nextDueAt = now + 3h;
    DaemonSchedule hourly = nightly;
    hourly.id = "s2";
    hourly.name = "Hourly snapshot";
    hourly.cadenceSentence = "Every hour";
    // Overrides the zone copied from the nightly schedule, so one upcoming row has a zone to show
    // and the other has none.
    hourly.timezone = "";
    hourly.nextDueAt = now + 40min;
    // Names the nightly schedule as next although the hourly one is due sooner, so a tally that
    // took its text from the upcoming list would be noticed.
    s.schedules = {3, 2, nightly};
    OverviewActivity failed{"r1", "compare", "Comparison of orders failed", std::string("Lost the connection"), "error", now - 2min};
    OverviewActivity paused{"r2", "cdc", "Capture paused", std::string(), "warn", now - 1h};
    OverviewActivity done{"r3", "snapshot", "Snapshot of shop finished", std::string("1,204 rows"), "info", now - 3h};
    s.recent = {failed, paused, done};
    s.upcoming = {hourly, nightly};
    // Deliberately not the weighted mean of the components, (40×90 + 35×60 + 25×30) / 100 = 64.5,
    // so a score worked out again instead of shown as sent would differ.
    s.planHealth.score = 72;
    s.planHealth.status = "fair";
    s.planHealth.components = {component("compare", "Compared", 40, 90, now - 5h), component("repair", "Reconciled", 35, 60),
                               component("snapshot", "Snapshotted", 25, 30)};
    s.planHealth.plans = {planScore("p1", "Shop to warehouse", 40, "at_risk"), planScore("p2", "Orders nightly", 90, "healthy"),
                          planScore("p3", "Billing to analytics", 40, "at_risk"), planScore("p4", "Legacy CRM import", 10, "critical")};
    return s;
}

/// A busy project whose plan health scores `count` plans, "Plan 0" to "Plan <count - 1>", with scores that
/// repeat every hundred plans.
inline OverviewSnapshot projectWithPlans(int count, Timestamp now = wallNow())
{
    OverviewSnapshot s = busyProject(now);
    // Drops the four busy plans so that exactly `count` remain. 37 shares no factor with 100, so
    // the first hundred scores are all different and out of order: 0, 37, 74, 11.
    s.planHealth.plans.clear();
    for (int i = 0; i < count; ++i)
        s.planHealth.plans.push_back(planScore("p" + std::to_string(i), "Plan " + std::to_string(i), (i * 37) % 100, "fair"));
    return s;
}

inline OverviewSnapshot emptyProject()
{
    OverviewSnapshot s;
    // All other fields keep their defaults.
    s.planHealth.status = "no_plans";
    return s;
}

/// The overview route of a fake engine.
inline void routeOverview(RouteEngine& engine, const OverviewSnapshot& s,
                          std::chrono::milliseconds delay = std::chrono::milliseconds(0))
{
    // The route is given without a query, yet it answers requests that carry ?project=. Routing
    // again replaces the earlier reply.
    engine.route("GET /v1/overview", 200, s.toJson().dump(), delay);
}

} // namespace pindrel::test
