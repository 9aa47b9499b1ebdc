// The stand-in's world adds up: what a reconciliation wrote is not found again while the rows the user
// left out are, a snapshot levels what it copied, and change capture leaves only the deletes it may not
// apply. The counts a comparison reports are those a reconciliation then writes.

#include "tests/engine/SteppedEngine.h"
#include "tests/engine/EngineTesting.h"

#include "client/cdc/CDCRoutes.h"
#include "client/comparisons/ComparisonRowRoutes.h"
#include "client/comparisons/ComparisonRoutes.h"
#include "client/reconciliationruns/ReconciliationRoutes.h"
#include "client/snapshots/SnapshotRoutes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

namespace pindrel::test {
namespace {

// Follows the counts of a plan through comparing, leaving rows out, reconciling and comparing
// again, to show that they agree with each other. One test writes the differences in two rounds;
// the other levels the tables by a snapshot, lets change capture skip deletes and then applies
// them. The helpers wait until a run has settled before they return it, because each step builds
// on what the one before has written. Numbers are checked against earlier runs and not against
// fixed totals.
class LevelledWorld : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(engine.start());
        ready = makeReadyPlan(client);
        project = ready.project.id;
    }

    // Each call starts a new run, so it sees what has been written since the last one.
    Comparison compare()
    {
        return settledComparison(client, startComparison(client, ready.plan.id, project, std::nullopt).runID, project);
    }

    // Polls until the run settles; run keeps the last answer, so a timeout also shows up in the
    // state check. The checks are not fatal ones because those need a function that returns
    // nothing.
    Reconciliation reconcile(const Comparison& c, bool allowDeletes)
    {
        const auto started = applyComparison(client, c.runID, project, allowDeletes, {}, std::nullopt, std::nullopt);
        Reconciliation run;
        EXPECT_TRUE(eventually([&] {
            run = reconciliation(client, started.runID, project);
            return run.isSettled();
        }));
        EXPECT_EQ(run.state, "succeeded");
        return run;
    }

    // Reads a single page of up to 500 rows, so a table with more of one kind would come back cut.
    std::vector<std::string> keys(const Comparison& c, const std::string& table, DifferenceKind kind)
    {
        std::vector<std::string> out;
        for (const auto& row : comparisonRows(client, c.runID, project, table, kind, 0, 500).rows)
            out.push_back(row.keyJSON);
        return out;
    }

    // The name must be one of the tables of the comparison, as a miss is not checked. The result
    // points into c, which has to outlive it.
    static const ComparisonTable& tableOf(const Comparison& c, const std::string& name)
    {
        return *std::find_if(c.tables->begin(), c.tables->end(),
                             [&](const ComparisonTable& t) { return t.sourceTable == name; });
    }

    SteppedEngine engine;
    DaemonClient client{engine.socketPath()};
    ReadyPlan ready;
    std::string project;
};

TEST_F(LevelledWorld, WhatWasWrittenIsNotFoundAgainAndRowsLeftOutAre)
{
    const Comparison first = compare();
    ASSERT_EQ(first.state, "succeeded");
    const ComparisonTable* picked = nullptr;
    // Two missing rows are needed so that one can be left out while another is still written. The
    // limit of 500 keeps the missing rows within the one page that keys reads. The last table that
    // fits is taken.
    for (const auto& t : *first.tables)
        if (t.state == "succeeded" && t.missing >= 2 && t.missing <= 500 && t.differing >= 1)
            picked = &t;
    ASSERT_TRUE(picked);
    const std::string table = picked->sourceTable;
    // Takes the second missing row, which is why the table must have at least two.
    const std::string leftOutInsert = keys(first, table, DifferenceKind::insert).at(1);
    const std::string leftOutUpdate = keys(first, table, DifferenceKind::update).at(0);
    setRowsIncluded(client, first.runID, project, table, DifferenceKind::insert, {leftOutInsert}, false);
    setRowsIncluded(client, first.runID, project, table, DifferenceKind::update, {leftOutUpdate}, false);

    // What the user approves leaves the excluded rows out of the counts, and out of the drift they add up to.
    const Comparison reviewed = comparison(client, first.runID, project);
    EXPECT_EQ(reviewed.excludedRows(), 2);
    EXPECT_EQ(tableOf(reviewed, table).missing, picked->missing - 1);
    EXPECT_EQ(tableOf(reviewed, table).differing, picked->differing - 1);
    EXPECT_EQ(reviewed.missing, first.missing - 1);
    EXPECT_EQ(reviewed.differing, first.differing - 1);
    EXPECT_EQ(reviewed.extra, first.extra);
    // One insert and one update were left out, so the drift falls by 2 while the extra rows stay
    // as they were.
    EXPECT_EQ(reviewed.drift, first.drift - 2);
    // The list must tell the same adjusted counts as the single comparison.
    EXPECT_EQ(comparisons(client, project).at(0), reviewed);

    const Reconciliation run = reconcile(reviewed, false);
    EXPECT_EQ(run.inserted, reviewed.missing);
    EXPECT_EQ(run.updated, reviewed.differing);
    EXPECT_EQ(run.deleted, 0);

    // Only the rows left out and those only the target holds (no deletes were allowed) are found again,
    // as the same rows.
    const Comparison second = compare();
    ASSERT_EQ(second.state, "succeeded");
    EXPECT_EQ(second.missing, 1);
    EXPECT_EQ(second.differing, 1);
    EXPECT_EQ(second.extra, first.extra);
    // The drift is the two rows left out plus the rows whose deletes were not allowed. With 4
    // extra rows it would be 6.
    EXPECT_EQ(second.drift, 2 + first.extra);
    EXPECT_EQ(keys(second, table, DifferenceKind::insert), std::vector<std::string>{leftOutInsert});
    EXPECT_EQ(keys(second, table, DifferenceKind::update), std::vector<std::string>{leftOutUpdate});
    // Equal counts could hide different rows, so the keys are compared as well, for the tables
    // that have extra rows.
    for (const auto& t : *second.tables) {
        if (t.state != "succeeded" || t.extra < 1)
            continue;
        EXPECT_EQ(keys(second, t.sourceTable, DifferenceKind::delete_), keys(first, t.sourceTable, DifferenceKind::delete_))
            << t.sourceTable;
    }

    // Once those are written too, the plan is level.
    const Reconciliation rest = reconcile(second, true);
    EXPECT_EQ(rest.changes, second.drift);
    const Comparison third = compare();
    EXPECT_EQ(third.drift, 0);
    EXPECT_TRUE(third.inSync);
}

TEST_F(LevelledWorld, SnapshotLevelsAndChangeCaptureLeavesOnlyTheDeletesItMayNotApply)
{
    const auto started = startSnapshot(client, ready.plan.id, project, true, std::nullopt, FollowAfterSnapshot(false, false));
    ASSERT_TRUE(eventually([&] { return snapshot(client, started.runID).state == "succeeded"; }));
    const auto total = [](const std::map<std::string, std::int64_t>& byTable) {
        std::int64_t n = 0;
        for (const auto& [table, count] : byTable)
            n += count;
        return n;
    };
    // Waits for several skipped deletes, so that one can be left out below while others are still
    // applied.
    ASSERT_TRUE(eventually([&] { return total(skippedDeletesFound(client, ready.plan)) >= 3; }));
    // The stream is stopped before the counts are taken; otherwise a delete arriving between two
    // reads would make them disagree.
    stopStream(client, ready.plan.id);
    const auto events = streamEvents(client, ready.plan.id);
    EXPECT_EQ(std::count_if(events.begin(), events.end(), [](const CDCEvent& e) { return e.type == "delete_skipped"; }),
              streams(client, project).at(0).skippedDeletes)
        << "each delete the target keeps is told in the stream's events";
    const std::map<std::string, std::int64_t> kept = skippedDeletesFound(client, ready.plan);
    const std::int64_t skipped = total(kept);

    // Each compared table differs by the rows whose deletes it skipped, and by nothing else.
    const Comparison first = compare();
    ASSERT_EQ(first.state, "succeeded");
    EXPECT_EQ(first.missing, 0);
    EXPECT_EQ(first.differing, 0);
    EXPECT_EQ(first.extra, skipped);
    const ComparisonTable* picked = nullptr;
    for (const auto& t : *first.tables) {
        if (t.state != "succeeded")
            continue;
        // A table that skipped no deletes may be absent from the map and then must have no extra
        // rows.
        EXPECT_EQ(t.extra, kept.contains(t.sourceTable) ? kept.at(t.sourceTable) : 0) << t.sourceTable;
        if (t.extra >= 1)
            picked = &t;
    }
    ASSERT_TRUE(picked);
    const std::string leftOut = keys(first, picked->sourceTable, DifferenceKind::delete_).at(0);
    setRowsIncluded(client, first.runID, project, picked->sourceTable, DifferenceKind::delete_, {leftOut}, false);

    // The comparison is fetched again because first was read before the row was left out.
    const Reconciliation run = reconcile(comparison(client, first.runID, project), true);
    EXPECT_EQ(run.deleted, skipped - 1);

    const Comparison second = compare();
    // Just the row left out remains, and the next line checks that it is the same row.
    EXPECT_EQ(second.drift, 1);
    EXPECT_EQ(keys(second, picked->sourceTable, DifferenceKind::delete_), std::vector<std::string>{leftOut});
}

} // namespace
} // namespace pindrel::test
