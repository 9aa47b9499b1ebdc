// The plans coordinator against a fake engine: reads, the checking set, deletes, the mapping model it
// hands the editor, and how the list words each plan.
#include "client/core/EngineWorkInFlight.h"
#include "features/plans/coordinator/PlanRows.h"
#include "features/plans/coordinator/PlansCoordinator.h"
#include "features/plans/text/PlanText.h"
#include "tests/support/HeldReply.h"
#include "tests/support/RouteEngine.h"

#include "records/connections/ProbeOutcome.h"
#include "records/schema/DiscoveredDatabase.h"

#include <QAbstractItemModelTester>
#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

using namespace std::chrono_literals;

// Runs a PlansCoordinator against scripted replies and follows it from reading the plan list
// through checks and deletes to opening plans in the editor. Helpers build plans and reply bodies;
// the fixture routes enough for a plan to be opened and counts each openFinished. The coordinator
// works asynchronously, so tests act, wait for a state or signal, and then read the list rows, the
// last error or the current mapping model. Several tests hold or delay replies to fix the order in
// which work ends. The closing tests check row texts directly from a plan, without an engine.
const std::string kClean = R"({"mapping":{"pairs":[]},"summary":{"pairs":0,"selected":0,"columns":0,"warnings":0,
    "errors":0,"unpaired":0},"drift":[],"applied":false,"blocking":false,"runnable":true})";

// A fixed present, handed to the coordinator through setClock, keeps the age texts stable: a plan
// checked at noon - 5min reads "5m ago" on whatever day the test runs.
const Timestamp noon{std::chrono::sys_days{std::chrono::year{2026} / 12 / 14} + 12h};

// The connection ids and database names match those the fixture's routes serve, so a model can
// open this plan. reconciledAt is not set here, which is why such a plan reads "Never checked".
SavedPlan savedPlan(std::string id, std::string name = "Shop to warehouse")
{
    SavedPlan p;
    p.id = std::move(id);
    p.name = std::move(name);
    p.sourceConnectionID = "c1";
    p.sourceDatabase = "shop";
    p.targetConnectionID = "c2";
    p.targetDatabase = "warehouse";
    p.updatedAt = noon - 48h;
    return p;
}

// Takes the plan by value and returns the changed copy, so the caller's plan keeps its own
// mapping.
SavedPlan withOrders(SavedPlan p)
{
    TablePair orders;
    orders.sourceTable = "orders";
    orders.targetTable = "orders";
    orders.selected = true;
    p.mapping = Mapping{{orders}};
    return p;
}

/// A clean drift check that hands back the plan's own mapping.
std::string cleanCheckOf(const SavedPlan& p)
{
    json::Json report = json::Json::parse(kClean);
    // The plan must have a mapping, as withOrders gives it, because the optional is read without a
    // check. The summary's counts stay at 0 even when the mapping holds pairs.
    report["mapping"] = p.mapping->toJson();
    return report.dump();
}

// Serves the same two ids, c1 and c2, that savedPlan refers to.
std::string connections()
{
    json::Json items = json::Json::array();
    for (const char* id : {"c1", "c2"}) {
        DaemonConnection c;
        c.id = id;
        c.name = std::string("server ") + id;
        c.engine = "mysql_8";
        items.push_back(c.toJson());
    }
    return json::Json{{"connections", items}}.dump();
}

std::string databases(std::vector<std::string> names)
{
    ProbeEnvelope probe;
    probe.validation.ok = true;
    probe.databases = std::move(names);
    return probe.toJson().dump();
}

// Keeps the order given, so a plan's place in this list is the row index the tests look up.
std::string list(const std::vector<SavedPlan>& plans)
{
    json::Json items = json::Json::array();
    for (const auto& p : plans)
        items.push_back(p.toJson());
    return json::Json{{"plans", items}}.dump();
}

// The engine is declared first, so it exists before the coordinator is given its client and is
// still there when the coordinator is destroyed.
class Coordinating : public ::testing::Test {
protected:
    RouteEngine engine;
    PlansCoordinator coordinator;
    Coordinating()
    {
        coordinator.setClient(engine.client());
        coordinator.setProject("default");
    }

    void SetUp() override
    {
        // The clock is set before any plan is read, so every age text in these tests is measured
        // from noon.
        coordinator.setClock([] { return noon; });
        engine.route("GET /v1/plans", 200, list({savedPlan("p1"), savedPlan("p2", "Orders only")}));
        engine.route("POST /v1/plans/p1/reconcile", 200, kClean);
        engine.route("POST /v1/plans/p2/reconcile", 200, kClean);
        // What an editor's mapping model reads: the connections, each side's databases, the target schema.
        engine.route("GET /v1/connections", 200, connections());
        engine.route("POST /v1/connections/c1/validate", 200, databases({"shop"}));
        engine.route("POST /v1/connections/c2/validate", 200, databases({"warehouse"}));
        engine.route("GET /v1/connections/c2/schema", 200, DiscoveredDatabase{"warehouse", {}}.toJson().dump());
        QObject::connect(&coordinator, &PlansCoordinator::openFinished, [this] { ++opened; });
    }
    // True means the read has ended, well or badly. Tests of a failing read use it too and then
    // look at lastError.
    bool load()
    {
        coordinator.loadPlans();
        return waitUntil([&] { return !coordinator.loading(); });
    }
    /// Opens a listed plan and waits until its model holds it.
    bool open(const QString& id)
    {
        // The counter runs on through a test that opens several plans, so the wait compares it
        // with its value from just before this call.
        const int before = opened;
        coordinator.open(id);
        return waitUntil([&] { return opened > before; });
    }
    static bool gone(const QPointer<MappingModel>& model)
    {
        return waitUntil([&] {
            // An object released with deleteLater is destroyed only when its DeferredDelete event
            // is delivered, and a plain processEvents loop leaves those events waiting. Sending
            // them here lets the QPointer turn null.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            return model.isNull();
        });
    }

    int opened = 0;
};

TEST_F(Coordinating, ReadsThePlansOfTheProjectAndKeepsAnErrorUntilDismissed)
{
    ASSERT_TRUE(load());
    EXPECT_EQ(engine.sent().back(), "GET /v1/plans?project=default");
    ASSERT_EQ(coordinator.plans().size(), 2u);
    EXPECT_EQ(coordinator.plans()[1].name, "Orders only");

    engine.route("GET /v1/plans", 500, apiError("The plan store is locked."));
    ASSERT_TRUE(load());
    EXPECT_EQ(coordinator.lastError(), "The plan store is locked.");
    EXPECT_EQ(coordinator.plans().size(), 2u) << "a failed read keeps the last good list";

    // An empty list from a successful read is a real result and replaces the two plans, unlike the
    // failed read before it.
    engine.route("GET /v1/plans", 200, list({}));
    ASSERT_TRUE(load());
    EXPECT_TRUE(coordinator.plans().empty());
    EXPECT_EQ(coordinator.lastError(), "The plan store is locked.") << "a later success does not clear it";
    coordinator.dismissError();
    EXPECT_FALSE(coordinator.lastError());
}

TEST_F(Coordinating, OneCheckPerPlanAtATimeAndBothPlansCheckSideBySide)
{
    ASSERT_TRUE(load());
    // Each held reply keeps its check open until release(), so the test decides the order in which
    // the checks end and does not depend on timing.
    HeldReply first(ScriptedReply{FakeEngine::reply(200, kClean)});
    HeldReply second(ScriptedReply{FakeEngine::reply(200, kClean)});
    engine.route("POST /v1/plans/p1/reconcile", first.handler());
    engine.route("POST /v1/plans/p2/reconcile", second.handler());
    SavedPlan checked = savedPlan("p1");
    checked.reconciledAt = noon - 5min;
    checked.lastDriftCount = 0;
    // Routed before the checks start, because a check that succeeds makes the coordinator read the
    // list again.
    engine.route("GET /v1/plans", 200, list({checked, savedPlan("p2", "Orders only")}));

    coordinator.checkSchemas("p1");
    // p1 is already being checked, so this call is dropped; the engine counts one request for it
    // at the end.
    coordinator.checkSchemas("p1");
    coordinator.checkSchemas("p2");
    EXPECT_EQ(coordinator.checking(), (QSet<QString>{"p1", "p2"}));
    EXPECT_TRUE(coordinator.rows()->row(0)["checking"].toBool());
    // Both are in flight at once.
    ASSERT_TRUE(waitUntil([&] { return first.arrived() == 1 && second.arrived() == 1; }));
    first.release();
    ASSERT_TRUE(waitUntil([&] { return !coordinator.checking().contains("p1"); }));
    // The end of one check removes only its own plan from the set.
    EXPECT_TRUE(coordinator.checking().contains("p2"));
    second.release();
    ASSERT_TRUE(waitUntil([&] { return coordinator.checking().isEmpty(); }));
    EXPECT_EQ(engine.count("POST /v1/plans/p1/reconcile"), 1);
    EXPECT_FALSE(coordinator.lastError()) << coordinator.lastErrorText().toStdString();
    EXPECT_EQ(coordinator.rows()->row(0)["checkTitle"].toString(), "Plan verified");
    // The reconcile reply carries no time, so this age comes from the list read again after the
    // check: noon - 5min seen from noon.
    EXPECT_EQ(coordinator.rows()->row(0)["age"].toString(), "5m ago");
}

TEST_F(Coordinating, TheListIsAnItemModelAndACheckChangesItsOwnRowOnly)
{
    PlanListRows* rows = coordinator.rows();
    // Attached before the first load so that it watches the model fill up. In Fatal mode a breach
    // of the item model contract aborts the test program.
    QAbstractItemModelTester tester(rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_TRUE(load());
    ASSERT_EQ(rows->rowCount(), 2);
    EXPECT_EQ(rows->data(rows->index(1), PlanListRows::NameRole).toString(), "Orders only");
    EXPECT_EQ(rows->data(rows->index(1), PlanListRows::IDRole).toString(), "p2");
    EXPECT_EQ(rows->data(rows->index(0), PlanListRows::CheckTitleRole).toString(), "Never checked");

    SavedPlan checked = savedPlan("p2", "Orders only");
    checked.reconciledAt = noon - 5min;
    checked.lastDriftCount = 0;
    engine.route("GET /v1/plans", 200, list({savedPlan("p1"), checked}));
    // The spies start after the load, so the reset that filled the list is not counted against the
    // check.
    QSignalSpy resets(rows, &QAbstractItemModel::modelReset);
    QSignalSpy changes(rows, &QAbstractItemModel::dataChanged);
    coordinator.checkSchemas("p2");
    ASSERT_TRUE(waitUntil([&] { return coordinator.checking().isEmpty(); }));
    EXPECT_EQ(resets.count(), 0) << "a check redraws no other row";
    ASSERT_FALSE(changes.isEmpty());
    // dataChanged gives the first and the last changed index. Both have to be row 1, which rules
    // out a range that also covers p1.
    for (const QList<QVariant>& change : changes) {
        EXPECT_EQ(change[0].toModelIndex().row(), 1);
        EXPECT_EQ(change[1].toModelIndex().row(), 1);
    }
    EXPECT_EQ(rows->row(1)["checkTitle"], "Plan verified");

    // Another set of plans is a new list; a delete shortens it.
    engine.route("DELETE /v1/plans/p1", 204, "");
    // The list is routed without p1, because the coordinator reads it again after a delete.
    engine.route("GET /v1/plans", 200, list({checked}));
    coordinator.deletePlan("p1");
    ASSERT_TRUE(waitUntil([&] { return rows->rowCount() == 1; }));
    EXPECT_EQ(rows->row(0)["id"], "p2");
    // A row past the end gives an empty map, so callers may ask for one that has just gone.
    EXPECT_TRUE(rows->row(5).isEmpty());
}

TEST_F(Coordinating, AFailedCheckOrDeleteShowsTheErrorAndRereadsNothing)
{
    ASSERT_TRUE(load());
    // The load has already read the list, so the later comparison is against this count and not
    // against zero.
    const int reads = engine.count("GET /v1/plans?project=default");
    engine.route("POST /v1/plans/p1/reconcile", 502, apiError("The target server did not answer."));
    coordinator.checkSchemas("p1");
    ASSERT_TRUE(waitUntil([&] { return coordinator.checking().isEmpty(); }));
    EXPECT_EQ(coordinator.lastError(), "The target server did not answer.");

    engine.route("DELETE /v1/plans/p2", 409, apiError("A run of this plan is in progress."));
    bool deleted = false;
    // deleteFinished fires for a refused delete as well as for a successful one, so the flag says
    // nothing about the outcome; lastError and the plans do.
    QObject::connect(&coordinator, &PlansCoordinator::deleteFinished, [&] { deleted = true; });
    coordinator.deletePlan("p2");
    ASSERT_TRUE(waitUntil([&] { return deleted; }));
    EXPECT_EQ(coordinator.lastError(), "A run of this plan is in progress.");
    EXPECT_EQ(coordinator.plans().size(), 2u);
    EXPECT_EQ(engine.count("GET /v1/plans?project=default"), reads);

    engine.route("DELETE /v1/plans/p2", 204, "");
    engine.route("GET /v1/plans", 200, list({savedPlan("p1")}));
    // Without this reset the flag from the refused delete would end the next wait at once.
    deleted = false;
    coordinator.deletePlan("p2");
    ASSERT_TRUE(waitUntil([&] { return deleted; }));
    // The shortened list is already in place when the wait for deleteFinished ends.
    EXPECT_EQ(coordinator.plans().size(), 1u);
}

TEST_F(Coordinating, ANewMappingIsAFreshEmptyModelWithTheProjectsConnections)
{
    ASSERT_NE(coordinator.mapping(), nullptr) << "the editor always has a model to show";
    EXPECT_EQ(coordinator.mapping()->project(), "default");
    // Marks the old model, so the check for an empty source database below can tell a new model
    // from one that was reused.
    coordinator.mapping()->setSourceDatabase(QStringLiteral("left over"));
    // A QPointer turns null when its object is destroyed, which lets the test see that the
    // replaced model is really released.
    const QPointer<MappingModel> first = coordinator.mapping();

    coordinator.newMapping();
    MappingModel* model = coordinator.mapping();
    ASSERT_NE(model, first.data());
    EXPECT_EQ(coordinator.route(), PlansCoordinator::Route::editor);
    EXPECT_EQ(model->phase(), MappingPhase::choosingEndpoints());
    EXPECT_FALSE(model->sourceDatabase());
    EXPECT_FALSE(model->savedPlan());
    // Nothing here asks for the connections: the new model reads them by itself, so the test only
    // has to wait for both.
    ASSERT_TRUE(waitUntil([&] { return model->connections().size() == 2; }));
    EXPECT_TRUE(gone(first));

    // Going back keeps the model, unsaved choices and all, and reads the plans again.
    model->setSourceDatabase(QStringLiteral("shop"));
    const int reads = engine.count("GET /v1/plans?project=default");
    coordinator.backToList();
    EXPECT_EQ(coordinator.route(), PlansCoordinator::Route::list);
    EXPECT_EQ(coordinator.mapping(), model);
    EXPECT_EQ(model->sourceDatabase(), "shop");
    // Exactly one more read than before, so going back refreshes the list once.
    ASSERT_TRUE(waitUntil([&] { return engine.count("GET /v1/plans?project=default") == reads + 1; }));
}

TEST_F(Coordinating, OpeningAPlanLoadsItsFreshReadOrSilentlyTheListedCopyIntoANewModel)
{
    ASSERT_TRUE(load());
    // The name differs from the listed copy's, so it shows which of the two was loaded into the
    // model.
    const SavedPlan fresh = withOrders(savedPlan("p1", "Shop, read afresh"));
    engine.route("GET /v1/plans/p1", 200, fresh.toJson().dump());
    // kClean holds no pairs, so this check answers with the plan's own mapping, and the pair the
    // plan was opened with is still there below.
    engine.route("POST /v1/plans/p1/reconcile", 200, cleanCheckOf(fresh));
    ASSERT_TRUE(open("p1"));
    const QPointer<MappingModel> first = coordinator.mapping();
    EXPECT_EQ(coordinator.route(), PlansCoordinator::Route::editor);
    ASSERT_TRUE(first->savedPlan());
    EXPECT_EQ(first->savedPlan()->name, "Shop, read afresh");
    EXPECT_EQ(first->phase(), MappingPhase::ready());
    ASSERT_EQ(first->mapping().pairs.size(), 1u);
    EXPECT_EQ(first->mapping().pairs[0].sourceTable, "orders");
    EXPECT_EQ(first->connections().size(), 2u);
    EXPECT_TRUE(first->endpointsLocked());
    EXPECT_EQ(engine.count("POST /v1/plans/p1/reconcile"), 1) << "the opened plan is checked for drift";
    EXPECT_TRUE(first->drift());

    coordinator.backToList();
    // The plan's own read fails, so the coordinator falls back to the listed copy, whose name is
    // "Orders only".
    engine.route("GET /v1/plans/p2", 500, apiError("gone"));
    ASSERT_TRUE(open("p2"));
    ASSERT_NE(coordinator.mapping(), first.data());
    ASSERT_TRUE(coordinator.mapping()->savedPlan());
    EXPECT_EQ(coordinator.mapping()->savedPlan()->name, "Orders only");
    EXPECT_FALSE(coordinator.lastError()) << "a failed fresh read is not reported";
    // The first model is released once another plan replaces it; going back to the list alone
    // keeps it.
    EXPECT_TRUE(gone(first));
}

TEST_F(Coordinating, RepliesForADroppedModelChangeNothing)
{
    // A slow step of opening p1 (its model's own read, or the coordinator's fresh read of the plan) answers
    // after p2 was opened: p2 stays in the editor and p1's model gets nothing more.
    ASSERT_TRUE(load());
    engine.route("GET /v1/plans/p2", 200, savedPlan("p2", "Orders, fresh").toJson().dump());
    const std::string late = savedPlan("p1", "Too late").toJson().dump();
    // The first pass delays the connections that p1's model reads, the second the plan that the
    // coordinator reads. The other reply comes at once, so p1 is overtaken at a different step
    // each time.
    for (const bool slowConnections : {true, false}) {
        SCOPED_TRACE(slowConnections ? "slow connections" : "slow plan read");
        engine.route("GET /v1/connections", 200, connections(), slowConnections ? 400ms : 0ms);
        engine.route("GET /v1/plans/p1", 200, late, slowConnections ? 0ms : 400ms);
        // Engine and coordinator live through both passes, so each pass measures from its own
        // starting counts.
        const int reconciles = engine.count("POST /v1/plans/p1/reconcile");
        const int before = opened;

        coordinator.open("p1");
        const QPointer<MappingModel> dropped = coordinator.mapping();
        coordinator.backToList();
        coordinator.open("p2");
        ASSERT_TRUE(waitUntil([&] { return opened > before; }));
        // The late replies have landed and every piece of work they belong to has ended.
        ASSERT_TRUE(waitUntil([] { return enginework::jobsInFlight() == 0; }));

        // The dropped model may already be destroyed. If it still lives, it must not have been
        // given the late plan.
        EXPECT_TRUE(dropped.isNull() || !dropped->savedPlan());
        ASSERT_TRUE(coordinator.mapping()->savedPlan());
        EXPECT_EQ(coordinator.mapping()->savedPlan()->name, "Orders, fresh");
        // Only p2 reports openFinished. With jobsInFlight at zero the late replies are in, so the
        // count can't still grow because of p1.
        EXPECT_EQ(opened, before + 1);
        EXPECT_EQ(engine.count("POST /v1/plans/p1/reconcile"), reconciles);
        EXPECT_FALSE(coordinator.lastError());
        EXPECT_TRUE(gone(dropped));
    }
}

TEST(PlanRowsWording, CheckCellByState)
{
    struct Case {
        std::optional<std::int64_t> count;
        std::optional<bool> blocking;
        std::optional<std::int64_t> unmanaged;
        bool checked;
        QString title, symbol, unmanagedHelp;
    };
    // A count of zero or none reads as verified once a check time is set, even with blocking true.
    // From one change on, blocking picks the octagon over the triangle. An unmanaged count of 0
    // gives no help text, while 1 and 3 cover singular and plural.
    const Case cases[] = {
        {std::nullopt, std::nullopt, std::nullopt, false, "Never checked", "", ""},
        {0, true, 0, true, "Plan verified", "checkmark.circle.fill", ""},
        {std::nullopt, std::nullopt, 1, true, "Plan verified", "checkmark.circle.fill",
         "The target holds 1 table this plan does not reference. They are not copied, compared, or reconciled."},
        {std::nullopt, std::nullopt, 3, true, "Plan verified", "checkmark.circle.fill",
         "The target holds 3 tables this plan does not reference. They are not copied, compared, or reconciled."},
        {1, std::nullopt, std::nullopt, true, "1 change", "exclamationmark.triangle.fill", ""},
        {2, true, std::nullopt, true, "2 changes", "exclamationmark.octagon.fill", ""},
    };
    for (const Case& c : cases) {
        SavedPlan p = savedPlan("p");
        p.lastDriftCount = c.count;
        p.lastDriftBlocking = c.blocking;
        p.lastUnmanagedTables = c.unmanaged;
        // The check time alone separates "Never checked" from "Plan verified" when there is no
        // count; without it the age is empty too.
        if (c.checked)
            p.reconciledAt = noon - 2h;
        const QVariantMap row = planRow(p, noon);
        EXPECT_EQ(row["checkTitle"], c.title);
        EXPECT_EQ(row["checkSymbol"], c.symbol);
        EXPECT_EQ(row["unmanagedHelp"], c.unmanagedHelp);
        EXPECT_EQ(row["age"], c.checked ? "2h ago" : "");
    }
}

TEST(PlanRowsWording, HookHelpIgnoresBlankScripts)
{
    SavedPlan p = savedPlan("p");
    EXPECT_EQ(plantext::hookHelp(p), "Add SQL to run either side of a reconciliation");
    // A script of spaces, tabs and line breaks counts as none at all.
    p.beforeSQL = " \n\t ";
    p.afterSQL = "";
    EXPECT_EQ(plantext::hookHelp(p), "Add SQL to run either side of a reconciliation");
    // One script with text is enough to change the help; the other is still blank.
    p.afterSQL = "ANALYZE TABLE orders;";
    EXPECT_EQ(plantext::hookHelp(p), "This plan runs its own SQL either side of a reconciliation");
}

} // namespace
} // namespace pindrel::test
