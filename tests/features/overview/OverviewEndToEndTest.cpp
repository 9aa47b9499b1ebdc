// The overview model against the real stand-in engine: after a snapshot and a comparison of a plan, the
// dashboard shows their tallies and activity.
#include "client/comparisons/ComparisonRoutes.h"
#include "client/snapshots/SnapshotRoutes.h"
#include "features/overview/model/OverviewModel.h"
#include "tests/engine/EngineProcess.h"
#include "tests/engine/EngineTesting.h"
#include "tests/support/WaitUntil.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

TEST(OverviewEndToEnd, ASnapshotAndAComparisonShowInTheTalliesAndActivity)
{
    EngineProcess process;
    // Comes before the client, which needs the socket path of a running engine.
    ASSERT_TRUE(process.start());
    const DaemonClient client(process.socketPath());
    // The ready plan brings two connections and is the project's one plan, which the tallies below
    // count.
    const ReadyPlan ready = makeReadyPlan(client, "Shop to warehouse");
    const std::string& project = ready.project.id;

    const auto snapshotRun = startSnapshot(client, ready.plan.id, project, true, std::nullopt, std::nullopt);
    // The run goes on after startSnapshot returns, so wait for its success before starting the
    // comparison.
    ASSERT_TRUE(eventually([&] { return snapshot(client, snapshotRun.runID).state == "succeeded"; }));
    const StartedComparison comparison = startComparison(client, ready.plan.id, project, std::nullopt);
    const Comparison settled = settledComparison(client, comparison.runID, project);
    // Any final state will do, but a comparison still running would break the "Nothing running"
    // tally below.
    ASSERT_NE(settled.state, "running");

    OverviewModel model;
    model.setClient(client);
    model.setProject(QString::fromStdString(project));
    // Attached before load(), so the end of the read cannot be missed.
    QSignalSpy done(&model, &OverviewModel::readFinished);
    model.load();
    ASSERT_TRUE(waitUntil([&] { return done.count() > 0; }));
    // readFinished also follows a failed read, so the snapshot is checked separately and the error
    // text printed if there is none.
    ASSERT_TRUE(model.hasSnapshot()) << model.errorText().toStdString();
    EXPECT_FALSE(model.hasError());

    // The rows come in a fixed order: connections, tables, runs, schedules.
    const KeyedRows& tallies = *model.tallyRows();
    ASSERT_EQ(tallies.count(), 4);
    EXPECT_EQ(tallies.value(0, "value"), "2");
    EXPECT_EQ(tallies.value(0, "detail"), "2 added this week");
    EXPECT_EQ(tallies.value(1, "detail"), "In 1 plan");
    EXPECT_EQ(tallies.value(2, "detail"), "Nothing running");

    QStringList runs;
    for (int i = 0; i < model.recentRows()->count(); ++i)
        runs << model.recentRows()->row(i)["runID"].toString();
    // Only presence is checked, so the test depends neither on the order of the activity nor on
    // what else is listed.
    EXPECT_TRUE(runs.contains(QString::fromStdString(snapshotRun.runID))) << runs.join(", ").toStdString();
    EXPECT_TRUE(runs.contains(QString::fromStdString(comparison.runID))) << runs.join(", ").toStdString();
    ASSERT_EQ(model.worstPlanRows()->count(), 1);
    EXPECT_EQ(model.worstPlanRows()->row(0)["name"], "Shop to warehouse");
}

} // namespace
} // namespace pindrel::test
