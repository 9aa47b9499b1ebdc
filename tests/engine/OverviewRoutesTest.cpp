// The overview of a project with a finished snapshot, a running stream and a schedule, and of a project
// without plans.

#include "tests/engine/EngineProcess.h"
#include "tests/engine/EngineTesting.h"

#include "client/cdc/CDCRoutes.h"
#include "client/comparisons/ComparisonRoutes.h"
#include "client/overview/OverviewRoutes.h"
#include "client/projects/ProjectRoutes.h"
#include "client/schedules/ScheduleRoutes.h"
#include "client/snapshots/SnapshotRoutes.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace pindrel::test {
namespace {

// Returns a pointer into the caller's list, or null when no component has the key. The pointer
// holds only as long as that list, so callers pass the components of an overview kept in a local
// variable, not of a temporary.
const PlanHealthComponent* componentOf(const std::vector<PlanHealthComponent>& list, const std::string& key)
{
    auto found = std::find_if(list.begin(), list.end(), [&](const PlanHealthComponent& c) { return c.key == key; });
    return found == list.end() ? nullptr : &*found;
}

// Builds one project step by step and reads its overview before and after its first comparison,
// then asks for an empty project and an unknown one. The order matters: each expected count
// follows from what has been created up to that read.
TEST(OverviewRoutes, TalliesRunsSchedulesAndScoresTheProject)
{
    EngineProcess engine;
    ASSERT_TRUE(engine.start());
    const DaemonClient client(engine.socketPath());
    const ReadyPlan ready = makeReadyPlan(client);
    const std::string& project = ready.project.id;

    const auto started = startSnapshot(client, ready.plan.id, project, true, std::nullopt, std::nullopt);
    // The snapshot has to be over before the overview is read. Still running, it would count as
    // active next to the stream, and the checks below expect the stream alone.
    ASSERT_TRUE(eventually([&] { return snapshot(client, started.runID).state == "succeeded"; }));
    startStream(client, ready.plan.id, project, false, false);
    NewSchedule daily;
    daily.planID = ready.plan.id;
    daily.name = "Nightly check";
    daily.timezone = "UTC";
    const DaemonSchedule schedule = createSchedule(client, project, daily);
    // The copy keeps the plan and the time zone, so the two schedules differ only in name and in
    // being enabled. That gives a total of 2 with 1 enabled, and one upcoming entry.
    NewSchedule paused = daily;
    paused.name = "Paused check";
    paused.enabled = false;
    createSchedule(client, project, paused);

    const OverviewSnapshot o = overview(client, project);
    EXPECT_EQ(o.connections.total, 2);
    EXPECT_EQ(o.connections.addedRecently, 2) << "both connections were added moments ago";
    EXPECT_EQ(o.tables.plans, 1);
    EXPECT_EQ(o.tables.total, started.tables);

    EXPECT_EQ(o.activeRuns.total, 1);
    EXPECT_EQ(o.activeRuns.live, 1);
    ASSERT_EQ(o.activeRuns.byKind.size(), 1u);
    EXPECT_EQ(o.activeRuns.byKind[0].kind, "cdc");

    EXPECT_EQ(o.schedules.total, 2);
    EXPECT_EQ(o.schedules.enabled, 1);
    ASSERT_TRUE(o.schedules.next);
    EXPECT_EQ(o.schedules.next->id, schedule.id);
    ASSERT_EQ(o.upcoming.size(), 1u) << "a paused schedule is not upcoming";

    ASSERT_GE(o.recent.size(), 2u);
    // The comparator puts the later time first, so this checks newest-first order. Two entries
    // with the same time pass in either order.
    EXPECT_TRUE(std::is_sorted(o.recent.begin(), o.recent.end(),
                               [](const OverviewActivity& a, const OverviewActivity& b) { return a.at > b.at; }));
    // Looked up by run id rather than by position, because the stream has an entry in the same
    // list and may come before it.
    auto snapshotLine = std::find_if(o.recent.begin(), o.recent.end(),
                                     [&](const OverviewActivity& a) { return a.runID == started.runID; });
    ASSERT_NE(snapshotLine, o.recent.end());
    EXPECT_EQ(snapshotLine->kind, "snapshot");
    EXPECT_EQ(snapshotLine->title, "Snapshot of Nightly succeeded");
    EXPECT_TRUE(std::any_of(o.recent.begin(), o.recent.end(), [](const OverviewActivity& a) { return a.kind == "cdc"; }));

    // Nothing compared yet: no measurement, and the comparison counts for nothing in the score.
    EXPECT_FALSE(o.health.measured);
    EXPECT_EQ(o.health.plansTotal, 1);
    EXPECT_EQ(o.health.plansMeasured, 0);
    ASSERT_EQ(o.planHealth.plans.size(), 1u);
    const PlanHealthScore& plan = o.planHealth.plans[0];
    EXPECT_EQ(plan.planID, ready.plan.id);
    // The pointer is asserted before it is followed, so a missing component ends the test with a
    // failure instead of a crash.
    ASSERT_TRUE(componentOf(plan.components, "snapshot"));
    EXPECT_EQ(componentOf(plan.components, "snapshot")->score, 100);
    EXPECT_TRUE(componentOf(plan.components, "snapshot")->at);
    EXPECT_EQ(componentOf(plan.components, "comparison")->score, 0);
    EXPECT_FALSE(componentOf(plan.components, "comparison")->at);
    EXPECT_EQ(componentOf(plan.components, "schedule")->score, 100);
    // Component scores run on a scale of 100 and the weights add up to 100, so the plan's score
    // stays on that scale too. Here snapshot and schedule have full marks and bring in their whole
    // weights, 30 + 15 = 45, while the comparison scores 0 and adds nothing.
    std::int64_t weights = 0;
    for (const auto& c : plan.components)
        weights += c.weight;
    EXPECT_EQ(weights, 100);
    EXPECT_EQ(plan.score, 45); // snapshot 30 + schedule 15
    EXPECT_EQ(plan.status, "at_risk");
    // With a single plan, the project's score is that plan's score.
    EXPECT_EQ(o.planHealth.score, plan.score);

    // A finished comparison measures the plan: every table it compared counts once.
    const auto compared = startComparison(client, ready.plan.id, project, std::nullopt);
    ASSERT_TRUE(eventually([&] { return comparison(client, compared.runID, project).state == "succeeded"; }));
    // Read again after success, because the missing and extra counts and the completion time are
    // compared with the overview below.
    const Comparison finished = comparison(client, compared.runID, project);
    const OverviewSnapshot measured = overview(client, project);
    EXPECT_TRUE(measured.health.measured);
    EXPECT_EQ(measured.health.plansMeasured, 1);
    EXPECT_GT(measured.health.tables, 0);
    // A compared table is either identical or differing, so the two counts must add up to the
    // number of tables, with none counted twice or left out.
    EXPECT_EQ(measured.health.identical + measured.health.differing, measured.health.tables);
    EXPECT_EQ(measured.health.sourceOnly, finished.missing);
    EXPECT_EQ(measured.health.targetOnly, finished.extra);
    // Only one comparison has finished, so the oldest measurement is that one's completion time.
    EXPECT_EQ(measured.health.oldest, finished.completedAt);
    const auto* comparedPart = componentOf(measured.planHealth.plans.at(0).components, "comparison");
    ASSERT_TRUE(comparedPart);
    EXPECT_EQ(comparedPart->at, finished.completedAt);
    EXPECT_TRUE(std::any_of(measured.recent.begin(), measured.recent.end(), [&](const OverviewActivity& a) {
        return a.runID == compared.runID && a.kind == "compare" && a.title == "Comparison of Nightly succeeded";
    }));

    const DaemonProject empty = createProject(client, "Empty");
    const OverviewSnapshot none = overview(client, empty.id);
    EXPECT_EQ(none.planHealth.status, "no_plans");
    EXPECT_TRUE(none.planHealth.plans.empty());
    EXPECT_TRUE(none.recent.empty());
    EXPECT_EQ(none.activeRuns.total, 0);
    EXPECT_FALSE(none.schedules.next);

    // The call has to throw. If it returns, ADD_FAILURE records that; if it throws, the error must
    // be a rejection before its code can be read.
    try {
        overview(client, "project_unknown");
        ADD_FAILURE() << "an unknown project has an overview";
    } catch (const DaemonException& e) {
        ASSERT_TRUE(e.error().as<DaemonError::Rejected>());
        EXPECT_EQ(e.error().as<DaemonError::Rejected>()->error.code, "project_not_found");
    }
}

} // namespace
} // namespace pindrel::test
