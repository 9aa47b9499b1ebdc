// The connections model against a scripted engine: the load with its retry, the notices, checks, deletes,
// the search and counts, and the editor sheet's late "saved".
#include "features/connections/editor/ConnectionEditorModel.h"
#include "features/connections/list/ConnectionsModel.h"
#include "tests/features/connections/support/ConnectionsFake.h"
#include "tests/support/FakeClock.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <vector>

namespace pindrel::test {
namespace {

using Phase = ConnectionsModel::Phase;

// Runs one load to its end and gives false only if the wait runs out. True means the load
// finished, not that it succeeded: a rejected load also ends in loadFinished, so callers check the
// phase themselves.
bool loadOnce(ConnectionsModel& model)
{
    bool finished = false;
    // Connected before load() so that the signal cannot be missed. The lambda writes to a local by
    // reference, and tests call this helper several times on one model; single-shot drops the
    // connection after its first signal, so a later load does not write to a variable that is
    // gone.
    QObject::connect(&model, &ConnectionsModel::loadFinished, &model, [&] { finished = true; }, Qt::SingleShotConnection);
    model.load();
    return waitUntil([&] { return finished; });
}

TEST(ConnectionsLoad, AFirstLoadAgainstADownEngineTriesFourTimesThenShowsTheEmptyListUnderTheNotice)
{
    RouteEngine fake;
    // An engine that takes each request and hangs up without answering: every attempt finds it down, and
    // the fake has recorded a request before its client can learn of the hang-up, however late either runs.
    fake.route("GET /v1/connections", ScriptedReply{});
    ConnectionsModel model;
    model.setClient(fake.client());
    model.setProject("p1");
    const auto clock = std::make_shared<FakeClock>();
    // Set before load(), so the pauses between attempts wait on a clock that moves only when the
    // test moves it.
    model.setClock(clock);
    model.load();
    EXPECT_EQ(model.phase(), Phase::loading);
    std::vector<std::chrono::milliseconds> pauses;
    // Each poll looks for a pending retry, notes how far off it is and advances the clock by
    // exactly that much. The pauses are thus recorded without being waited out in real time.
    ASSERT_TRUE(waitUntil([&] {
        if (const auto next = clock->nextDeadline()) {
            pauses.push_back(std::chrono::duration_cast<std::chrono::milliseconds>(*next - clock->now()));
            clock->advance(pauses.back());
        }
        return model.phase() == Phase::loaded;
    }));
    // Four attempts have three pauses between them, each 400 ms.
    EXPECT_EQ(pauses, std::vector<std::chrono::milliseconds>(3, std::chrono::milliseconds(400)));
    EXPECT_EQ(requests(fake, "GET /v1/connections").size(), 4u);
    // Running out of attempts ends in the loaded phase, not the failed one: the list is empty and
    // the trouble is told by engineDown alone.
    EXPECT_TRUE(model.connections().empty());
    EXPECT_TRUE(model.engineDown());

    // An engine that holds its reply past the client's limit is down as well, and the notice says so. How
    // many of its attempts reach it before their limit passes is up to the machine, so only the words count.
    RouteEngine slow;
    slow.route("GET /v1/connections", 200, listBody({}), std::chrono::milliseconds(400));
    ConnectionsModel late;
    // The limit is 50 ms against a reply held for 400 ms, so an attempt that reaches the engine
    // still times out.
    late.setClient(DaemonClient(slow.engine.path(), std::chrono::duration<double>(0.05)));
    late.setProject("p1");
    const auto lateClock = std::make_shared<FakeClock>();
    late.setClock(lateClock);
    bool lateFinished = false;
    QObject::connect(&late, &ConnectionsModel::loadFinished, &late, [&] { lateFinished = true; });
    late.load();
    ASSERT_TRUE(waitUntil([&] {
        // Advances on every poll, whether or not a retry is pending. A step of 400 ms covers a
        // whole pause, and extra steps do no harm because this half does not count attempts.
        lateClock->advance(std::chrono::milliseconds(400));
        return lateFinished;
    }));
    EXPECT_EQ(late.phase(), Phase::loaded);
    // The message gives the limit in whole seconds, so 0.05 s reads as 0.
    EXPECT_EQ(late.engineDown(), "The sync engine did not respond within 0 seconds.");

    ConnectionsModel stopped;
    stopped.setClient(stoppedEngine());
    stopped.setProject("p1");
    ASSERT_TRUE(loadOnce(stopped));
    EXPECT_EQ(stopped.engineDown(), "Pindrel's sync engine is not running.");
    // The notice is the engineDown text followed by what the user cannot do meanwhile.
    EXPECT_EQ(stopped.engineDownNotice(),
              "Pindrel's sync engine is not running. Connections cannot be reached or created until it is running.");
}

TEST(ConnectionsLoad, AReloadOfAListedConnectionTriesOnceAndKeepsTheRow)
{
    RouteEngine fake;
    routeList(fake, {connection("c1", "Primary", "db1")});
    ConnectionsModel model;
    model.setClient(fake.client());
    model.setProject("p1");
    ASSERT_TRUE(loadOnce(model));
    ASSERT_EQ(model.connections().size(), 1u);
    ASSERT_EQ(requests(fake, "GET /v1/connections").size(), 1u);
    // requests() drops the query when it matches, so the project parameter has to be checked on
    // the recorded target itself.
    EXPECT_EQ(requests(fake, "GET /v1/connections").front().target, "/v1/connections?project=p1");

    // The engine goes down: it hangs up on the reload without answering.
    fake.route("GET /v1/connections", ScriptedReply{});
    ASSERT_TRUE(loadOnce(model));
    // One request from the first load and one from the reload. With a row already listed there are
    // no retries, unlike the four attempts of an empty first load.
    EXPECT_EQ(requests(fake, "GET /v1/connections").size(), 2u);
    EXPECT_EQ(model.phase(), Phase::loaded);
    ASSERT_EQ(model.connections().size(), 1u);
    EXPECT_TRUE(model.engineDown());
}

TEST(ConnectionsLoad, ARejectionFailsWithoutTouchingTheEngineNoticeAndASuccessClearsOnlyThatNotice)
{
    RouteEngine fake;
    routeList(fake, {connection("c1", "Primary", "db1")});
    ConnectionsModel model;
    model.setClient(fake.client());
    model.setProject("p1");
    ASSERT_TRUE(loadOnce(model));

    // A check while the engine is down: its text stays in lastError; the reload sets engineDown.
    ConnectionsModel down;
    // A second model, so that its notices cannot mix with those of the model under test above.
    down.setClient(stoppedEngine());
    down.setProject("p1");
    bool checked = false;
    QObject::connect(&down, &ConnectionsModel::validateFinished, &down, [&] { checked = true; });
    down.validate("c1");
    // The check is marked as running before validate() returns, with no event processed yet.
    EXPECT_TRUE(down.isValidating("c1"));
    ASSERT_TRUE(waitUntil([&] { return checked; }));
    EXPECT_FALSE(down.isValidating("c1"));
    EXPECT_EQ(down.lastError(), "Pindrel's sync engine is not running.");
    // Already set when the wait for validateFinished ends, so that signal has to come after the
    // reload that follows the check.
    EXPECT_EQ(down.engineDown(), "Pindrel's sync engine is not running.");

    // A 500 is still an answer: the engine is up, so the load fails with the engine's own words
    // and the old row stays.
    fake.route("GET /v1/connections", 500, apiError("The project store is locked."));
    ASSERT_TRUE(loadOnce(model));
    EXPECT_EQ(model.phase(), Phase::failed);
    EXPECT_EQ(model.failure(), "The project store is locked.");
    EXPECT_EQ(model.connections().size(), 1u);

    fake.route("POST /v1/connections/c1/validate", 409, apiError("The server is busy."));
    bool done = false;
    QObject::connect(&model, &ConnectionsModel::validateFinished, &model, [&] { done = true; });
    // Routed before validate() because the check's reload must find a working list again; with the
    // 500 still in place the phase would stay failed.
    routeList(fake, {connection("c1", "Primary", "db1")});
    model.validate("c1");
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_EQ(model.lastError(), "The server is busy.");
    // The failed check still reloaded: the failure is gone, the notice stays until dismissed.
    EXPECT_EQ(model.phase(), Phase::loaded);
    // The first load, the rejected one and the reload after the check.
    EXPECT_EQ(requests(fake, "GET /v1/connections").size(), 3u);
    ASSERT_TRUE(loadOnce(model));
    EXPECT_EQ(model.lastError(), "The server is busy.");
    model.dismissLastError();
    EXPECT_EQ(model.lastError(), std::nullopt);
}

TEST(ConnectionsLoad, ARefusedDeleteKeepsTheRowAndAnAcceptedOneReloads)
{
    RouteEngine fake;
    routeList(fake, {connection("c1", "Primary", "db1"), connection("c2", "Replica", "db2")});
    ConnectionsModel model;
    model.setClient(fake.client());
    model.setProject("p1");
    ASSERT_TRUE(loadOnce(model));
    bool done = false;
    QObject::connect(&model, &ConnectionsModel::deleteFinished, &model, [&] { done = true; });

    fake.route("DELETE /v1/connections/c1", 409, apiError("The plan Nightly uses this connection."));
    model.delete_("c1");
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_EQ(model.lastError(), "The plan Nightly uses this connection.");
    EXPECT_EQ(model.connections().size(), 2u);
    // Still the first load's request: a refused delete does not reload.
    EXPECT_EQ(requests(fake, "GET /v1/connections").size(), 1u);

    done = false;
    fake.route("DELETE /v1/connections/c2", 204, "");
    // The fake does not remove c2 by itself. The row goes only because the reload after the delete
    // reads this shorter list, so it must be in place before delete_() is called.
    routeList(fake, {connection("c1", "Primary", "db1")});
    model.delete_("c2");
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_EQ(model.connections().size(), 1u);
}

TEST(ConnectionsTable, SearchMatchesNameOrHostIgnoringCaseWhileTheCountsCoverEveryConnection)
{
    RouteEngine fake;
    // One connection for each health: c1 failed its check, c2 was reached 45 s ago, c3 was never
    // checked and c4 was reached 1200 s ago.
    routeList(fake, {connection("c1", "orders db", "10.0.0.1", 2 * 3600, false),
                  connection("c2", "Warehouse", "mydb.internal", 45),
                  connection("c3", "Archive", "10.0.0.9"),
                  connection("c4", "Reports", "10.0.0.4", 20 * 60)});
    ConnectionsModel model;
    model.setClient(fake.client());
    model.setProject("p1");
    ASSERT_TRUE(loadOnce(model));

    // c1 matches by its name "orders db" and c2 by its host "mydb.internal"; c3 and c4 have "db"
    // in neither.
    model.setSearch("DB");
    std::vector<std::string> ids;
    for (const auto& c : model.filtered())
        ids.push_back(c.id);
    EXPECT_EQ(ids, (std::vector<std::string>{"c1", "c2"}));
    // The search still shows two rows here, yet the count is four. Only c1 is unreachable: c3,
    // never checked, does not count as such.
    EXPECT_EQ(model.count(), 4);
    EXPECT_EQ(model.countLabel(), "Connections");
    EXPECT_EQ(model.unreachableCount(), 1);

    model.setSearch("nothing like it");
    EXPECT_EQ(model.rows()->rowCount(), 0);

    model.setSearch("");
    ASSERT_EQ(model.rows()->rowCount(), 4);
    const auto row = [&](int i) { return model.rows()->row(i); };
    EXPECT_EQ(row(0)["healthTitle"], "Unreachable");
    EXPECT_EQ(row(0)["healthHelp"], "connection refused");
    // The failed check carries a latency of 12 ms as well, but the row leaves it out and gives the
    // error as help instead.
    EXPECT_EQ(row(0)["healthDetail"], "");
    EXPECT_EQ(row(1)["healthDetail"], QString::fromUtf8("12 ms \u00b7 just now"));
    EXPECT_EQ(row(2)["healthTitle"], "Not checked");
    EXPECT_EQ(row(3)["healthTitle"], "Last seen");
    // An age of 1200 s reads as 20m, while the 45 s of c2 still reads as "just now".
    EXPECT_EQ(row(3)["healthDetail"], QString::fromUtf8("12 ms \u00b7 20m ago"));
    EXPECT_EQ(row(0)["address"], "10.0.0.1:3306");
    EXPECT_EQ(row(0)["serverRole"], "Source");

    routeList(fake, {connection("c1", "orders db", "10.0.0.1")});
    ASSERT_TRUE(loadOnce(model));
    EXPECT_EQ(model.countLabel(), "Connection");
}

TEST(ConnectionsTable, TheRowsAreAnItemModelAndACheckChangesItsOwnRowOnly)
{
    RouteEngine fake;
    routeList(fake, {connection("c1", "Primary", "db1"), connection("c2", "Replica", "db2"), connection("c3", "Archive", "db3")});
    ConnectionsModel model;
    model.setClient(fake.client());
    model.setProject("p1");
    KeyedRows* rows = model.rows();
    // Attached before the load, so it also watches the rows arrive, and later the search; a broken
    // model rule aborts the test.
    QAbstractItemModelTester tester(rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
    ASSERT_TRUE(loadOnce(model));
    ASSERT_EQ(rows->rowCount(), 3);
    EXPECT_EQ(rows->data(rows->index(1), rows->role("connectionID")).toString(), "c2");
    EXPECT_EQ(rows->data(rows->index(1), rows->role("serverRole")).toString(), "Source");
    EXPECT_EQ(rows->data(rows->index(1), rows->role("healthTitle")).toString(), "Not checked");

    // The spies start after the first load, so they hear only what the check and its reload
    // change.
    QSignalSpy resets(rows, &QAbstractItemModel::modelReset);
    QSignalSpy changes(rows, &QAbstractItemModel::dataChanged);
    fake.route("POST /v1/connections/c2/validate", 200, probeBody(check(true)));
    // Only c2 differs from the list already shown, so the reload has one row to update.
    routeList(fake, {connection("c1", "Primary", "db1"), connection("c2", "Replica", "db2", 0), connection("c3", "Archive", "db3")});
    bool done = false;
    QObject::connect(&model, &ConnectionsModel::validateFinished, &model, [&] { done = true; });
    model.validate("c2");
    // Busy shows at once, before the engine can have answered.
    EXPECT_TRUE(rows->row(1)["busy"].toBool());
    ASSERT_TRUE(waitUntil([&] { return done; }));
    EXPECT_EQ(resets.count(), 0) << "a check redraws no other row";
    ASSERT_GE(changes.count(), 2) << "busy, then the new health";
    for (const QList<QVariant>& change : changes) {
        // dataChanged carries the first and last changed index; both being row 1 means that no
        // neighbour was included.
        EXPECT_EQ(change[0].toModelIndex().row(), 1);
        EXPECT_EQ(change[1].toModelIndex().row(), 1);
    }
    EXPECT_EQ(rows->row(1)["healthTitle"], "Connected");
    EXPECT_FALSE(rows->row(1)["busy"].toBool());

    // A search is another set of rows.
    model.setSearch("arch");
    ASSERT_EQ(rows->rowCount(), 1);
    EXPECT_EQ(rows->row(0)["name"], "Archive");
}

TEST(ConnectionsSheet, ALateSaveOfAClosedSheetReloadsButLeavesTheSheetOpenedSinceAlone)
{
    RouteEngine fake;
    routeList(fake, {connection("c1", "Primary", "db1")});
    ConnectionsModel model;
    model.setClient(fake.client());
    model.setProject("p1");
    ASSERT_TRUE(loadOnce(model));

    model.openCreate();
    ConnectionEditorModel* creating = model.editor();
    ASSERT_TRUE(creating);
    creating->setName("New");
    creating->setHost("db9");
    fake.route("POST /v1/connections/probe", 200, probeBody(check(true)));
    creating->advance();
    // The first advance() probes the server, and the sheet reaches its validate step once the
    // answer is in.
    ASSERT_TRUE(waitUntil([&] { return !creating->busy(); }));
    ASSERT_EQ(creating->step(), ConnectionEditorModel::Step::validate);

    // The create answers slowly; the user closes the sheet and opens another meanwhile.
    fake.route("POST /v1/connections", 200, connectionBody(connection("c9", "New", "db9")),
                std::chrono::milliseconds(300));
    // The second advance() sends the create, whose answer is held for 300 ms. The sheet closes
    // before it comes, and `creating` is not used from here on.
    creating->advance();
    model.closeEditor();
    model.openEdit("c1");
    ConnectionEditorModel* editing = model.editor();
    ASSERT_TRUE(editing);
    editing->setNotes("typed while the create ran");
    // Counted before the test waits again, so a higher number later shows the reload caused by the
    // late create.
    const auto lists = requests(fake, "GET /v1/connections").size();
    ASSERT_TRUE(waitUntil([&] { return requests(fake, "GET /v1/connections").size() > lists; }));
    ASSERT_TRUE(waitUntil([&] { return model.phase() == Phase::loaded; }));
    // The same pointer as before: the late answer neither closed the open sheet nor replaced it,
    // and the typed notes survive the reload.
    EXPECT_EQ(model.editor(), editing);
    EXPECT_EQ(editing->draft().notes, "typed while the create ran");

    // The open sheet's own save closes it.
    fake.route("PUT /v1/connections/c1", 200, connectionBody(connection("c1", "Primary", "db1", 0)));
    // One advance() is enough to save this edit, where the create needed two.
    editing->advance();
    ASSERT_TRUE(waitUntil([&] { return model.editor() == nullptr; }));
}

} // namespace
} // namespace pindrel::test
