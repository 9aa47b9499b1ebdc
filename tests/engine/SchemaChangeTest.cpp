// DDL comparison, schema-change planning and applying against the real engine: a plan applied to the
// target makes a second comparison match; destructive changes run only when authorised; statements
// the engine did not plan are refused.

#include "tests/engine/SteppedEngine.h"

#include "client/connections/ConnectionRoutes.h"
#include "client/ddl/DDLRoutes.h"
#include "client/projects/ProjectRoutes.h"
#include "client/schemachanges/SchemaChangeRoutes.h"

#include <gtest/gtest.h>

#include <optional>

namespace pindrel::test {
namespace {

// Identical and cosmetic counts play no part, so tables that differ in spelling alone still match,
// and so does a report with no tables.
bool matches(const DDLReport& r)
{
    return r.summary.different == 0 && r.summary.sourceOnly == 0 && r.summary.targetOnly == 0;
}

// Keeps the plan's order, one statement for each change, so result i of an apply belongs to change
// i of the plan. Authorisation is set on destructive changes alone, even when `authorise` is true.
std::vector<ApplyStatement> statementsOf(const SchemaChangeReport& report, bool authorise)
{
    std::vector<ApplyStatement> out;
    for (const auto& c : report.plan.changes)
        out.push_back(ApplyStatement{c.sql, c.impact, c.table, authorise && c.isDestructive()});
    return out;
}

// Gives each test its own engine, client and project, so schema changes applied in one test cannot
// affect another. Connections are made inside that project, and the helpers search them for
// databases that really differ, since a test on two equal databases would have nothing to plan.
class SchemaChangeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here keeps the test body from running without an engine.
        ASSERT_TRUE(engine.start());
        project = createProject(client, "Schemas").id;
    }

    DaemonConnection connect(const std::string& name, DatabaseEngine kind)
    {
        ConnectionDraft draft;
        draft.name = name;
        draft.engine = kind;
        draft.host = "127.0.0.1";
        draft.port = 1;
        // The planning test expects this same name back as the user whose permissions were
        // checked.
        draft.username = "admin";
        return createConnection(client, draft, project);
    }

    /// Servers vary their built-in tables a little; of the four pairs of databases, one that differs.
    /// Without `drops`, one that a plan can change without dropping anything: a target that only holds
    /// more than its source differs too, but has nothing to add.
    std::optional<std::pair<std::string, std::string>> differingDatabases(const DaemonConnection& a,
                                                                          const DaemonConnection& b,
                                                                          bool drops = true)
    {
        // Tries the pairs in a fixed order and returns the first that fits. A plan is requested
        // just for pairs that already differ, and only when `drops` is false.
        for (const std::string x : {"sales", "inventory"})
            for (const std::string y : {"sales", "inventory"})
                if (!matches(compareDDL(client, a.id, x, b.id, y))
                    && (drops
                        || !planSchemaChanges(client, a.id, x, b.id, y, ChangeDirection::sourceToTarget, false)
                                .plan.changes.empty()))
                    return std::pair{x, y};
        return std::nullopt;
    }

    /// A replica of `source` with a pair of databases that differs as `differingDatabases` asks. Tables
    /// vary with the connection's id, so a replica whose every pair fits is replaced by another.
    std::pair<DaemonConnection, std::pair<std::string, std::string>> differingReplica(const DaemonConnection& source,
                                                                                       bool drops = true)
    {
        // Every attempt creates a new connection and so a new id; replicas that did not fit stay
        // in the project.
        for (int attempt = 1; attempt <= 8; ++attempt) {
            DaemonConnection target = connect("Replica " + std::to_string(attempt), DatabaseEngine::mysql8);
            if (auto dbs = differingDatabases(source, target, drops))
                return {std::move(target), *dbs};
        }
        // This records a failure but does not end the test, and the pair returned holds empty
        // names. Callers must therefore assert that the first name is not empty before using it.
        ADD_FAILURE() << "no replica differs from its source";
        return {};
    }

    // Must stay declared before `client`, whose initializer asks it for the socket path; members
    // are built in order of declaration. The client exists before SetUp starts the engine.
    SteppedEngine engine;
    const DaemonClient client{engine.socketPath(), std::chrono::seconds(30)};
    std::string project;
};

TEST_F(SchemaChangeTest, AppliedPlanMakesTheTargetMatchAndDestructiveChangesWaitForAuthorisation)
{
    const DaemonConnection source = connect("Primary", DatabaseEngine::mysql8);
    const auto [target, dbs] = differingReplica(source);
    ASSERT_FALSE(dbs.first.empty());
    const auto& [sourceDb, targetDb] = dbs;

    const DDLReport before = compareDDL(client, source.id, sourceDb, target.id, targetDb);
    // Counted again from the tables themselves, to check the report's summary against its own
    // details.
    std::int64_t identical = 0, different = 0, sourceOnly = 0, targetOnly = 0;
    for (const auto& t : before.tables) {
        identical += t.status == DDLStatus::identical;
        different += t.status == DDLStatus::different;
        sourceOnly += t.status == DDLStatus::sourceOnly;
        targetOnly += t.status == DDLStatus::targetOnly;
        bool anyDiffers = false;
        for (const auto& l : t.sourceLines)
            anyDiffers = anyDiffers || l.differs;
        for (const auto& l : t.targetLines)
            anyDiffers = anyDiffers || l.differs;
        // Holds in both directions: an identical table has no marked line, and any other status
        // has at least one, including a table that exists on one side.
        EXPECT_EQ(anyDiffers, t.status != DDLStatus::identical) << t.table;
        EXPECT_FALSE(t.cosmeticOnly) << t.table; // same engine, same spelling
        if (t.status == DDLStatus::sourceOnly) {
            // For a table the target lacks, the target's text begins as an SQL comment. Searching
            // backwards from position 0 can match at the very start and nowhere else, so this is a
            // prefix test.
            EXPECT_EQ(t.targetSQL.rfind("-- ", 0), 0u) << t.table;
        }
    }
    EXPECT_EQ(before.summary.identical, identical);
    EXPECT_EQ(before.summary.different, different);
    EXPECT_EQ(before.summary.sourceOnly, sourceOnly);
    EXPECT_EQ(before.summary.targetOnly, targetOnly);

    const SchemaChangeReport plan = planSchemaChanges(client, source.id, sourceDb, target.id, targetDb,
                                                      ChangeDirection::sourceToTarget, true);
    EXPECT_EQ(plan.destinationConnectionID, target.id);
    EXPECT_EQ(plan.destinationDatabase, targetDb);
    EXPECT_TRUE(plan.permissions.canApply);
    EXPECT_EQ(plan.permissions.user, "admin");
    ASSERT_FALSE(plan.plan.changes.empty());
    for (const auto& c : plan.plan.changes) {
        // MySQL quoting, with the table named in every statement.
        EXPECT_NE(c.sql.find("`" + c.table + "`"), std::string::npos) << c.sql;
        EXPECT_FALSE(c.crossEngineRisk) << c.sql;
    }

    // Unconfirmed, destructive changes are skipped and everything else is applied.
    const std::int64_t destructive = plan.counts().destructive;
    const ApplyReport first = applySchemaChanges(client, target.id, targetDb, statementsOf(plan, false));
    ASSERT_EQ(first.results.size(), plan.plan.changes.size());
    EXPECT_EQ(first.skipped, destructive);
    EXPECT_EQ(first.failed, 0);
    EXPECT_EQ(first.applied, static_cast<std::int64_t>(plan.plan.changes.size()) - destructive);
    // Skipped statements leave an apply incomplete even though none failed. With 5 changes of
    // which 2 are destructive, 3 are applied, 2 are skipped and `complete` is false.
    EXPECT_EQ(first.complete, destructive == 0);
    for (std::size_t i = 0; i < first.results.size(); ++i)
        EXPECT_EQ(first.results[i].skipped, plan.plan.changes[i].isDestructive()) << first.results[i].sql;

    // Planned again from the changed target: what was applied is gone from the plan, and exactly
    // the skipped destructive changes remain, held in the last of the three counts.
    const SchemaChangeReport rest = planSchemaChanges(client, source.id, sourceDb, target.id, targetDb,
                                                      ChangeDirection::sourceToTarget, true);
    EXPECT_EQ(rest.counts(), (SchemaChangeReport::Counts{0, 0, destructive}));
    const ApplyReport second = applySchemaChanges(client, target.id, targetDb, statementsOf(rest, true));
    // If the first plan had nothing destructive, this applies an empty list, which must count as
    // complete too.
    EXPECT_TRUE(second.complete);

    const DDLReport after = compareDDL(client, source.id, sourceDb, target.id, targetDb);
    EXPECT_TRUE(matches(after));
    EXPECT_EQ(after.summary.identical, static_cast<std::int64_t>(after.tables.size()));
    EXPECT_TRUE(planSchemaChanges(client, source.id, sourceDb, target.id, targetDb, ChangeDirection::sourceToTarget,
                                  true).plan.changes.empty());
}

TEST_F(SchemaChangeTest, TargetToSourceChangesTheSourceAcrossEnginesWithItsOwnQuoting)
{
    const DaemonConnection source = connect("Warehouse", DatabaseEngine::postgres16);
    const DaemonConnection target = connect("Shop", DatabaseEngine::mysql8);

    const SchemaChangeReport plan = planSchemaChanges(client, source.id, "sales", target.id, "sales",
                                                      ChangeDirection::targetToSource, true);
    // The direction swaps the roles: the PostgreSQL source is now the side that gets changed, so
    // the apply further down goes to its id.
    EXPECT_EQ(plan.destinationConnectionID, source.id);
    EXPECT_EQ(plan.plan.toLabel, "sales on Warehouse");
    EXPECT_FALSE(plan.plan.notes.empty());
    for (const auto& c : plan.plan.changes) {
        EXPECT_NE(c.sql.find("\"" + c.table + "\""), std::string::npos) << c.sql;
        // A backtick anywhere would mean that MySQL's spelling had slipped into a statement meant
        // for PostgreSQL.
        EXPECT_EQ(c.sql.find('`'), std::string::npos) << c.sql;
        // Definitions carried over from another engine must be marked as a risk; for destructive
        // changes the test asserts nothing about the mark.
        if (!c.isDestructive()) {
            EXPECT_TRUE(c.crossEngineRisk) << c.sql;
        }
    }
    EXPECT_TRUE(applySchemaChanges(client, source.id, "sales", statementsOf(plan, true)).complete);

    // Only the spelling differs now: every table is identical, and cosmetic.
    const DDLReport after = compareDDL(client, source.id, "sales", target.id, "sales");
    EXPECT_TRUE(matches(after));
    // Cosmetic tables are counted among the identical ones and not as different, which is why this
    // and `matches` hold together.
    EXPECT_EQ(after.summary.cosmetic, static_cast<std::int64_t>(after.tables.size()));
    for (const auto& t : after.tables)
        EXPECT_TRUE(t.cosmeticOnly) << t.table;
}

TEST_F(SchemaChangeTest, StatementsTheEngineDidNotPlanAreRefusedAndStopTheRest)
{
    const DaemonConnection source = connect("Primary", DatabaseEngine::mysql8);
    // Asks for a pair whose plan has changes even without drops. Otherwise there might be no
    // planned statement left behind the foreign one to show that it was stopped.
    const auto [target, dbs] = differingReplica(source, false);
    ASSERT_FALSE(dbs.first.empty());
    const SchemaChangeReport plan = planSchemaChanges(client, source.id, dbs.first, target.id, dbs.second,
                                                      ChangeDirection::sourceToTarget, false);
    ASSERT_FALSE(plan.plan.changes.empty());
    std::vector<ApplyStatement> statements = statementsOf(plan, true);
    // Labelled additive and authorised although it drops a database, so neither the label nor the
    // authorisation may get it through. It goes first because the planned statements after it must
    // then be held back.
    statements.insert(statements.begin(), ApplyStatement{"DROP DATABASE sales", ChangeImpact::additive, "x", true});

    const ApplyReport report = applySchemaChanges(client, target.id, dbs.second, statements);
    EXPECT_FALSE(report.complete);
    EXPECT_EQ(report.applied, 0);
    EXPECT_EQ(report.failed, 1);
    // With 3 planned changes there are 4 statements: 1 fails, 3 are skipped and none is applied.
    EXPECT_EQ(report.skipped, static_cast<std::int64_t>(statements.size()) - 1);
    ASSERT_TRUE(report.results[0].error);
    EXPECT_FALSE(report.results[0].ok);
    EXPECT_FALSE(matches(compareDDL(client, source.id, dbs.first, target.id, dbs.second)));

    // The same plan applied to another database than it was made for is refused as well.
    const std::string other = dbs.second == "sales" ? "inventory" : "sales";
    // One failure however many statements the plan has, since the first refusal stops the rest.
    EXPECT_EQ(applySchemaChanges(client, target.id, other, statementsOf(plan, true)).failed, 1);

    try {
        compareDDL(client, source.id, "nowhere", target.id, "sales");
        // Reached when the call wrongly succeeds; it throws no DaemonException, so the handler
        // below cannot hide it.
        ADD_FAILURE() << "an unknown database was compared";
    } catch (const DaemonException& e) {
        // Asserted first because the next line dereferences the result, which is null for any
        // other kind of error.
        ASSERT_TRUE(e.error().as<DaemonError::Rejected>());
        EXPECT_EQ(e.error().as<DaemonError::Rejected>()->error.code, "database_not_found");
    }
}

} // namespace
} // namespace pindrel::test
