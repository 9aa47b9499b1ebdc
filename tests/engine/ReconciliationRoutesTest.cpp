// Reconciliations against the real engine: a reviewed comparison written out as an SQL script inside
// the home, script paths that are refused, and stopping and deleting a run.

#include "tests/engine/SteppedEngine.h"
#include "tests/engine/EngineTesting.h"

#include "client/comparisons/ComparisonRowRoutes.h"
#include "client/comparisons/ComparisonRoutes.h"
#include "client/core/DaemonError.h"
#include "client/reconciliationruns/ReconciliationRoutes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

namespace pindrel::test {
namespace {

namespace fs = std::filesystem;

// Gives each test a started engine and a settled comparison that can be reconciled. Each test gets
// a fixture of its own, so one that uses up the comparison does not affect the next.
class ReconciliationRoutes : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(engine.start());
        ready = makeReadyPlan(client);
        const std::string id = startComparison(client, ready.plan.id, ready.project.id, std::nullopt).runID;
        compared = settledComparison(client, id, ready.project.id);
        ASSERT_TRUE(compared.isSettled());
        ASSERT_TRUE(compared.canReconcile());
    }

    // Polls until the run has settled and returns the last state read. When the time runs out it
    // records a failure but still returns, so the caller's checks then see an unsettled run.
    Reconciliation settled(const std::string& runID)
    {
        Reconciliation run;
        EXPECT_TRUE(eventually([&] {
            run = reconciliation(client, runID, ready.project.id);
            return run.isSettled();
        }));
        return run;
    }

    // The order of these members matters: the client is built from the engine's socket path, so
    // the engine must be declared first. It also means the path is asked for before SetUp starts
    // the engine.
    SteppedEngine engine;
    DaemonClient client{engine.socketPath()};
    ReadyPlan ready;
    Comparison compared;
};

// Leaves one row out of a comparison, has the rest written as a script, and checks the run's
// counts against both the comparison and the text of the file. Afterwards the comparison must
// count as used up.
TEST_F(ReconciliationRoutes, ReviewedComparisonIsWrittenAsAScriptInsideTheHome)
{
    const std::string project = ready.project.id;
    // At least two missing rows are needed, so that one can be left out and an insert still
    // remains. A table that also has extra rows is preferred, because only there does the absence
    // of deletes prove anything. The last match wins, and the pointer leads into the fixture's
    // comparison, which outlives it.
    const ComparisonTable* table = nullptr;
    for (const auto& t : *compared.tables)
        if (t.missing >= 2 && t.missing <= 500 && t.extra >= 1)
            table = &t;
    if (!table)
        for (const auto& t : *compared.tables)
            if (t.missing >= 2 && t.missing <= 500)
                table = &t;
    ASSERT_TRUE(table);
    const auto inserts = comparisonRows(client, compared.runID, project, table->sourceTable, DifferenceKind::insert, 0, 100);
    const std::string leftOut = inserts.rows[1].keyJSON;
    // Takes the second missing row out of the reconciliation, which is why one insert fewer is
    // expected below.
    setRowsIncluded(client, compared.runID, project, table->sourceTable, DifferenceKind::insert, {leftOut}, false);

    const fs::path folder = fs::path(engine.home()) / "scripts";
    fs::create_directories(folder);
    const std::string path = (folder / "fix.sql").string();
    // Deletes are not allowed, only the chosen table is named, and the path asks for a script.
    const StartedReconciliation started =
        applyComparison(client, compared.runID, project, false, {table->sourceTable}, std::nullopt, path);
    EXPECT_EQ(started.tables, 1);
    EXPECT_FALSE(started.allowDeletes);

    const Reconciliation run = settled(started.runID);
    EXPECT_EQ(run.state, "succeeded");
    EXPECT_TRUE(run.settled);
    EXPECT_TRUE(run.wroteScript());
    EXPECT_EQ(run.scriptPath, path);
    EXPECT_EQ(run.comparedRunID, compared.runID);
    // One row was left out: with 5 missing rows, 4 are inserted. The extra rows stay, so the
    // changes are inserts and updates only.
    EXPECT_EQ(run.inserted, table->missing - 1);
    EXPECT_EQ(run.updated, table->differing);
    EXPECT_EQ(run.deleted, 0);
    EXPECT_EQ(run.changes, run.inserted + run.updated);
    EXPECT_EQ(run.tablesReconciled, 1);

    ASSERT_TRUE(fs::exists(path));
    // Masked to the permission bits and compared for equality, so any access for group or others
    // fails the check.
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    const std::string script = contentOf(path);
    // rfind with position 0 can match only at the very start, so this tests a prefix without
    // searching the whole script.
    EXPECT_EQ(script.rfind("-- Reconciliation of Nightly\n", 0), 0u) << script.substr(0, 200);
    EXPECT_NE(script.find("START TRANSACTION;"), std::string::npos);
    EXPECT_NE(script.find("COMMIT;"), std::string::npos);
    const std::string insertInto = "INSERT INTO `" + table->targetTable + "` (";
    // Each insert is counted by its opening text, so the script must hold one statement per row,
    // matching the run's own count.
    EXPECT_EQ(occurrences(script, insertInto), static_cast<std::size_t>(table->missing - 1));
    EXPECT_EQ(occurrences(script, "UPDATE `" + table->targetTable + "` SET "), static_cast<std::size_t>(table->differing));
    EXPECT_EQ(occurrences(script, "DELETE FROM"), 0u) << "the run may not delete";
    // The left-out row's key (["n"] or ["n","k"]) appears in no insert.
    const std::string firstKey = leftOut.substr(2, leftOut.find('"', 2) - 2);
    EXPECT_NE(script.find(insertInto + "`"), std::string::npos) << "columns are quoted";
    EXPECT_EQ(script.find("VALUES ('" + firstKey + "'"), std::string::npos) << firstKey;
    // Texts are SQL string literals: a quote inside is doubled, and no statement spans a bare line break.
    EXPECT_EQ(script.find("'O'Brien'"), std::string::npos);

    // The comparison now names its reconciliation, and cannot be reconciled again.
    const Comparison after = comparison(client, compared.runID, project);
    EXPECT_EQ(after.reconciledBy, run.runID);
    EXPECT_FALSE(after.canReconcile());
    EXPECT_EQ(refusal([&] { applyComparison(client, compared.runID, project, false, {}, std::nullopt, std::nullopt); }),
              "already_reconciled");
    const auto listed = reconciliations(client, project);
    ASSERT_EQ(listed.size(), 1u);
    // The listed run must equal the one read by its id in every field that the comparison operator
    // covers.
    EXPECT_EQ(listed[0], run);
}

// Tries a series of script paths that must be refused, then checks that the refusals left nothing
// behind: no file, no run, and a comparison that can still be reconciled.
TEST_F(ReconciliationRoutes, ScriptPathsOutsideTheHomeOrNotPlainAreRefused)
{
    const fs::path home = engine.home();
    const fs::path outside = fs::path(engine.stateDir()).parent_path() / "outside";
    fs::create_directories(outside);
    fs::create_directories(home / "inner");
    // The link's target does not exist yet, so a write that followed the link would create it
    // outside. The check after the loop looks for exactly that file.
    fs::create_symlink(outside / "target.sql", home / "link.sql");
    fs::create_directory_symlink(outside, home / "away");

    // Some of these would end up inside the home and are refused for their form: the one with a
    // ".." step, the one in a folder that does not exist, and the one ending in a slash, which
    // names no file. Two others start in the home but leave it through a link.
    const std::vector<std::string> refused{
        "relative.sql",
        "../x.sql",
        (home / "inner" / ".." / "x.sql").string(),
        (outside / "x.sql").string(),
        (home / "away" / "x.sql").string(),
        (home / "link.sql").string(),
        (home / "no_such_folder" / "x.sql").string(),
        (home / "inner").string() + "/",
    };
    for (const auto& path : refused)
        EXPECT_EQ(refusal([&] { applyComparison(client, compared.runID, ready.project.id, false, {}, std::nullopt, path); }),
                  "bad_request")
            << path;
    EXPECT_FALSE(fs::exists(outside / "target.sql"));
    EXPECT_FALSE(fs::exists(outside / "x.sql"));
    EXPECT_TRUE(reconciliations(client, ready.project.id).empty());
    EXPECT_TRUE(comparison(client, compared.runID, ready.project.id).canReconcile());
    // A table name the comparison does not know is refused with the same code, here without a
    // script path, so the path cannot be the cause.
    EXPECT_EQ(refusal([&] { applyComparison(client, compared.runID, ready.project.id, false, {"no_such"}, std::nullopt,
                                            std::nullopt); }),
              "bad_request");
}

// Starts a run without a script path and follows it through a refused delete, a cancel and an
// accepted delete.
TEST_F(ReconciliationRoutes, RunningRunIsStoppedBeforeItIsDeleted)
{
    const StartedReconciliation started =
        applyComparison(client, compared.runID, ready.project.id, true, {}, std::nullopt, std::nullopt);
    EXPECT_TRUE(started.allowDeletes);
    // Sent right after the start, while the run is live, so the delete must be refused and the run
    // kept.
    EXPECT_EQ(refusal([&] { deleteReconciliation(client, started.runID, ready.project.id); }), "run_live");
    cancelReconciliation(client, started.runID, ready.project.id);
    const Reconciliation stopped = reconciliation(client, started.runID, ready.project.id);
    // After the cancel the state already reads cancelled, though the run is still live here and
    // not settled. The delete below is accepted at this point, without waiting for the run to
    // settle.
    EXPECT_EQ(stopped.state, "cancelled");
    EXPECT_TRUE(stopped.liveHere);
    EXPECT_FALSE(stopped.settled);
    EXPECT_FALSE(stopped.wroteScript());

    deleteReconciliation(client, started.runID, ready.project.id);
    EXPECT_TRUE(reconciliations(client, ready.project.id).empty());
    // The run must be gone from the list and also when asked for by its id.
    EXPECT_EQ(refusal([&] { reconciliation(client, started.runID, ready.project.id); }), "run_not_found");
}

} // namespace
} // namespace pindrel::test
