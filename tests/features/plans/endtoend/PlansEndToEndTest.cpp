// The plans area against the real stand-in engine: list and check a plan, compare both sides' DDL, plan
// and apply the schema changes (the owner check doubled) until a second comparison matches, save hooks.
#include "client/connections/ConnectionRoutes.h"
#include "client/plans/PlanRoutes.h"
#include "client/projects/ProjectRoutes.h"
#include "features/plans/coordinator/PlansCoordinator.h"
#include "features/plans/ddl/DDLModel.h"
#include "features/plans/hooks/PlanHooksModel.h"
#include "features/plans/schemachanges/SchemaChangeModel.h"
#include "tests/engine/EngineProcess.h"
#include "tests/support/OwnerCheckDouble.h"
#include "tests/support/RouteEngine.h"
#include "tests/support/StandInConnection.h"

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

// Each test gets its own engine process, project and pair of connections. The client is a member
// built from the engine's socket path before SetUp() starts the engine, so that path must be known
// from construction and `engine` must stay declared ahead of `client`.
class PlansOnEngine : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(engine.start()) << "the stand-in engine did not start";
        project = createProject(client, "Plans").id;
        source = standInConnection(client, project, "Primary");
        target = standInConnection(client, project, "Replica");
    }

    // Runs one comparison to its end; false means it timed out or the model holds an error. The
    // signal is connected before compare() so that an early finish counts, and disconnected
    // afterwards because the lambda refers to a local.
    bool compared(DDLModel& model, const std::string& sourceDb, const std::string& targetDb)
    {
        bool done = false;
        const auto c = QObject::connect(&model, &DDLModel::compareFinished, [&] { done = true; });
        model.compare(source.id, sourceDb, target.id, targetDb);
        const bool ok = waitUntil([&] { return done; });
        QObject::disconnect(c);
        return ok && !model.error();
    }
    // Reads the report without checking for one, so call it only after compared() has returned
    // true.
    static bool differs(const DDLModel& model)
    {
        const DDLSummary& s = model.report()->summary;
        return s.different + s.sourceOnly + s.targetOnly > 0;
    }

    EngineProcess engine;
    const DaemonClient client{engine.socketPath(), std::chrono::seconds(30)};
    std::string project;
    DaemonConnection source;
    DaemonConnection target;
};

TEST_F(PlansOnEngine, ListCheckCompareApplyUntilTheSidesMatchAndSaveHooks)
{
    const SavedPlan saved = createPlan(client, project, "Sales copy", source.id, "sales", target.id, "sales", Mapping{});

    PlansCoordinator coordinator;
    coordinator.setClient(client);
    coordinator.setProject(QString::fromStdString(project));
    coordinator.loadPlans();
    ASSERT_TRUE(waitUntil([&] { return coordinator.hasPlans(); })) << coordinator.lastErrorText().toStdString();
    ASSERT_EQ(coordinator.plans().size(), 1u);
    EXPECT_EQ(coordinator.rows()->row(0)["checkTitle"].toString(), "Never checked");

    coordinator.checkSchemas(QString::fromStdString(saved.id));
    ASSERT_TRUE(waitUntil([&] { return coordinator.checking().isEmpty(); }));
    EXPECT_FALSE(coordinator.lastError()) << coordinator.lastErrorText().toStdString();
    EXPECT_TRUE(coordinator.plans()[0].reconciledAt) << "the check's outcome is recorded and read back";

    // Of the stand-in's databases, a pair whose definitions differ.
    DDLModel ddl(DaemonClient(engine.socketPath(), DDLModel::kTimeout));
    std::optional<std::pair<std::string, std::string>> pair;
    for (const std::string x : {"sales", "inventory"})
        for (const std::string y : {"sales", "inventory"})
            if (!pair && compared(ddl, x, y) && differs(ddl))
                pair = std::pair{x, y};
    ASSERT_TRUE(pair) << "no differing pair of databases";
    EXPECT_FALSE(ddl.filtered().empty());
    EXPECT_TRUE(ddl.selected());

    OwnerCheckDouble owner;
    SchemaChangeModel changes(DaemonClient(engine.socketPath(), SchemaChangeModel::kTimeout), &owner);
    // Without drops, objects found only on the target would stay, and differs() counts those too,
    // so the sides could not come out equal.
    changes.setIncludeDrops(true);
    changes.plan(DDLRequest{source.id, pair->first, target.id, pair->second, DatabaseEngine::mysql8, DatabaseEngine::mysql8});
    ASSERT_TRUE(waitUntil([&] { return !changes.loading(); }));
    ASSERT_TRUE(changes.report()) << changes.errorText().toStdString();
    ASSERT_FALSE(changes.report()->plan.changes.empty());
    const bool destructive = !changes.report()->plan.destructiveChanges().empty();
    changes.apply();
    // Ends on success or on error, so a refused apply fails at the next line with its text instead
    // of running into the timeout.
    ASSERT_TRUE(waitUntil([&] { return changes.applyReport().has_value() || changes.error().has_value(); }));
    ASSERT_TRUE(changes.applyReport()) << changes.errorText().toStdString();
    EXPECT_TRUE(changes.applyReport()->complete);
    // The owner is asked once for the whole plan, however many of its changes are destructive, and
    // not at all when none is.
    EXPECT_EQ(owner.reasons.size(), destructive ? 1 : 0);

    // Compares afresh, since the model's report still describes the sides before the apply.
    ASSERT_TRUE(compared(ddl, pair->first, pair->second));
    EXPECT_FALSE(differs(ddl)) << "after applying, the two sides match";

    PlanHooksModel hooks;
    hooks.setClient(client);
    hooks.setProject(QString::fromStdString(project));
    hooks.setPlan(coordinator.hooksPlan(QString::fromStdString(saved.id)));
    // Two statements, split at the semicolon; the saved text below counts them as "2 statement(s)
    // before".
    hooks.setBefore("SET FOREIGN_KEY_CHECKS = 0;\nSET @x = 1;");
    bool reread = false;
    QObject::connect(&hooks, &PlanHooksModel::hooksSaved, [&] { reread = true; coordinator.loadPlans(); });
    hooks.save();
    ASSERT_TRUE(waitUntil([&] { return !hooks.busy(); }));
    EXPECT_EQ(hooks.problemText(), "");
    EXPECT_EQ(hooks.savedText(), "Saved. 2 statement(s) before, 0 after.");
    // loading() is also false before the reload begins, so `reread` is needed to show that the
    // list was asked for again after the save.
    ASSERT_TRUE(waitUntil([&] { return reread && !coordinator.loading(); }));
    EXPECT_EQ(coordinator.plans()[0].beforeSQL, "SET FOREIGN_KEY_CHECKS = 0;\nSET @x = 1;");
}

} // namespace
} // namespace pindrel::test
