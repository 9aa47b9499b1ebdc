// Reversing the endpoints, saving a plan and the drift check that follows, and the reads around it.
#include "tests/features/mapping/support/MappingEngine.h"

#include <QSignalSpy>

#include <gmock/gmock.h>

namespace pindrel::test {
namespace {

using ::testing::ElementsAre;

// In its initial state the model may not create a target database, so naming a new one is ignored
// and the name stays empty.
TEST_F(MappingFixture, AFreshModelChoosesNothingAndNeverNamesANewDatabase)
{
    EXPECT_TRUE(model->nothingChosen());
    EXPECT_EQ(model->chosenSourceDatabase(), "");
    EXPECT_FALSE(model->mayCreateTargetDatabase());
    model->nameNewTargetDatabase(QStringLiteral("x"));
    EXPECT_EQ(model->newTargetDatabase(), "");
    EXPECT_FALSE(model->endpointsLocked());
    EXPECT_EQ(model->phase(), MappingPhase::choosingEndpoints());
}

TEST_F(MappingFixture, SwappingBeforeDiscoveryExchangesTheEndsAndClearsTheTargetSchema)
{
    chooseEnds();
    // Both database lists have to be there before the swap, one entry for the target and two for
    // the source. Otherwise there would be no complete lists to exchange and the check on
    // "warehouse" below would depend on timing.
    ASSERT_TRUE(waitUntil([&] { return model->targetDatabases().size() == 1 && model->sourceDatabases().size() == 2; }));
    model->swapEndpoints();
    EXPECT_EQ(model->chosenSourceID(), "c-tgt");
    EXPECT_EQ(model->chosenTargetID(), "c-src");
    EXPECT_EQ(model->chosenSourceDatabase(), "warehouse");
    EXPECT_EQ(model->chosenTargetDatabase(), "shop");
    // Each side shows the list it had under its connection until the reloads answer.
    EXPECT_THAT(model->sourceDatabases(), ElementsAre("warehouse"));
    EXPECT_FALSE(model->targetSchema());
    drain();
    // The drain above lets the reloads finish, so a preview started by the swap would have been
    // counted by now.
    EXPECT_EQ(fake.count("POST /v1/mappings/preview"), 0);
    // Once when c-tgt was chosen as the target, and once more when the swap made it the source.
    EXPECT_EQ(fake.count("POST /v1/connections/c-tgt/validate"), 2);
    EXPECT_EQ(model->phase(), MappingPhase::choosingEndpoints());
}

TEST_F(MappingFixture, SwappingAReadyMappingDiscoversTheReversedDirection)
{
    discovered();
    // The fake's schemas are exchanged too, so that the reversed direction has the shop's tables
    // to read from c-tgt and the warehouse's tables on c-src.
    fake.setSchema("c-tgt", "warehouse", shopSchema());
    fake.setSchema("c-src", "shop", warehouseSchema());
    await([&](auto done) { model->swapEndpoints(done); });
    const auto previews = fake.requests("POST /v1/mappings/preview");
    // The first preview comes from the discovery at the top and the second from the swap, so index
    // 1 is the one that must name c-tgt as its source.
    ASSERT_EQ(previews.size(), 2u);
    EXPECT_NE(previews[1].body.find(R"("source_connection_id":"c-tgt")"), std::string::npos);
    EXPECT_EQ(model->phase(), MappingPhase::ready());
    ASSERT_TRUE(model->targetSchema());
    EXPECT_EQ(model->targetSchema()->name, "warehouse") << "the target schema read for the new target (c-src/shop here)";

    // Ready with a database missing: no discovery, the mapping stays.
    model->setTargetDatabase(QString());
    await([&](auto done) { model->swapEndpoints(done); });
    EXPECT_EQ(fake.count("POST /v1/mappings/preview"), 2);
    EXPECT_EQ(model->mapping().pairs.size(), 3u);
    EXPECT_EQ(model->phase(), MappingPhase::ready());
}

TEST_F(MappingFixture, SavingCreatesThenUpdatesAndChecksForDriftEachTime)
{
    discovered();
    model->setLastError(QStringLiteral("old"));
    QSignalSpy busy(model.get(), &MappingModel::busyChanged);
    // Remembers how many requests the discovery made, so they can be cut off below and the save's
    // own requests compared exactly and in order.
    const auto before = fake.engine.requests().size();

    ASSERT_TRUE(saveAs(QStringLiteral("  Nightly orders ")));
    EXPECT_EQ(busy.count(), 2) << "busy through the drift check, once on and once off";
    EXPECT_TRUE(model->endpointsLocked());
    ASSERT_TRUE(model->savedPlan());
    EXPECT_EQ(model->savedPlan()->id, "plan-1");
    EXPECT_EQ(fake.storedPlan("plan-1").name, "  Nightly orders ") << "the name is sent as given";
    EXPECT_EQ(error(), "<none>");
    EXPECT_TRUE(model->drift());
    auto sent = fake.sent();
    sent.erase(sent.begin(), sent.begin() + static_cast<long>(before));
    EXPECT_THAT(sent, ElementsAre("POST /v1/plans?project=p1", "POST /v1/plans/plan-1/reconcile"));

    // The plan is saved by now, so this edit makes the mapping differ from it and the next save
    // has to update plan-1 with a PUT. The number of creating POSTs stays at 1.
    model->setColumnIncluded(QStringLiteral("orders"), QStringLiteral("total"), false);
    EXPECT_TRUE(model->hasUnsavedEdits());
    ASSERT_TRUE(saveAs(QStringLiteral("Nightly orders")));
    EXPECT_EQ(fake.count("PUT /v1/plans/plan-1"), 1);
    EXPECT_EQ(fake.count("POST /v1/plans?project=p1"), 1);
    EXPECT_FALSE(fake.storedPlan("plan-1").mapping->pairs[0].columns[2].included);
    EXPECT_FALSE(model->hasUnsavedEdits());
}

TEST_F(MappingFixture, ASaveThatCannotBeSentOrFailsReturnsFalse)
{
    // With only the source connection chosen there is nothing that could be saved. The call
    // returns false without sending a request and without setting an error.
    model->setSourceConnectionID(QStringLiteral("c-src"));
    EXPECT_FALSE(saveAs(QStringLiteral("x")));
    EXPECT_EQ(error(), "<none>");
    EXPECT_EQ(fake.count("POST /v1/plans?project=p1"), 0);

    discovered();
    // The failure is scripted for the path without its query, although the requests are counted
    // with "?project=p1".
    fake.fail("POST /v1/plans", 409, "A plan with that name exists.");
    EXPECT_FALSE(saveAs(QStringLiteral("x")));
    EXPECT_EQ(error(), "A plan with that name exists.");
    // A refused creation must not leave a plan behind, or the next save would try to update one
    // the engine does not have.
    EXPECT_FALSE(model->savedPlan());
    EXPECT_FALSE(model->busy());
}

// Starts each test with plan-1 stored. The save is followed by a drift check, so one reconcile
// request and one report are already there, and counts in the tests include that request.
class SavedMapping : public MappingFixture {
protected:
    void SetUp() override
    {
        discovered();
        ASSERT_TRUE(saveAs(QStringLiteral("Nightly")));
    }
};

TEST_F(SavedMapping, TheCheckWithoutApplyingReplacesUnsavedEditsWithTheReport)
{
    // This filter is never saved. The report is built from the stored plan, which has none, so
    // taking over its mapping removes the edit.
    model->setFilter(QStringLiteral("orders"), QStringLiteral("total > 0"));
    await([&](auto done) { model->reconcile(false, done); });
    EXPECT_EQ(pairNamed("orders").filter, "");
    // One request from the save in SetUp and one from this check. Without applying, the stored
    // plan does not change and is not read again.
    EXPECT_EQ(fake.count("POST /v1/plans/plan-1/reconcile"), 2);
    EXPECT_EQ(fake.count("GET /v1/plans/plan-1"), 0);
}

TEST_F(SavedMapping, ApplyingReReadsThePlanAndAFailedReReadKeepsItSaved)
{
    // Copied before the check, because the saved plan is replaced when it is read again.
    const Timestamp saved = model->savedPlan()->updatedAt;
    await([&](auto done) { model->reconcile(true, done); });
    EXPECT_EQ(fake.count("POST /v1/plans/plan-1/reconcile?apply=true"), 1);
    EXPECT_EQ(fake.count("GET /v1/plans/plan-1"), 1);
    EXPECT_NE(model->savedPlan()->updatedAt, saved) << "the engine's current copy";

    // Only the re-read fails; the apply before it still succeeds. The model has to keep the plan
    // it knew, since losing its id would turn the next save into a second plan.
    fake.fail("GET /v1/plans/plan-1", 500, "The plan store is busy.");
    await([&](auto done) { model->reconcile(true, done); });
    EXPECT_EQ(error(), "The plan store is busy.");
    ASSERT_TRUE(model->savedPlan());
    EXPECT_TRUE(model->endpointsLocked());
    // The next save updates the same plan instead of creating a second one.
    ASSERT_TRUE(saveAs(QStringLiteral("Nightly")));
    EXPECT_EQ(fake.count("POST /v1/plans?project=p1"), 1);
    EXPECT_EQ(fake.count("PUT /v1/plans/plan-1"), 1);
}

TEST_F(SavedMapping, AFailedCheckKeepsTheReportAndALaterOneKeepsTheText)
{
    ASSERT_TRUE(model->drift());
    fake.fail("POST /v1/plans/plan-1/reconcile", 500, "The target is unreachable.");
    // Created after the save, so it counts only signals of the failed check. None is expected,
    // because the report from SetUp stays in place.
    QSignalSpy drift(model.get(), &MappingModel::driftChanged);
    await([&](auto done) { model->reconcile(false, done); });
    EXPECT_EQ(error(), "The target is unreachable.");
    EXPECT_EQ(drift.count(), 0);
    EXPECT_TRUE(model->drift());
    EXPECT_FALSE(model->busy());

    // Gives the route its normal answer back. The check now succeeds, yet the earlier error text
    // stays, unlike after a save, which clears it.
    fake.unscript("POST /v1/plans/plan-1/reconcile");
    await([&](auto done) { model->reconcile(false, done); });
    EXPECT_EQ(error(), "The target is unreachable.");
}

TEST_F(SavedMapping, AnEditMadeWhileTheCheckRunsIsNotTakenBack)
{
    // The answer is held back for 200 ms and carries the plan as stored, without the edit made
    // below. Taking over its mapping would therefore undo that edit.
    fake.script("POST /v1/plans/plan-1/reconcile", [this](const ReceivedRequest&) {
        const Mapping m = fake.storedPlan("plan-1").mapping.value();
        ReconcileEnvelope e{m, MappingSummary::counting(m), {}, std::vector<std::string>{}, false, false, true};
        return ScriptedReply{FakeEngine::reply(200, e.toJson().dump()), AfterReply::Close, true, std::chrono::milliseconds(200)};
    });
    bool done = false;
    model->reconcile(false, [&] { done = true; });
    // Made after the request has started but before the test waits for the answer. An edit made
    // before the check is replaced by the report; one made during it has to stay.
    model->setColumnKey(QStringLiteral("orders"), QStringLiteral("total"), true);
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_TRUE(columnNamed("orders", "total").key);
    EXPECT_TRUE(model->drift()) << "the report is still shown";
}

TEST_F(MappingFixture, WithoutASavedPlanTheCheckDoesNothing)
{
    discovered();
    QSignalSpy busy(model.get(), &MappingModel::busyChanged);
    await([&](auto done) { model->reconcile(true, done); });
    EXPECT_EQ(busy.count(), 0);
    // This is the path an empty plan id would produce, so the count shows that no such request was
    // sent. The callback still has to be called.
    EXPECT_EQ(fake.count("POST /v1/plans//reconcile"), 0);
    // Without a saved plan there is nothing to differ from, so the endpoints count as matching.
    EXPECT_TRUE(model->endpointsMatchSavedPlan());
}

TEST_F(SavedMapping, EndpointsMatchTheSavedPlanExactly)
{
    EXPECT_TRUE(model->endpointsMatchSavedPlan());
    model->setTargetDatabase(QStringLiteral("Warehouse"));
    EXPECT_FALSE(model->endpointsMatchSavedPlan()) << "letter case counts";
    // No database at all is a mismatch as well, just like a different name.
    model->setTargetDatabase(std::nullopt);
    EXPECT_FALSE(model->endpointsMatchSavedPlan());
}

TEST_F(MappingFixture, ManualEditsAreFiltersExpressionsAndCasts)
{
    discovered();
    // Changes to the key, to a column's inclusion and to the pair's selection do not count as
    // manual edits. The filter set afterwards is what turns the answer to true.
    model->setColumnKey(QStringLiteral("orders"), QStringLiteral("total"), true);
    model->setColumnIncluded(QStringLiteral("orders"), QStringLiteral("id"), false);
    model->setSelected(QStringLiteral("orders"), false);
    EXPECT_FALSE(model->hasManualEdits());
    model->setFilter(QStringLiteral("customers"), QStringLiteral("id > 10"));
    EXPECT_TRUE(model->hasManualEdits());
}

TEST_F(MappingFixture, EngineOfAConnection)
{
    await([&](auto done) { model->loadConnections(done); });
    EXPECT_EQ(model->engine(QStringLiteral("c-tgt")), DatabaseEngine::postgres16);
    // An id that is not in the loaded list yields mysql8 instead of an error, so callers cannot
    // tell an unknown connection from a MySQL one by this value alone.
    EXPECT_EQ(model->engine(QStringLiteral("nope")), DatabaseEngine::mysql8);
    ASSERT_TRUE(model->connection(QStringLiteral("c-src")));
    EXPECT_EQ(model->connection(QStringLiteral("c-src"))->name, "shop-primary");
}

} // namespace
} // namespace pindrel::test
