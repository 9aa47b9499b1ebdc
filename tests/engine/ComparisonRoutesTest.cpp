// Comparisons against the real engine: a run walks the plan's tables and finds differing rows, which
// are paged and reviewed; a running run refuses deletion until it is stopped.

#include "tests/engine/SteppedEngine.h"
#include "tests/engine/EngineTesting.h"

#include "client/comparisons/ComparisonRowRoutes.h"
#include "client/comparisons/ComparisonRoutes.h"
#include "client/core/DaemonError.h"
#include "client/overview/OverviewRoutes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <set>
#include <thread>

namespace pindrel::test {
namespace {

// Each test starts its own engine with one ready plan, so lists and totals contain only what that
// test created.
class ComparisonRoutes : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(engine.start());
        ready = makeReadyPlan(client);
    }

    // Waits for the run to finish and returns its full record. A run that does not settle is
    // reported as a failure, but the record is still returned.
    Comparison settled(const std::string& runID)
    {
        const Comparison run = settledComparison(client, runID, ready.project.id);
        EXPECT_TRUE(run.isSettled());
        return run;
    }

    // Picks a table by its figures, so tests need not know which table the simulation gave which
    // differences. The reference points into run, so the caller must keep that record alive and
    // must not pass a temporary. Without a match the test fails but goes on with the first table,
    // so the list must not be empty.
    const ComparisonTable& tableWith(const Comparison& run, const std::function<bool(const ComparisonTable&)>& test)
    {
        for (const auto& t : *run.tables)
            if (test(t))
                return t;
        ADD_FAILURE() << "no table of the run fits";
        return run.tables->front();
    }

    SteppedEngine engine;
    DaemonClient client{engine.socketPath()};
    ReadyPlan ready;
};

TEST_F(ComparisonRoutes, RunSettlesWithItsTablesAddingUpToItsTotals)
{
    const StartedComparison started = startComparison(client, ready.plan.id, ready.project.id, 5000);
    EXPECT_GT(started.tables, 0);
    // Relies on the first run still being in progress: a second comparison of the same plan is
    // refused until it settles.
    EXPECT_EQ(refusal([&] { startComparison(client, ready.plan.id, ready.project.id, std::nullopt); }),
              "comparison_running");

    const Comparison run = settled(started.runID);
    EXPECT_EQ(run.state, "succeeded");
    EXPECT_TRUE(run.liveHere);
    EXPECT_TRUE(run.canReconcile());
    EXPECT_FALSE(run.inSync);
    ASSERT_TRUE(run.tables);
    EXPECT_EQ(static_cast<std::int64_t>(run.tables->size()), started.tables);
    // The totals are added up again from the tables, so a run whose summary drifts apart from its
    // tables is caught.
    std::int64_t missing = 0, differing = 0, extra = 0, compared = 0, skipped = 0;
    for (const auto& t : *run.tables) {
        missing += t.missing;
        differing += t.differing;
        extra += t.extra;
        // Adds 1 for a table that was compared and 0 otherwise.
        compared += t.state == "succeeded";
        skipped += t.wasSkipped();
        EXPECT_EQ(t.differences, t.missing + t.differing + t.extra) << t.sourceTable;
        // Only compared tables are held to this: a skipped table can show zero differences without
        // being known to be in sync.
        if (t.state == "succeeded") {
            EXPECT_EQ(t.inSync, t.differences == 0) << t.sourceTable;
        }
    }
    EXPECT_EQ(run.missing, missing);
    EXPECT_EQ(run.differing, differing);
    EXPECT_EQ(run.extra, extra);
    EXPECT_EQ(run.drift, missing + differing + extra);
    EXPECT_EQ(run.tablesCompared, compared);
    EXPECT_EQ(run.tablesSkipped, skipped);
    // In a successful run each table ends either compared or skipped; there is no third outcome.
    EXPECT_EQ(compared + skipped, run.tablesTotal);

    // The same comparison read twice is the same record, and it is listed.
    EXPECT_EQ(comparison(client, run.runID, ready.project.id), run);
    const auto listed = comparisons(client, ready.project.id);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0].runID, run.runID);
    // Another project does not see it.
    EXPECT_EQ(refusal([&] { comparison(client, run.runID, "proj_other"); }), "run_not_found");
}

TEST_F(ComparisonRoutes, RowsArePagedAndExcludedRowsComeBack)
{
    const Comparison run = settled(startComparison(client, ready.plan.id, ready.project.id, std::nullopt).runID);
    // At least three rows are needed, because rows 0, 1 and 2 are addressed below.
    const ComparisonTable& table = tableWith(run, [](const ComparisonTable& t) { return t.differing >= 3; });
    const std::string& name = table.sourceTable;
    const std::string& id = run.runID;
    const std::string& project = ready.project.id;

    const ComparisonRowPage page = comparisonRows(client, id, project, name, DifferenceKind::update, 0, 100);
    EXPECT_EQ(page.table, name);
    EXPECT_EQ(page.kind, "update");
    EXPECT_EQ(page.found, table.differing);
    EXPECT_FALSE(page.keyColumns.empty());
    // Relies on the differing rows fitting into one page of 100.
    ASSERT_EQ(static_cast<std::int64_t>(page.rows.size()), table.differing);
    std::set<std::string> keys;
    for (const auto& row : page.rows) {
        // An update exists on both sides, with one value per column, and the two sides must differ
        // somewhere.
        ASSERT_TRUE(row.source && row.target);
        EXPECT_EQ(row.source->size(), page.columns.size());
        EXPECT_NE(*row.source, *row.target);
        EXPECT_EQ(row.key.size(), page.keyColumns.size());
        EXPECT_TRUE(row.included);
        keys.insert(row.keyJSON);
    }
    // Rows are included or excluded by this key, so a repeated key would make one request hit two
    // rows.
    EXPECT_EQ(keys.size(), page.rows.size()) << "row keys repeat";

    // Inserts show only the source, deletes only the target.
    const auto inserts = comparisonRows(client, id, project, name, DifferenceKind::insert, 0, 10);
    ASSERT_FALSE(inserts.rows.empty());
    EXPECT_TRUE(inserts.rows[0].source && !inserts.rows[0].target);

    // Two rows out, then one of them back.
    const std::vector<std::string> two{page.rows[0].keyJSON, page.rows[2].keyJSON};
    RowsIncluded answer = setRowsIncluded(client, id, project, name, DifferenceKind::update, two, false);
    // changed counts the rows this call switched, and excluded counts those now left out. The
    // calls here give 2 and 2, then 0 and 2 on repeating, then 1 and 1 after one row returns.
    EXPECT_EQ(answer.changed, 2);
    EXPECT_EQ(answer.excluded, 2);
    answer = setRowsIncluded(client, id, project, name, DifferenceKind::update, two, false);
    EXPECT_EQ(answer.changed, 0) << "excluding an excluded row changes nothing";
    // Reading the page again must give the rows in the same order, or the checks by index would
    // look at the wrong rows.
    auto again = comparisonRows(client, id, project, name, DifferenceKind::update, 0, 100);
    EXPECT_FALSE(again.rows[0].included);
    EXPECT_TRUE(again.rows[1].included);
    EXPECT_FALSE(again.rows[2].included);
    EXPECT_EQ(comparison(client, id, project).excludedRows(), 2);
    answer = setRowsIncluded(client, id, project, name, DifferenceKind::update, {two[0]}, true);
    EXPECT_EQ(answer.changed, 1);
    EXPECT_EQ(answer.excluded, 1);

    // An empty list is every row of the kind, in or out; keys the page never listed change nothing.
    answer = setRowsIncluded(client, id, project, name, DifferenceKind::update, {}, false);
    // One row is already out at this point, so it is not counted as changed. With 5 differing
    // rows, 4 change and 5 are excluded.
    EXPECT_EQ(answer.changed, table.differing - 1);
    EXPECT_EQ(answer.excluded, table.differing);
    // A single row can come back after the whole kind was excluded: of 5 excluded rows, 4 remain.
    answer = setRowsIncluded(client, id, project, name, DifferenceKind::update, {page.rows[1].keyJSON}, true);
    EXPECT_EQ(answer.excluded, table.differing - 1);
    EXPECT_TRUE(comparisonRows(client, id, project, name, DifferenceKind::update, 0, 100).rows[1].included);
    answer = setRowsIncluded(client, id, project, name, DifferenceKind::update, {}, true);
    EXPECT_EQ(answer.excluded, 0);
    // Well-formed as a key but matching no row, so it is ignored and not refused.
    answer = setRowsIncluded(client, id, project, name, DifferenceKind::update, {"[\"no such row\"]"}, false);
    EXPECT_EQ(answer.changed, 0);
    EXPECT_EQ(comparison(client, id, project).excludedRows(), 0);
}

TEST_F(ComparisonRoutes, RowsLeftOutLeaveDriftTheSumOfTheCountsEverywhereItIsReported)
{
    const Comparison found = settled(startComparison(client, ready.plan.id, ready.project.id, std::nullopt).runID);
    // The table must offer the three rows left out below: one insert and two updates.
    const ComparisonTable& table =
        tableWith(found, [](const ComparisonTable& t) { return t.differing >= 2 && t.missing >= 1; });
    const std::string& id = found.runID;
    const std::string& project = ready.project.id;
    // Collects the keys of the first n rows of a kind, in page order.
    const auto keysOf = [&](DifferenceKind kind, std::int64_t n) {
        std::vector<std::string> keys;
        for (const auto& row : comparisonRows(client, id, project, table.sourceTable, kind, 0, n).rows)
            keys.push_back(row.keyJSON);
        return keys;
    };
    setRowsIncluded(client, id, project, table.sourceTable, DifferenceKind::insert, keysOf(DifferenceKind::insert, 1),
                    false);
    setRowsIncluded(client, id, project, table.sourceTable, DifferenceKind::update, keysOf(DifferenceKind::update, 2),
                    false);

    // Read again because found still holds the figures from before the exclusions; the two are
    // compared. A drift of 10 would now be 7.
    const Comparison run = comparison(client, id, project);
    EXPECT_EQ(run.excludedRows(), 3);
    EXPECT_EQ(run.drift, found.drift - 3);
    EXPECT_EQ(run.drift, run.missing + run.differing + run.extra);
    std::int64_t tableDrift = 0;
    for (const auto& t : *run.tables) {
        // The same reduction must reach the table's counts, the sum over tables and the run's
        // totals.
        EXPECT_EQ(t.differences, t.missing + t.differing + t.extra) << t.sourceTable;
        tableDrift += t.differences;
    }
    EXPECT_EQ(tableDrift, run.drift);
    // Looks the table up in the new record, since table refers to the old one.
    EXPECT_EQ(tableWith(run, [&](const ComparisonTable& t) { return t.sourceTable == table.sourceTable; }).differences,
              table.differences - 3);

    // The history lists the same figures, and the plan's health names the same drift.
    const auto listed = comparisons(client, project);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_EQ(listed[0], run);
    // The qualified name is needed: the variable being declared is also called overview and would
    // hide the function in its own initialiser.
    const OverviewSnapshot overview = pindrel::overview(client, project);
    ASSERT_EQ(overview.planHealth.plans.size(), 1u);
    const auto& parts = overview.planHealth.plans[0].components;
    // The component is found by its key, so the order of the health parts does not matter.
    const auto reconciliation = std::find_if(parts.begin(), parts.end(),
                                             [](const PlanHealthComponent& c) { return c.key == "reconciliation"; });
    ASSERT_NE(reconciliation, parts.end());
    EXPECT_EQ(reconciliation->detail,
              "The " + std::to_string(run.drift) + " differing rows of the last comparison are not reconciled.");
}

TEST_F(ComparisonRoutes, LargeTablesKeepTheFirstDifferencesAndPageThroughThem)
{
    const Comparison run = settled(startComparison(client, ready.plan.id, ready.project.id, std::nullopt).runID);
    // More than 500 missing rows are needed to go past the number the engine keeps for listing.
    const ComparisonTable& big = tableWith(run, [](const ComparisonTable& t) { return t.missing > 500; });
    const auto first = comparisonRows(client, run.runID, ready.project.id, big.sourceTable, DifferenceKind::insert, 0, 100);
    // kept is the number of rows that can be paged through, while found remains the true count.
    EXPECT_TRUE(first.truncated());
    EXPECT_EQ(first.kept, 500);
    EXPECT_EQ(first.found, big.missing);
    // Starting at 450 with 500 rows kept leaves 50, although 100 were asked for.
    const auto last = comparisonRows(client, run.runID, ready.project.id, big.sourceTable, DifferenceKind::insert, 450, 100);
    EXPECT_EQ(last.rows.size(), 50u);
    EXPECT_EQ(last.offset, 450);
    // An offset equal to the kept count is just past the end and gives an empty page, not an
    // error.
    const auto past = comparisonRows(client, run.runID, ready.project.id, big.sourceTable, DifferenceKind::insert, 500, 100);
    EXPECT_TRUE(past.rows.empty());
    // Adding the page size of 100 to this offset would overflow a 64-bit integer, so the end of
    // the page must not be computed by plain addition.
    const auto far = comparisonRows(client, run.runID, ready.project.id, big.sourceTable, DifferenceKind::insert,
                                    std::numeric_limits<std::int64_t>::max() - 1, 100);
    EXPECT_TRUE(far.rows.empty());
    EXPECT_NE(first.rows[0].keyJSON, last.rows[0].keyJSON);

    // Excluding the whole kind covers the rows that cannot be listed too.
    const auto all = setRowsIncluded(client, run.runID, ready.project.id, big.sourceTable, DifferenceKind::insert, {}, false);
    // The count is that of the rows found, not the 500 kept, so the exclusion is not limited to
    // listed keys.
    EXPECT_EQ(all.excluded, big.missing);
}

TEST_F(ComparisonRoutes, RowRequestsNamingNothingKnownAreRefused)
{
    const Comparison run = settled(startComparison(client, ready.plan.id, ready.project.id, std::nullopt).runID);
    const std::string table = run.tables->front().sourceTable;
    EXPECT_EQ(refusal([&] { comparisonRows(client, run.runID, ready.project.id, "no_such", DifferenceKind::update, 0, 10); }),
              "table_not_found");
    // A page size of zero and a negative offset are malformed requests, unlike an offset past the
    // end, which is answered with no rows.
    EXPECT_EQ(refusal([&] { comparisonRows(client, run.runID, ready.project.id, table, DifferenceKind::update, 0, 0); }),
              "bad_request");
    EXPECT_EQ(refusal([&] { comparisonRows(client, run.runID, ready.project.id, table, DifferenceKind::update, -1, 10); }),
              "bad_request");
    EXPECT_EQ(refusal([&] { comparisonRows(client, "cmp_none", ready.project.id, table, DifferenceKind::update, 0, 10); }),
              "run_not_found");
    // The last argument may be absent, but when given it must not be 0.
    EXPECT_EQ(refusal([&] { startComparison(client, ready.plan.id, ready.project.id, 0); }), "bad_request");
}

TEST_F(ComparisonRoutes, RunningRunIsStoppedBeforeItIsDeleted)
{
    const StartedComparison started = startComparison(client, ready.plan.id, ready.project.id, std::nullopt);
    // Needs the run to be still in progress, so it comes directly after the start.
    EXPECT_EQ(refusal([&] { deleteComparison(client, started.runID, ready.project.id); }), "run_live");
    EXPECT_EQ(refusal([&] {
                  setRowsIncluded(client, started.runID, ready.project.id, "customers", DifferenceKind::insert, {}, false);
              }),
              "comparison_not_finished")
        << "excluding every row of a table not yet compared would leave out rows nobody has seen";
    cancelComparison(client, started.runID, ready.project.id);
    // A cancelled run also gets a completion time, but its partial findings cannot be reconciled.
    const Comparison stopped = comparison(client, started.runID, ready.project.id);
    EXPECT_EQ(stopped.state, "cancelled");
    EXPECT_TRUE(stopped.completedAt);
    EXPECT_FALSE(stopped.canReconcile());
    // A stopped run stays stopped.
    engine.advance(std::chrono::milliseconds(300));
    // Time has moved on since the cancel, so a run that kept working would have changed its state
    // by now.
    EXPECT_EQ(comparison(client, started.runID, ready.project.id).state, "cancelled");

    // The call refused as "run_live" above is accepted once the run is stopped; repeating it finds
    // no run.
    deleteComparison(client, started.runID, ready.project.id);
    EXPECT_TRUE(comparisons(client, ready.project.id).empty());
    EXPECT_EQ(refusal([&] { deleteComparison(client, started.runID, ready.project.id); }), "run_not_found");
}

} // namespace
} // namespace pindrel::test
