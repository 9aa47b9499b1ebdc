// The new-snapshot wizard's model against a fake engine: choosing the ends, the scope's table list, the
// typed confirmation, a preflight that answers only the request as it stands, the owner check and the start.
#include "features/snapshots/text/WizardText.h"
#include "features/snapshots/wizard/NewSnapshotModel.h"
#include "tests/features/snapshots/SnapshotsFake.h"
#include "tests/support/FakeClock.h"
#include "tests/support/OwnerCheckDouble.h"

#include <QSignalSpy>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

AdHocPreflight preflightOf(std::string mode, bool destructive = true)
{
    AdHocPreflight p;
    p.sourceConnection = "Server c0";
    p.sourceDatabase = "shop";
    p.targetConnection = "Server c1";
    p.targetDatabase = "shop_copy";
    p.targetIdentifier = "admin@db.example:3306";
    p.mode = std::move(mode);
    p.destructive = destructive;
    p.targetExists = true;
    p.runnable = true;
    return p;
}

// A wizard model with two connections loaded and nothing chosen yet. The helpers walk it forward:
// chooseEnds() fills in both ends, and toConfirm() goes on through the scope to the confirmation
// with its preflight answered. The overloads that take a model serve the test that builds a wizard
// of its own.
class NewSnapshotModelTest : public ::testing::Test {
protected:
    // The engine and the owner check come before the model, so they outlive it: members are
    // destroyed in reverse order, and the model is given the owner check as a plain pointer.
    RouteEngine engine;
    OwnerCheckDouble owner;
    NewSnapshotModel model;
    NewSnapshotModelTest()
    {
        model.setOwnerCheck(&owner);
        model.setClient(engine.client());
        model.setProject("p1");
    }

    void SetUp() override
    {
        // The routes have to stand before load() at the end, which reads the connections. The
        // tables are listed as orders, items, users, and the order of the ticked tables in a
        // request is checked against this list.
        json::Json all = json::Json::array({connection("c0").toJson(), connection("c1", "target.example", 3307).toJson()});
        engine.route("GET /v1/connections", 200, json::Json{{"connections", all}}.dump());
        engine.route("GET /v1/connections/c0/databases", 200, R"({"databases":["shop","crm"]})");
        engine.route("GET /v1/connections/c1/databases", 200, R"({"databases":["shop_copy"]})");
        engine.route("GET /v1/connections/c0/databases/shop/tables", 200,
                     R"({"tables":[{"name":"orders","columns":4,"row_estimate":10,"has_key":true},)"
                     R"({"name":"items","columns":2,"row_estimate":5,"has_key":false},)"
                     R"({"name":"users","columns":9,"row_estimate":7,"has_key":true}]})");
        engine.route("POST /v1/snapshots/preflight", 200, preflightOf("recreate").toJson().dump());
        engine.route("POST /v1/snapshots/run", 200, R"({"run_id":"adhoc-1","tables":3})");
        model.load();
        // Asks for the two connections as well as for an idle model, so the wait cannot pass on a
        // model that is idle merely because nothing has arrived yet.
        ASSERT_TRUE(waitUntil([&] { return model.endpoints()->connections().size() == 2 && !model.busy(); }));
    }

    void settle(NewSnapshotModel& m) { ASSERT_TRUE(waitUntil([&] { return !m.busy(); })); }
    void settle() { settle(model); }

    // The order matters: a connection comes before its database, and each wait lets the list for
    // the next choice arrive. The last choice is not waited for, so a test that needs a quiet
    // model calls settle() afterwards.
    void chooseEnds(NewSnapshotModel& m)
    {
        m.endpoints()->chooseSource("c0");
        settle(m);
        m.endpoints()->chooseSourceDatabase("shop");
        settle(m);
        m.endpoints()->chooseTarget("c1");
        settle(m);
        m.endpoints()->chooseTargetDatabase("shop_copy");
    }
    void chooseEnds() { chooseEnds(model); }

    void toConfirm(NewSnapshotModel& m)
    {
        chooseEnds(m);
        // The first advance moves to the scope at once. The second sends the preflight, and the
        // step changes to confirm only later, hence the wait for the step and then for the rest of
        // the work.
        m.advance();
        m.advance();
        ASSERT_TRUE(waitUntil([&] { return m.step() == NewSnapshotModel::Step::confirm; }));
        settle(m);
    }
    void toConfirm() { toConfirm(model); }
};

TEST_F(NewSnapshotModelTest, ChoosingTheEndsLoadsTheirListsAndClearsWhatDependsOnThem)
{
    chooseEnds();
    settle();
    EXPECT_EQ(model.endpoints()->sourceDatabases(), QStringList({"shop", "crm"}));
    EXPECT_EQ(model.endpoints()->targetDatabases(), QStringList({"shop_copy"}));
    ASSERT_EQ(model.scope()->sourceTableList().size(), 3u);
    EXPECT_TRUE(model.endpoints()->canLeave());

    // The source already chosen: nothing happens, nothing is read.
    const auto reads = engine.sent().size();
    model.endpoints()->chooseSource("c0");
    EXPECT_EQ(engine.sent().size(), reads);

    // A new target keeps the source side and its ticks.
    model.scope()->setSelected({"orders"});
    model.endpoints()->chooseTarget("c0");
    settle();
    EXPECT_EQ(model.request().sourceDatabase, "shop");
    EXPECT_EQ(model.scope()->selected(), QSet<QString>({"orders"}));
    EXPECT_TRUE(model.request().targetDatabase.empty());

    // The same source database again empties the ticks and reads the tables again.
    model.endpoints()->chooseSourceDatabase("shop");
    // Checked before settle(): the ticks go with the choice itself, not with the arrival of the
    // new table list.
    EXPECT_TRUE(model.scope()->selected().isEmpty());
    settle();
    // One read comes from chooseEnds() and one from choosing shop again. The new target in between
    // added none, because it leaves the source side alone.
    EXPECT_EQ(engine.count("GET /v1/connections/c0/databases/shop/tables?project=p1"), 2);
}

TEST_F(NewSnapshotModelTest, ANewTargetDatabaseIsTrimmedAndSwappingDropsIt)
{
    chooseEnds();
    settle();
    // A space, a tab and a no-break space surround the name. Only the request gets the trimmed
    // form; the field keeps the text as typed.
    model.endpoints()->nameNewTargetDatabase(QStringLiteral(" \tfresh\u00a0"));
    EXPECT_EQ(model.request().targetDatabase, "fresh");
    EXPECT_TRUE(model.request().createDatabase);
    EXPECT_EQ(model.endpoints()->newTargetDatabase(), QStringLiteral(" \tfresh\u00a0"));
    // Blanks alone trim to an empty name, so there is no database to create and no target to go on
    // with.
    model.endpoints()->nameNewTargetDatabase("   ");
    EXPECT_FALSE(model.request().createDatabase);
    EXPECT_FALSE(model.endpoints()->canLeave());

    model.endpoints()->nameNewTargetDatabase("fresh");
    // Before the swap the ends are c0/shop and c1/fresh, the latter still to be created.
    // Afterwards the target is c0/shop, and the source is c1 with no database chosen.
    model.endpoints()->swapEnds();
    EXPECT_EQ(model.request().sourceConnectionID, "c1");
    EXPECT_EQ(model.request().targetConnectionID, "c0");
    EXPECT_EQ(model.request().targetDatabase, "shop");
    // The typed database does not exist: it neither becomes the source nor stays to be created.
    EXPECT_TRUE(model.request().sourceDatabase.empty());
    EXPECT_FALSE(model.request().createDatabase);
    EXPECT_TRUE(model.endpoints()->newTargetDatabase().isEmpty());
    settle();
}

TEST_F(NewSnapshotModelTest, TheScopeSendsTickedTablesInSourceOrderOrEveryTable)
{
    chooseEnds();
    settle();
    model.advance();
    ASSERT_EQ(model.step(), NewSnapshotModel::Step::scope);
    // A subset without a single tick would copy nothing, so the step cannot be left until
    // something is ticked.
    model.scope()->setChoosingSubset(true);
    EXPECT_FALSE(model.scope()->canLeave());
    // Ticked as users, orders and gone, sent as orders, users: the request follows the order of
    // the source's list and leaves out a name that the list does not have.
    model.scope()->setSelected({"users", "orders", "gone"});
    model.advance();
    ASSERT_TRUE(waitUntil([&] { return model.step() == NewSnapshotModel::Step::confirm; }));
    EXPECT_EQ(engine.lastBody("POST /v1/snapshots/preflight")["tables"], json::Json::array({"orders", "users"}));
    // The preflight body has no confirm key at all, whereas the run's body carries the key even
    // when it is empty.
    EXPECT_FALSE(engine.lastBody("POST /v1/snapshots/preflight").contains("confirm"));

    model.back();
    // With the subset off, the request carries an empty list, which stands for every table.
    model.scope()->setChoosingSubset(false);
    model.advance();
    ASSERT_TRUE(waitUntil([&] { return model.step() == NewSnapshotModel::Step::confirm && !model.busy(); }));
    EXPECT_EQ(engine.lastBody("POST /v1/snapshots/preflight")["tables"], json::Json::array());
}

TEST_F(NewSnapshotModelTest, AFailedPreflightStillMovesOnButCannotStart)
{
    // toConfirm() waits for the confirm step, so it also proves that the failure does not hold the
    // wizard back. What is withheld is the start, since there is no preflight to go by.
    engine.route("POST /v1/snapshots/preflight", 500, apiError("cannot reach target"));
    toConfirm();
    EXPECT_FALSE(model.preflight());
    EXPECT_EQ(model.error(), QString("cannot reach target"));
    EXPECT_FALSE(model.canStart());
}

TEST_F(NewSnapshotModelTest, TheTypedConfirmationMatchesThePreflightsIdentifier)
{
    // Without a preflight the target connection's identity is expected.
    chooseEnds();
    settle();
    EXPECT_EQ(model.endpoints()->identifier("c1"), "admin@target.example:3307");
    // Blanks around the text are ignored, but case counts: the same text with ADMIN in capitals is
    // refused below.
    model.confirmation()->setConfirm(" admin@target.example:3307\t");
    EXPECT_TRUE(model.confirmation()->confirmationSatisfied());
    model.confirmation()->setConfirm("ADMIN@target.example:3307");
    EXPECT_FALSE(model.confirmation()->confirmationSatisfied());

    model.advance();
    model.advance();
    ASSERT_TRUE(waitUntil([&] { return model.preflight().has_value() && !model.busy(); }));
    // The preflight's identifier wins, even when it differs.
    model.confirmation()->setConfirm("admin@target.example:3307");
    EXPECT_FALSE(model.canStart());
    model.confirmation()->setConfirm("admin@db.example:3306");
    EXPECT_TRUE(model.canStart());

    // A new mode empties the confirmation; the same mode keeps it.
    model.scope()->setMode(SnapshotMode::recreate);
    EXPECT_EQ(model.request().confirm, "admin@db.example:3306");
    // The answer is scripted before the mode changes, because on this step a new mode sends a new
    // preflight by itself.
    engine.route("POST /v1/snapshots/preflight", 200, preflightOf("append", false).toJson().dump());
    model.scope()->setMode(SnapshotMode::append);
    EXPECT_TRUE(model.request().confirm.empty());
    settle();
    // The confirmation is empty now, and yet the start is allowed: an append whose preflight is
    // not destructive needs none.
    EXPECT_TRUE(model.canStart());
}

TEST_F(NewSnapshotModelTest, APreflightForAnEarlierModeIsDropped)
{
    toConfirm();
    model.confirmation()->setConfirm("admin@db.example:3306");
    // The recreate preflight is slow; the user switches to append meanwhile.
    engine.route("POST /v1/snapshots/preflight", 200, preflightOf("replace").toJson().dump(), std::chrono::milliseconds(400));
    // Counted before the mode changes, so the wait below can tell the replace request from the one
    // toConfirm() sent.
    const int before = engine.count("POST /v1/snapshots/preflight?project=p1");
    model.scope()->setMode(SnapshotMode::replace);
    // The replace request must have reached the engine before the route is changed. Otherwise it
    // could pick up the quick append answer, and there would be no late reply left to drop.
    ASSERT_TRUE(waitUntil([&] { return engine.count("POST /v1/snapshots/preflight?project=p1") == before + 1; }));
    engine.route("POST /v1/snapshots/preflight", 200, preflightOf("append", false).toJson().dump());
    model.scope()->setMode(SnapshotMode::append);
    ASSERT_TRUE(waitUntil([&] { return model.preflight() && model.preflight()->mode == "append"; }));
    // The append answer is in by now, but the replace answer is held for 400 ms. Only when that
    // work has ended does the next check show that the late reply did not overwrite the newer one.
    ASSERT_TRUE(waitForEngineWork());
    EXPECT_EQ(model.preflight()->mode, "append");
    EXPECT_TRUE(model.canStart());

    // A preflight of an earlier request never lets a start through.
    model.scope()->setMode(SnapshotMode::recreate);
    // Read straight after the change of mode, before a preflight for recreate can have been
    // delivered.
    EXPECT_FALSE(model.canStart());
}

TEST_F(NewSnapshotModelTest, ADoublePressAsksTheOwnerOnceAndStartsOnce)
{
    toConfirm();
    model.confirmation()->setConfirm("admin@db.example:3306");
    ASSERT_TRUE(model.canStart());
    QStringList started;
    QObject::connect(&model, &NewSnapshotModel::started, [&](const QString& id) { started << id; });
    // The 200 ms hold keeps the first start in flight while the second press is made.
    engine.route("POST /v1/snapshots/run", 200, R"({"run_id":"adhoc-1","tables":3})", std::chrono::milliseconds(200));
    model.startWithPresenceCheck();
    EXPECT_TRUE(model.starting());
    // Changes the model after the press. The body checked at the end must still have the earlier
    // text, so the request has to be fixed when the start is pressed and not when it is sent.
    model.confirmation()->setConfirm("tampered");
    model.startWithPresenceCheck();
    ASSERT_TRUE(waitUntil([&] { return !started.isEmpty(); }));
    EXPECT_EQ(started, QStringList{"adhoc-1"});
    // One entry means one question to the owner, although start was pressed twice.
    EXPECT_EQ(owner.reasons,
              QStringList{"create 0 table(s) in shop_copy on Server c1 and load them from shop"});
    EXPECT_EQ(engine.count("POST /v1/snapshots/run?project=p1"), 1);
    // What was sent is what stood at the press.
    EXPECT_EQ(engine.lastBody("POST /v1/snapshots/run")["confirm"], "admin@db.example:3306");
    EXPECT_EQ(engine.lastBody("POST /v1/snapshots/run")["mode"], "recreate");
    EXPECT_FALSE(model.starting());
}

TEST_F(NewSnapshotModelTest, AStartStillInFlightWhenTheWizardClosesIsOpenedByTheScreen)
{
    SnapshotsModel screen;
    screen.setClock(std::make_shared<FakeClock>());
    screen.setClient(engine.client());
    screen.setProject("p1");
    // Lets the screen read the run once it has been handed the identifier.
    engine.route("GET /v1/snapshots/adhoc-1", 200, snapshotRun("adhoc-1", "running").toJson().dump());
    // The engine holds its answer: the wizard is closed while the start is in flight.
    engine.route("POST /v1/snapshots/run", 200, R"({"run_id":"adhoc-1","tables":3})", std::chrono::milliseconds(100));
    auto wizard = std::make_unique<NewSnapshotModel>();
    wizard->setOwnerCheck(&owner);
    wizard->setClient(engine.client());
    wizard->setProject("p1");
    // Names the screen as the one to open the run, so the answer has somewhere to go after the
    // wizard is destroyed.
    wizard->setOpener(&screen);
    wizard->load();
    settle(*wizard);
    toConfirm(*wizard);
    wizard->confirmation()->setConfirm("admin@db.example:3306");
    ASSERT_TRUE(wizard->canStart());

    wizard->startWithPresenceCheck();
    ASSERT_TRUE(wizard->starting());
    // Cancel: the wizard goes away before any answer can have been delivered to it.
    wizard.reset();

    // The wizard no longer exists here, so the run can reach the screen only through the start
    // that was left in flight.
    ASSERT_TRUE(waitUntil([&] { return screen.watchingRun(); }));
    EXPECT_EQ(screen.watching()->runID, "adhoc-1");
    // Closing the wizard neither repeats the start nor keeps it from being sent.
    EXPECT_EQ(engine.count("POST /v1/snapshots/run?project=p1"), 1);
}

TEST_F(NewSnapshotModelTest, ADestructiveModeShowsTheConfirmationFieldEvenWhenThePreflightSaysOtherwise)
{
    // The mode says recreate while the preflight says not destructive. The stricter of the two
    // counts, so the field is shown and the start waits for the typed identifier.
    engine.route("POST /v1/snapshots/preflight", 200, preflightOf("recreate", false).toJson().dump());
    toConfirm();
    EXPECT_TRUE(model.confirmation()->needsConfirmation());
    EXPECT_TRUE(model.confirmation()->showsBlastRadius());
    EXPECT_FALSE(model.canStart());
    model.confirmation()->setConfirm("admin@db.example:3306");
    EXPECT_TRUE(model.canStart());
}

TEST_F(NewSnapshotModelTest, ADeclinedOrImpossibleOwnerCheckSendsNothing)
{
    toConfirm();
    model.confirmation()->setConfirm("admin@db.example:3306");
    owner.answer = PresenceOutcome::cancelled();
    model.startWithPresenceCheck();
    // Read without a wait, because the double's answer is handled within the call.
    EXPECT_EQ(model.error(), QString("Not confirmed, so nothing was changed."));
    owner.answer = PresenceOutcome::unavailable("No PAM here.");
    model.startWithPresenceCheck();
    EXPECT_EQ(model.error(),
              QString("This computer could not confirm your identity, so the snapshot was not started. No PAM here."));
    EXPECT_EQ(engine.count("POST /v1/snapshots/run?project=p1"), 0);
    // A refusal leaves the preflight and the typed confirmation in place, so the user can press
    // start again without going back.
    EXPECT_TRUE(model.canStart());
}

TEST_F(NewSnapshotModelTest, AnAppendStartsWithoutTheOwner)
{
    engine.route("POST /v1/snapshots/preflight", 200, preflightOf("append", false).toJson().dump());
    chooseEnds();
    settle();
    // The mode is chosen before the confirm step, so the first preflight sent is already the one
    // for an append.
    model.scope()->setMode(SnapshotMode::append);
    settle();
    model.advance();
    model.advance();
    ASSERT_TRUE(waitUntil([&] { return model.canStart(); }));
    bool started = false;
    QObject::connect(&model, &NewSnapshotModel::started, [&] { started = true; });
    model.startWithPresenceCheck();
    ASSERT_TRUE(waitUntil([&] { return started; }));
    // The double records a reason whenever it is asked, so an empty list means the owner check was
    // passed over, not that it was answered.
    EXPECT_TRUE(owner.reasons.isEmpty());
    EXPECT_EQ(engine.lastBody("POST /v1/snapshots/run")["confirm"], "");
}

// Each step notifies its own group: a tick or a keystroke redraws only what depends on it.
TEST_F(NewSnapshotModelTest, AnEditNotifiesOnlyTheGroupsThatDependOnIt)
{
    toConfirm();
    struct Group {
        const char* name;
        QObject* sender;
        const char* signal;
    };
    // The signals are given as strings because the senders are of different types, and this form
    // lets them share one table. The order here is also the order in which notified is filled, so
    // the lists expected below have to follow it.
    const Group groups[] = {
        {"ends", model.endpoints(), SIGNAL(endpointsChanged())},
        {"selection", model.scope(), SIGNAL(selectionChanged())},
        {"mode", model.scope(), SIGNAL(modeChanged())},
        {"names", model.scope(), SIGNAL(namesChanged())},
        {"confirm", model.confirmation(), SIGNAL(confirmChanged())},
        {"preflight", model.confirmation(), SIGNAL(preflightChanged())},
        {"step", &model, SIGNAL(stepChanged())},
        {"work", &model, SIGNAL(workChanged())},
    };
    struct Edit {
        const char* what;
        std::function<void()> make;
        QStringList notified;
    };
    // The edits run one after another on the same model without a reset, so each starts from the
    // state the one before it left. The last one changes the target that the preflight was made
    // for, which is why the preflight group is notified too.
    const Edit edits[] = {
        {"typing the confirmation", [&] { model.confirmation()->setConfirm("admin@db"); }, {"confirm"}},
        {"ticking a table", [&] { model.scope()->toggleTable("orders"); }, {"selection"}},
        {"choosing a subset", [&] { model.scope()->setChoosingSubset(true); }, {"selection"}},
        {"typing a new target database", [&] { model.endpoints()->nameNewTargetDatabase("fresh"); },
         {"ends", "names", "preflight"}},
    };
    for (const Edit& edit : edits) {
        // New spies for each edit, so signals of the earlier ones are not counted. They are held
        // by pointer because a QSignalSpy can be neither copied nor moved.
        std::vector<std::unique_ptr<QSignalSpy>> spies;
        for (const Group& g : groups)
            spies.push_back(std::make_unique<QSignalSpy>(g.sender, g.signal));
        // Watched apart from the groups, because it must fire for each of these edits and would
        // otherwise appear in every expected list.
        QSignalSpy readiness(&model, &NewSnapshotModel::readinessChanged);
        edit.make();
        QStringList notified;
        // There is no wait before this, so what is judged is what the edit signals directly, not
        // what a later engine reply brings.
        for (std::size_t i = 0; i < spies.size(); ++i)
            if (!spies[i]->isEmpty())
                notified << groups[i].name;
        EXPECT_EQ(notified, edit.notified) << edit.what;
        EXPECT_FALSE(readiness.isEmpty()) << edit.what;
    }
}

TEST(NewSnapshotTexts, TheOwnerReasonAndTheBlastRadius)
{
    AdHocPreflight p = preflightOf("recreate");
    // Two planned tables with no dropped count read as "create 2". Once tablesDropped is 4, that
    // number is used instead, and the mode picks the verb: drop and rebuild for recreate, empty
    // for replace.
    p.tables = std::vector<AdHocPreflightTable>(2);
    EXPECT_EQ(snapshottext::presenceReason(p), "create 2 table(s) in shop_copy on Server c1 and load them from shop");
    p.tablesDropped = 4;
    EXPECT_EQ(snapshottext::presenceReason(p), "drop and rebuild 4 table(s) in shop_copy on Server c1 and reload them from shop");
    p.mode = "replace";
    EXPECT_EQ(snapshottext::presenceReason(p), "empty 4 table(s) in shop_copy on Server c1 and reload them from shop");
    p.tablesDropped = 3;
    EXPECT_EQ(snapshottext::destructiveSummary(p),
              "3 existing table(s) in shop_copy on Server c1 will be emptied. This cannot be undone without a backup.");
    p.mode = "recreate";
    EXPECT_TRUE(snapshottext::destructiveSummary(p).contains("will be dropped and rebuilt."));
    p.tablesDropped = 0;
    EXPECT_EQ(snapshottext::destructiveSummary(p), "shop_copy holds no tables the source also has, so nothing existing is destroyed.");
    // tablesDropped is still 0 here, so a missing target has to be looked at first; otherwise the
    // sentence about an existing database without shared tables would appear. The table list is
    // taken away as well, and an absent list counts as 0.
    p.targetExists = false;
    p.tables.reset();
    EXPECT_EQ(snapshottext::destructiveSummary(p), "shop_copy will be created on Server c1, and 0 table(s) built from the source.");
}

} // namespace
} // namespace pindrel::test
