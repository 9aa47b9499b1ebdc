// Loading connections and database lists, discovery and opening a saved plan.
#include "tests/features/mapping/support/MappingEngine.h"

#include <QSignalSpy>

#include <gmock/gmock.h>

namespace pindrel::test {
namespace {

using ::testing::ElementsAre;

TEST_F(MappingFixture, EveryAssignmentOfAConnectionIdValidatesThatSide)
{
    // Waiting for the first reply matters: the list holds two names here, so a later count of one
    // can only come from the second reply.
    model->chooseSource(QStringLiteral("c-src"));
    ASSERT_TRUE(waitUntil([&] { return model->sourceDatabases().size() == 2; }));
    // Choosing a database sends no request of its own, which is why the total further down is
    // still two.
    model->chooseSourceDatabase(QStringLiteral("shop_archive"));

    // The same id again asks again, and the new reply replaces the list; the chosen database stays even
    // when the list no longer holds it.
    fake.setDatabases("c-src", {"shop"});
    model->chooseSource(QStringLiteral("c-src"));
    ASSERT_TRUE(waitUntil([&] { return model->sourceDatabases().size() == 1; }));
    EXPECT_EQ(fake.count("POST /v1/connections/c-src/validate"), 2);
    EXPECT_EQ(model->chosenSourceDatabase(), "shop_archive");

    // No id sends nothing and keeps the list.
    model->setTargetConnectionID(std::nullopt);
    drain();
    // Both requests are the source validations. Clearing the target's connection id added none,
    // and the target list was empty before and stays so.
    EXPECT_EQ(fake.engine.requests().size(), 2u);
    EXPECT_TRUE(model->targetDatabases().isEmpty());
}

TEST_F(MappingFixture, OnlyTheNewestDatabaseListOfASideIsShown)
{
    // The list of a connection chosen first arrives last: it must not land under the one chosen since.
    fake.script("POST /v1/connections/c-tgt/validate", [](const ReceivedRequest&) {
        // The name "slow" is in no other list, so seeing it in the final check would mean that the
        // late reply had replaced the newer one.
        ProbeEnvelope e;
        e.databases = std::vector<std::string>{"slow"};
        return ScriptedReply{FakeEngine::reply(200, e.toJson().dump()), AfterReply::Close, true, std::chrono::milliseconds(300)};
    });
    // Both choices are for the source side, made without waiting in between, so the validation of
    // c-tgt is still open when c-src is chosen.
    model->chooseSource(QStringLiteral("c-tgt"));
    model->chooseSource(QStringLiteral("c-src"));
    // Seeing both requests is not enough, since the reply for c-tgt is held back for 300 ms. The
    // list is compared only after the drain, when that reply has had its chance to do harm.
    ASSERT_TRUE(waitUntil([&] { return fake.engine.requests().size() == 2; }));
    drain();
    EXPECT_THAT(model->sourceDatabases(), ElementsAre("shop", "shop_archive"));
}

TEST_F(MappingFixture, ConnectionsLoadFailureKeepsTheListAndLaterSuccessKeepsTheText)
{
    await([&](auto done) { model->loadConnections(done); });
    ASSERT_EQ(model->connections().size(), 2u);
    // Loading the connections fills the list but picks neither end.
    EXPECT_TRUE(model->nothingChosen());

    fake.fail("GET /v1/connections", 500, "The store is locked.");
    await([&](auto done) { model->loadConnections(done); });
    EXPECT_EQ(model->connections().size(), 2u);
    EXPECT_EQ(error(), "The store is locked.");

    // With the script removed the route answers normally again. The old failure text survives this
    // success, unlike in reanalyse, where a successful check clears it.
    fake.unscript("GET /v1/connections");
    await([&](auto done) { model->loadConnections(done); });
    EXPECT_EQ(error(), "The store is locked.");
}

TEST_F(MappingFixture, CanDiscoverNeedsBothIdsAndNonEmptyDatabases)
{
    // The ends are then set one by one. The two ids only have to be set, even to an empty string,
    // while a database name must also have text.
    EXPECT_FALSE(model->canDiscover());
    model->setSourceConnectionID(QString());
    model->setTargetConnectionID(QStringLiteral("c-tgt"));
    model->setSourceDatabase(QStringLiteral("shop"));
    model->setTargetDatabase(QStringLiteral("warehouse"));
    EXPECT_TRUE(model->canDiscover()) << "an empty connection id counts as set";
    // Only the target database differs from the passing case above, so the empty name alone turns
    // the answer to false.
    model->setTargetDatabase(QString());
    EXPECT_FALSE(model->canDiscover());
}

TEST_F(MappingFixture, DiscoveryShowsTheProposalAfterTheTargetSchemaIsRead)
{
    // A selection left from earlier must give way to the proposal's own, so the test plants a
    // table name that the proposal does not hold.
    model->setSelectedTable(QStringLiteral("stale"));
    chooseEnds();
    drain();
    // Choosing the ends sends validations. Counting after the drain lets the test cut them off the
    // front of the list and look at the requests of discover alone.
    const auto before = fake.engine.requests().size();

    std::vector<MappingPhase::Kind> phases;
    // The phase is recorded at each signal, so a step that is passed through quickly is still
    // seen, which a look at the end would miss.
    QObject::connect(model.get(), &MappingModel::phaseChanged, [&] { phases.push_back(model->phase().kind); });
    QSignalSpy busy(model.get(), &MappingModel::busyChanged);
    await([&](auto done) { model->discover(done); });

    auto sent = fake.sent();
    sent.erase(sent.begin(), sent.begin() + static_cast<long>(before));
    EXPECT_THAT(sent, ElementsAre("POST /v1/mappings/preview", "GET /v1/connections/c-tgt/schema?database=warehouse"));
    EXPECT_THAT(phases, ElementsAre(MappingPhase::Kind::discovering, MappingPhase::Kind::ready));
    // Two changes, on and off, cover both requests: the model stays busy between the preview and
    // the schema read instead of dropping to idle and back.
    EXPECT_EQ(busy.count(), 2);
    EXPECT_FALSE(model->busy());
    EXPECT_EQ(model->mapping().pairs.size(), 3u);
    ASSERT_TRUE(model->summary());
    EXPECT_EQ(model->summary()->unpaired, 1);
    EXPECT_EQ(model->engineNotes().size(), 1u);
    ASSERT_TRUE(model->targetSchema());
    EXPECT_EQ(model->targetSchema()->tables.size(), 3u);
    EXPECT_EQ(model->selectedTable(), "orders");

    // A proposal with nothing selected leaves no table selected.
    Mapping none = proposedMapping();
    // The pairs stay in the proposal and only their selection goes. Since "orders" was the
    // selected table until now, the second discovery has to clear it actively.
    for (auto& p : none.pairs)
        p.selected = false;
    fake.setProposal(none);
    await([&](auto done) { model->discover(done); });
    EXPECT_EQ(model->selectedTable(), std::nullopt);
}

TEST_F(MappingFixture, DiscoveryWithAMissingEndSendsNothingWhileAnEmptyNameIsSent)
{
    model->setSourceConnectionID(QStringLiteral("c-src"));
    model->setTargetConnectionID(QStringLiteral("c-tgt"));
    // The target database is left unset, which differs from the empty name given further down.
    model->setSourceDatabase(QStringLiteral("shop"));
    drain();
    QSignalSpy phase(model.get(), &MappingModel::phaseChanged);
    // The callback runs even though nothing is sent, so a caller waiting on it is not left
    // hanging. The phase does not move either.
    await([&](auto done) { model->discover(done); });
    EXPECT_EQ(fake.count("POST /v1/mappings/preview"), 0);
    EXPECT_EQ(phase.count(), 0);
    EXPECT_FALSE(model->busy());

    // An empty name counts as present here: discover sends the request although canDiscover would
    // say no. A caller that wants the stricter rule has to ask canDiscover first.
    model->setTargetDatabase(QString());
    await([&](auto done) { model->discover(done); });
    EXPECT_EQ(fake.count("POST /v1/mappings/preview"), 1);
}

TEST_F(MappingFixture, AFailedProposalShowsTheEnginesTextAndKeepsTheMappingShown)
{
    discovered();
    // This edit marks the mapping. The proposal includes the column, so finding it still excluded
    // after the failure proves that the old mapping was kept and not rebuilt.
    model->setColumnIncluded(QStringLiteral("orders"), QStringLiteral("total"), false);
    drain();
    fake.fail("POST /v1/mappings/preview", 400, "The source has no tables.");

    await([&](auto done) { model->discover(done); });
    // A failed proposal is told through the phase and not through the last error, which stays
    // empty at the end of this test.
    EXPECT_EQ(model->phase(), MappingPhase::failed(QStringLiteral("The source has no tables.")));
    EXPECT_FALSE(columnNamed("orders", "total").included) << "the previous mapping stays";
    EXPECT_EQ(model->selectedTable(), "orders");
    EXPECT_FALSE(model->busy());
    EXPECT_EQ(error(), "<none>");
}

TEST(MappingWithoutEngine, AProposalFromAnEngineThatIsNotRunningSaysSo)
{
    QTemporaryDir dir;
    // The socket path lies in a fresh temporary directory where nothing has created it, so every
    // request of this model fails to connect.
    MappingModel model(DaemonClient(dir.path().toStdString() + "/none.sock", std::chrono::seconds(2)), "p-1");
    model.setSourceDatabase(QStringLiteral("a"));
    model.setTargetDatabase(QStringLiteral("b"));
    // Setting the connection ids starts the database reads, whose failures go to the last error.
    // All four ends must be set, or discover would send nothing and the phase would never become
    // failed.
    model.setSourceConnectionID(QStringLiteral("x"));
    model.setTargetConnectionID(QStringLiteral("y"));
    bool done = false;
    model.discover([&] { done = true; });
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_EQ(model.phase(), MappingPhase::failed(QStringLiteral("Pindrel's sync engine is not running.")));
    // The database reloads failed the same way, into the error text.
    ASSERT_TRUE(waitUntil([&] { return model.lastError().has_value(); }));
    EXPECT_EQ(model.lastError(), QStringLiteral("Pindrel's sync engine is not running."));
}

TEST_F(MappingFixture, AProposalWhoseTargetSchemaFailsIsStillReady)
{
    // The failure is scripted before discovered runs, so the proposal succeeds and only the read
    // that follows it fails.
    fake.fail("GET /v1/connections/c-tgt/schema", 500, "Permission denied on information_schema.");
    discovered();
    EXPECT_EQ(model->phase(), MappingPhase::ready());
    EXPECT_FALSE(model->targetSchema());
    // The schema failure has a place of its own, apart from both the phase and the last error, so
    // the mapping stays usable while the grid can still explain the gap.
    EXPECT_EQ(model->targetSchemaError(), "Permission denied on information_schema.");
    EXPECT_EQ(model->targetSchemaUnavailable(),
              "Pindrel could not read the target's tables: Permission denied on information_schema.");
    EXPECT_EQ(error(), "<none>");
}

// Builds the same plan each time, with fixed ends and a fixed time, so that only the mapping
// differs between tests. Without a mapping the summary stays unset too.
SavedPlan storedPlan(std::optional<Mapping> mapping)
{
    SavedPlan p;
    p.id = "plan-7";
    p.name = "Shop to warehouse";
    p.sourceConnectionID = "c-src";
    p.sourceDatabase = "shop";
    p.targetConnectionID = "c-tgt";
    p.targetDatabase = "warehouse";
    p.updatedAt = Timestamp(std::chrono::seconds(5));
    p.mapping = std::move(mapping);
    // The parameter has been moved from by now, so the test and the count must both read the
    // plan's copy.
    if (p.mapping)
        p.summary = MappingSummary::counting(*p.mapping);
    return p;
}

TEST_F(MappingFixture, OpeningAPlanIsReadyAtOnceThenReadsTheSchemaAndChecksForDrift)
{
    const SavedPlan plan = storedPlan(proposedMapping());
    fake.putPlan(plan);
    MappingPhase phaseWhenSchemaArrived;
    // Records the phase at the moment the schema arrives, to show that opening a plan does not
    // fall back to discovering while the schema is read.
    QObject::connect(model.get(), &MappingModel::targetSchemaChanged, [&] { phaseWhenSchemaArrived = model->phase(); });

    model->open(plan);
    // Nothing has been waited for yet: the phase, the locked ends and the three pairs come
    // straight from the plan, before any reply.
    EXPECT_EQ(model->phase(), MappingPhase::ready());
    EXPECT_TRUE(model->endpointsLocked());
    EXPECT_EQ(model->mapping().pairs.size(), 3u);
    // Each end's databases are read beside the schema and the drift check, not before them.
    ASSERT_TRUE(waitUntil([&] {
        return model->drift().has_value() && !model->busy() && model->sourceDatabases().size() == 2
            && model->targetDatabases().size() == 1;
    }));

    EXPECT_EQ(phaseWhenSchemaArrived, MappingPhase::ready());
    // The mapping comes from the plan, so no proposal is asked for. Each side is validated once,
    // and the drift check is the single reconcile request.
    EXPECT_EQ(fake.count("POST /v1/mappings/preview"), 0);
    EXPECT_EQ(fake.count("POST /v1/connections/c-src/validate"), 1);
    EXPECT_EQ(fake.count("POST /v1/connections/c-tgt/validate"), 1);
    EXPECT_EQ(fake.count("POST /v1/plans/plan-7/reconcile"), 1);
    EXPECT_TRUE(model->targetSchema());
    // Neither filling the model from the plan nor the replies that follow count as edits.
    EXPECT_FALSE(model->hasUnsavedEdits());
}

TEST_F(MappingFixture, OpeningAPlanWithoutAMappingKeepsTheModelsOwn)
{
    fake.putPlan(storedPlan(std::nullopt));
    bool done = false;
    model->open(storedPlan(std::nullopt), [&] { done = true; });
    // A plan without a mapping is no error. This model had no mapping of its own yet, so the pairs
    // stay empty and there is no summary.
    EXPECT_EQ(model->phase(), MappingPhase::ready());
    EXPECT_TRUE(model->mapping().pairs.empty());
    EXPECT_FALSE(model->summary());
    ASSERT_TRUE(waitUntil([&] { return done; }));
}

} // namespace
} // namespace pindrel::test
