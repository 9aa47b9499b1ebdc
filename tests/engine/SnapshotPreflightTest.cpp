// A plan's snapshot preflight against the real engine: what can be copied, what would be destroyed,
// whether change capture could follow, and the tables a mapping can no longer copy.

#include "tests/engine/EngineProcess.h"
#include "tests/engine/EngineTesting.h"

#include "client/connections/ConnectionRoutes.h"
#include "client/mapping/MappingRoutes.h"
#include "client/plans/PlanRoutes.h"
#include "client/snapshots/SnapshotRoutes.h"

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

// Runs snapshot preflights against a live engine process and checks the counts, flags and problems
// they report. Each test gets its own engine, started in SetUp, and a ready plan whose ids go into
// the preflight calls. One test takes that plan unchanged, one saves a mapping with a broken pair,
// and one builds a second plan on a PostgreSQL connection.
class SnapshotPreflightTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A failed start ends SetUp here and gtest skips the test body, so no test talks to an
        // engine that is not running.
        ASSERT_TRUE(engine.start());
        ready = makeReadyPlan(client);
    }

    // Must stay above client, whose initializer reads the socket path from it; the client is also
    // destroyed first.
    EngineProcess engine;
    DaemonClient client{engine.socketPath()};
    ReadyPlan ready;
};

TEST_F(SnapshotPreflightTest, ReadyPlanIsRunnableAndFollowable)
{
    const SnapshotPreflight p = snapshotPreflight(client, ready.plan.id, ready.project.id);
    EXPECT_EQ(p.planID, ready.plan.id);
    EXPECT_EQ(p.planName, "Nightly");
    EXPECT_EQ(p.sourceDatabase, "sales");
    // The expected count comes from the mapping itself: a pair adds 1 only when it is both
    // selected and paired.
    std::size_t selected = 0;
    for (const auto& pair : ready.plan.mapping->pairs)
        selected += pair.selected && pair.isPaired();
    ASSERT_EQ(p.tables.size(), selected);
    EXPECT_EQ(p.tablesRunnable, static_cast<std::int64_t>(selected));
    EXPECT_EQ(p.tablesBlocked, 0);
    EXPECT_TRUE(p.runnable);

    std::int64_t rows = 0;
    for (const auto& t : p.tables) {
        rows += t.rowEstimate;
        EXPECT_FALSE(t.blocked) << t.sourceTable;
        // Holds in both directions: a table with key columns must be resumable, one without must
        // not be.
        EXPECT_EQ(t.resumable, !t.keyColumns.empty()) << t.sourceTable;
        if (t.sourceTable == "order_items") {
            EXPECT_EQ(t.keyColumns, (std::vector<std::string>{"order_id", "line"}));
        }
    }
    EXPECT_EQ(p.rowsEstimated, rows);
    // The built-in target tables hold rows, so every copy replaces some.
    EXPECT_EQ(p.tablesDestructive, static_cast<std::int64_t>(selected));
    EXPECT_TRUE(p.followable);
    EXPECT_TRUE(p.followProblems.empty());
    EXPECT_TRUE(p.binlogFile);
    EXPECT_TRUE(p.sourceMissingPrivileges.empty());
}

TEST_F(SnapshotPreflightTest, TablePairedToAMissingTargetTableBlocksTheSnapshot)
{
    // The preflight is given only ids, so the edited copy has to be saved to the plan before it
    // can count.
    Mapping mapping = *ready.plan.mapping;
    TablePair* pair = nullptr;
    // Only the first usable pair is taken, which is why exactly one blocked table is expected
    // below.
    for (auto& p : mapping.pairs)
        if (p.selected && p.isPaired() && !pair)
            pair = &p;
    ASSERT_NE(pair, nullptr);
    pair->targetTable = "no_such_table";
    savePlan(client, ready.plan.id, std::nullopt, mapping);

    const SnapshotPreflight p = snapshotPreflight(client, ready.plan.id, ready.project.id);
    EXPECT_FALSE(p.runnable);
    EXPECT_EQ(p.tablesBlocked, 1);
    // Stays false when the table is absent, unblocked, or blocked for a reason that does not name
    // it.
    bool blockedShown = false;
    for (const auto& t : p.tables)
        if (t.targetTable == "no_such_table")
            blockedShown = t.blocked && t.blocked->find("no_such_table") != std::string::npos;
    EXPECT_TRUE(blockedShown);
}

TEST_F(SnapshotPreflightTest, PostgresSourceCannotBeFollowedAndAnUnknownPlanIsNotFound)
{
    ConnectionDraft draft;
    draft.name = "Warehouse";
    draft.engine = DatabaseEngine::postgres16;
    draft.host = "127.0.0.1";
    draft.port = 1;
    const DaemonConnection pg = createConnection(client, draft, ready.project.id);
    const MappingPreview preview = previewMapping(client, pg.id, "sales", ready.target.id, "sales");
    const SavedPlan plan = createPlan(client, ready.project.id, "From PG", pg.id, "sales", ready.target.id, "sales",
                                      preview.mapping);
    const SnapshotPreflight p = snapshotPreflight(client, plan.id, ready.project.id);
    EXPECT_FALSE(p.followable);
    EXPECT_EQ(p.followProblems.size(), 1u);
    EXPECT_FALSE(p.binlogFile);

    try {
        snapshotPreflight(client, "plan_missing", ready.project.id);
        ADD_FAILURE() << "an unknown plan was checked";
    } catch (const DaemonException& e) {
        // Asserted first because the next line dereferences the same result.
        ASSERT_TRUE(e.error().as<DaemonError::Rejected>());
        EXPECT_EQ(e.error().as<DaemonError::Rejected>()->error.code, "plan_not_found");
    }
}

} // namespace
} // namespace pindrel::test
