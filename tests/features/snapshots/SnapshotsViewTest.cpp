// Draws the Snapshots screen offscreen against a fake engine at the three widths a screen gets in the
// window, light and dark, to <build>/snapshots-renders: the history (empty, every state, failed), the run
// view (running, stalled with the remedy, failed, succeeded) and the wizard's steps. Checks that the views
// log no warning and name their controls for screen readers.
#include "client/core/EngineHandle.h"
#include "design/kit/ScreenHost.h"
#include "features/snapshots/history/SnapshotHistoryTime.h"
#include "features/snapshots/model/SnapshotsModel.h"
#include "features/snapshots/text/SnapshotsWords.h"
#include "features/snapshots/wizard/NewSnapshotModel.h"
#include "tests/features/snapshots/SnapshotsFake.h"
#include "tests/support/view/AccessibleTree.h"
#include "tests/support/view/QmlFixture.h"
#include "tests/support/view/TabWalk.h"
#include "tests/support/view/ViewTesting.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <gtest/gtest.h>

#include <algorithm>


// Drives the screen through a real window while a fake engine supplies the answers. Each test sets
// the fake's replies first, loads a small QML document through the fixture, then finds the model
// or wizard object inside the loaded view and calls it directly or presses controls. Engine
// answers arrive asynchronously, so a test waits on a model condition and lets events settle
// before it grabs or inspects items. Besides the renders, the later tests count the items and
// objects that lists make, follow keyboard focus, and check which engine requests were sent.
Q_IMPORT_QML_PLUGIN(Pindrel_SnapshotsPlugin)
Q_IMPORT_QML_PLUGIN(Pindrel_EndpointsPlugin)
Q_IMPORT_QML_PLUGIN(Pindrel_RunsPlugin)

namespace pindrel::test {
namespace {

using namespace std::chrono_literals;

// The clock's native tick differs between platforms, so the time is cut to microseconds first;
// taking whole seconds away keeps that unit. Built on the current time, so ages stay the same on
// each run while the absolute times change.
Timestamp ago(std::chrono::seconds age)
{
    return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now()) - age;
}

// Builds one run with enough filled in for the run view to draw its figures and its table grid.
// The totals agree with the rows below: 800,000 + 434,567 copied makes 1,234,567, and the
// estimates 800,000 + 900,000 + 300,000 make 2,000,000. Keep them in step when changing a row.
SnapshotRun figured(std::string id, std::string state, bool live)
{
    SnapshotRun r = snapshotRun(std::move(id), std::move(state), live);
    r.name = "shop \u2192 shop_copy";
    r.startedAt = ago(900s);
    r.rowsCopied = 1234567;
    r.rowsEstimated = 2000000;
    r.tablesTotal = 7;
    r.tablesDone = 2;
    r.activeMs = 125000;
    r.readMs = 80000;
    r.writeMs = 40000;
    r.chunks = 620;
    r.followable = true;
    r.binlogFile = "mysql-bin.000042";
    std::vector<SnapshotRunTable> tables;
    // One row for each of five table states, with a different clearing result where there is one.
    // A null in the last place means the table has no clearing result to show.
    const std::tuple<const char*, const char*, std::int64_t, std::int64_t, const char*> rows[] = {
        {"orders", "succeeded", 800000, 800000, "truncated"}, {"order_items", "copying", 434567, 900000, "deleted"},
        {"customers", "failed", 0, 300000, nullptr}, {"audit_log", "skipped", 0, 0, "not_needed"},
        {"sessions", "queued", 0, 0, nullptr}};
    for (const auto& [name, st, copied, estimate, cleared] : rows) {
        SnapshotRunTable t;
        t.sourceTable = name;
        t.state = st;
        t.rowsCopied = copied;
        t.rowsEstimated = estimate;
        // The field is left as constructed for a null, since a string must not be built from a
        // null pointer.
        if (cleared)
            t.cleared = cleared;
        t.activeMs = copied > 0 ? 60000 : 0;
        // The state is a plain character pointer, so it is wrapped in a string to compare the text
        // and not the addresses.
        if (std::string(st) == "failed")
            t.error = "Lost connection to the target during the write of chunk 12.";
        tables.push_back(t);
    }
    r.tables = tables;
    // A run in state running has not ended, even when no live engine stands behind it, so it must
    // carry no completion time.
    if (!live && r.state == "running")
        r.completedAt.reset();
    return r;
}

// Returns eight runs, r1 to r8, newest first among the seven made in the loop. Tests wait for
// exactly eight and some index into the list, so adding or moving a state means updating them too.
std::vector<SnapshotRun> everyState()
{
    std::vector<SnapshotRun> list;
    const std::pair<const char*, bool> states[] = {{"running", true},  {"running", false},  {"succeeded", false},
                                                   {"cancelled", false}, {"failed", false}, {"orphaned", false},
                                                   {"skipped", false}};
    int i = 0;
    for (const auto& [state, live] : states) {
        // The figures grow with i, which starts at 1 here. For r3: started 10,800 seconds ago,
        // ended 185 seconds after that, 27,000 rows copied and 180,000 ms active. Wall time and
        // active time of a finished run thus differ by only 5 seconds.
        SnapshotRun r = snapshotRun(std::string("r").append(std::to_string(++i)), state, live);
        r.name = std::string("Copy ").append(std::to_string(i)).append(" of shop");
        r.startedAt = ago(std::chrono::seconds(3600 * i));
        if (std::string(state) != "running")
            r.completedAt = *r.startedAt + std::chrono::seconds(60 * i + 5);
        r.rowsCopied = 1000 * i * i * i;
        r.tablesTotal = 1500;
        r.tablesDone = 1200;
        r.activeMs = (60 * i) * 1000;
        list.push_back(r);
    }
    // This is r4, the cancelled run: 240 seconds of active time inside 600 seconds of wall time, a
    // gap the other finished runs of the loop do not have.
    list[3].completedAt = *list[3].startedAt + 600s; // stopped and resumed: the pause symbol
    list.push_back(snapshotRun("r8", "succeeded"));  // never started copying
    return list;
}

// Member order matters here. The handle is built from the fake's client, so the fake comes first,
// and the window reference is bound from the fixture, so the fixture comes before it. The loaded
// view is given plain pointers to the handle and the host; as the fixture is declared after both,
// it is destroyed before them. The recorder is built first and destroyed last, around all the
// rest.
class SnapshotsViews : public ::testing::Test {
protected:
    WarningRecorder warnings;
    SnapshotsFake fake;
    EngineHandle handle{fake.engine.client()};
    ScreenHost host;
    QmlFixture fixture;
    QQuickWindow& window = fixture.window();
    // Null until show() has loaded a document, and replaced by each later show(). Helpers such as
    // model() use it without a check, which is why tests assert on page() first.
    QQuickItem* view = nullptr;

    // Runs once before the first test of the suite, so accessibility is already on when views are
    // made. The one test that needs it off turns it off itself and calls activate() again partway.
    static void SetUpTestSuite() { AccessibleTree::activate(); }

    void SetUp() override
    {
        fixture.theme().setReduceMotion(true);
        // The default for each test is a pool of two connections. Tests that need particular
        // databases or hosts route the same request again before they load a view.
        fake.connections(2);
    }

    QQuickItem* show(const QByteArray& qml, int width, const QString& opening = {})
    {
        // The height follows from the width: 844 gives 640, 1184 gives 860 and 1664 gives 1000.
        const QSize size(width, width < 1000 ? 640 : width < 1500 ? 860 : 1000);
        // The same three initial properties go to every document, so its root has to have an
        // engine, a host and an opening. A root that lacks one must declare it in the body, as the
        // wizard test does for the sheet.
        view = fixture.load("import QtQuick\nimport Pindrel.Design\nimport Pindrel.Runs\nimport Pindrel.Snapshots\n" + qml, size,
                            {{"engine", QVariant::fromValue<QObject*>(&handle)},
                             {"host", QVariant::fromValue<QObject*>(&host)},
                             {"opening", opening}});
        if (view)
            window.show();
        return view;
    }

    // Loads the whole page inside a root item that passes the three properties on. A run ID as the
    // opening makes the page go straight to that run, while the empty default leaves it on the
    // history. The project p1 set here is the one that the request counts further down look for in
    // the query.
    QQuickItem* page(int width, const QString& opening = {})
    {
        return show("Item { id: top; required property EngineHandle engine; required property ScreenHost host\n"
                    "property string opening\n"
                    "AmbientBackground { anchors.fill: parent }\n"
                    "SnapshotsPage { anchors.fill: parent; anchors.margins: 24; engine: top.engine; host: top.host;"
                    " project: \"p1\"; opening: top.opening } }",
                    width, opening);
    }

    // Searches the whole object tree below the view, so it finds the model of the page loaded
    // last. After another page() call an earlier pointer must not be kept; calling this again each
    // time avoids that.
    SnapshotsModel* model() { return view->findChild<SnapshotsModel*>(); }

    /// Lets the engine work that was started end and the views take in what it changed.
    void settle()
    {
        // A failed assertion leaves only this function, not the test that called it, so the test
        // carries on with its own checks.
        ASSERT_TRUE(waitForEngineWork());
        // Plain event processing outside a running event loop does not carry out deferred
        // deletions, so they are sent by hand. The rounds repeat because a deletion or a changed
        // binding can post further events.
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // Settles first, so a reply that has only just reached the model is drawn as well. Callers put
    // the width into the name, since equal names would overwrite each other's pictures.
    void save(const QString& name)
    {
        settle();
        fixture.saveInBothLooks(name);
    }

    QStringList recordedWarnings() const { return warnings.warnings(); }
};

constexpr int kWidths[] = {844, 1184, 1664};

TEST_F(SnapshotsViews, HistoryEmptyLoadedAndFailed)
{
    for (const int width : kWidths) {
        // The page loads its history by itself when it opens, so the reply has to be in place
        // before page() is called.
        fake.runs({});
        ASSERT_TRUE(page(width));
        ASSERT_TRUE(waitUntil([&] { return model()->loaded(); }));
        save(QStringLiteral("history-empty-%1").arg(width));

        fake.runs(everyState());
        model()->load();
        // Waits on the number of runs and not on loaded(), which is already true from the empty
        // history and would let the test go on with the old list.
        ASSERT_TRUE(waitUntil([&] { return model()->runs().size() == 8; }));
        settle();
        save(QStringLiteral("history-loaded-%1").arg(width));
        {
            AccessibleTree tree(window);
            EXPECT_TRUE(tree.contains(QAccessible::Button, "New Snapshot")) << tree.dump();
            EXPECT_TRUE(tree.contains(QAccessible::Button, "Refresh"));
            EXPECT_TRUE(tree.contains(QAccessible::Button, "Resume this run"));
            EXPECT_TRUE(tree.contains(QAccessible::Button, "Stop this run"));
            EXPECT_TRUE(tree.contains(QAccessible::Button, "Rename this snapshot"));
            EXPECT_TRUE(tree.contains(QAccessible::Button, "Delete this run from the history"));
            EXPECT_TRUE(tree.contains(QAccessible::ColumnHeader, "ROWS COPIED")) << tree.dump();
            EXPECT_TRUE(tree.contains(QAccessible::StaticText, "Stranded"));
        }

        // The reload now fails with status 500, on a page that still holds the eight runs loaded
        // above. The wait is on the error text, since the failure changes nothing else the test
        // could watch for.
        fake.runs({}, 500);
        fake.connections(0);
        model()->load();
        ASSERT_TRUE(waitUntil([&] { return !model()->errorText().isEmpty(); }));
        settle();
        save(QStringLiteral("history-failed-%1").arg(width));
        // Restores the pool before the next width opens a new page; the history reply is set anew
        // at the head of the loop.
        fake.connections(2);
    }
    // Checked once at the end, so it covers the views of every width, including those already
    // replaced by the next page().
    EXPECT_TRUE(recordedWarnings().isEmpty()) << recordedWarnings().join(u'\n').toStdString();
}

TEST_F(SnapshotsViews, RenameAndDeleteDialogsOpenWithoutWarnings)
{
    fake.runs(everyState());
    for (const int width : {844, 1664}) {
        ASSERT_TRUE(page(width));
        ASSERT_TRUE(waitUntil([&] { return model()->runs().size() == 8; }));
        settle();
        // Emits the clicked signal of the first visible button with this accessible name, with no
        // pointer involved. With eight rows in the list this is the first row found that offers
        // the action. Returns false when there is no such button, so the caller can assert on it.
        const auto press = [&](const QString& name) {
            for (QQuickItem* item : descendants(window.contentItem()))
                if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(item);
                    item->isVisible() && a && a->role() == QAccessible::Button && a->text(QAccessible::Name) == name) {
                    QMetaObject::invokeMethod(item, "clicked");
                    return true;
                }
            return false;
        };
        // Each dialog opens and closes both ways: Cancel, and Escape.
        for (const char* opener : {"Rename this snapshot", "Delete this run from the history"}) {
            // Cancel goes first and is the only pass that saves a picture, so each dialog is saved
            // once per width. Opening it again for the Escape pass also shows that the first close
            // left the page usable.
            for (const bool escape : {false, true}) {
                ASSERT_TRUE(press(QString::fromLatin1(opener))) << opener;
                settle();
                fixture.settledGrab();
                // The Cancel text stands for the dialog: it must be there after opening and gone
                // after closing.
                ASSERT_TRUE(findVisibleText(window.contentItem(), QStringLiteral("Cancel"))) << opener;
                // The first word of the opener goes into the name, giving for example
                // history-Rename-dialog-844.
                if (!escape)
                    save(QStringLiteral("history-%1-dialog-%2").arg(QString::fromLatin1(opener).section(u' ', 0, 0)).arg(width));
                if (escape)
                    QTest::keyClick(&window, Qt::Key_Escape);
                else
                    ASSERT_TRUE(press(QStringLiteral("Cancel")));
                settle();
                fixture.settledGrab();
                EXPECT_FALSE(findVisibleText(window.contentItem(), QStringLiteral("Cancel"))) << opener;
            }
        }
    }
    EXPECT_TRUE(recordedWarnings().isEmpty()) << recordedWarnings().join(u'\n').toStdString();
}

TEST_F(SnapshotsViews, RunViewInEachState)
{
    // The run IDs serve three ends: the page opens by them, the pictures are named after them, and
    // the checks below use them to decide which buttons to expect.
    SnapshotRun running = figured("live", "running", true);
    // Same state as the live run but with no engine behind it. The view must then offer neither
    // Stop nor Resume, only the remedy.
    SnapshotRun stalled = figured("stalled", "running", false);
    stalled.remedy = "Run Recovery from the engine menu; it settles runs that no live engine owns.";
    SnapshotRun failed = figured("failed", "failed", false);
    failed.detail = "The target refused the connection: too many connections.";
    failed.followable = false;
    failed.followProblem = "The source does not write a row-based binary log.";
    SnapshotRun succeeded = figured("done", "succeeded", false);
    // 600 seconds from start to end against the 125 seconds of active time that figured() sets.
    succeeded.completedAt = *succeeded.startedAt + 600s;
    succeeded.tablesSkipped = 1;
    for (const SnapshotRun& run : {running, stalled, failed, succeeded}) {
        fake.run(run);
        for (const int width : kWidths) {
            ASSERT_TRUE(page(width, QString::fromStdString(run.runID)));
            ASSERT_TRUE(waitUntil([&] { return model()->watching().has_value(); }));
            settle();
            save(QStringLiteral("run-%1-%2").arg(QString::fromStdString(run.runID)).arg(width));
        }
        // Stands after the loop over widths, so it reads the page of the last one, 1664.
        AccessibleTree tree(window);
        EXPECT_TRUE(tree.contains(QAccessible::Button, "All Snapshots")) << tree.dump();
        // Both checks compare with a condition, so they also fail when a button shows where it
        // should not: Stop belongs to the live run alone and Resume to the failed one alone.
        EXPECT_EQ(tree.contains(QAccessible::Button, "Stop"), run.runID == "live") << run.runID;
        EXPECT_EQ(tree.contains(QAccessible::Button, "Resume"), run.runID == "failed") << run.runID;
        EXPECT_TRUE(tree.contains(QAccessible::ColumnHeader, "CLEARED")) << tree.dump();
    }

    // Stalled polls: the staleness text stands above the banner.
    fake.run(running);
    ASSERT_TRUE(page(1184, "live"));
    ASSERT_TRUE(waitUntil([&] { return model()->watching().has_value(); }));
    // The run must have been read once before its polls start to fail; otherwise there would be no
    // figures on screen to call stale. From here the model's own polling meets the failure, and
    // the test waits until three polls have been missed.
    fake.runFails("live", "The engine did not answer.");
    ASSERT_TRUE(waitUntil([&] { return model()->missedPolls() >= 3; }));
    settle();
    save("run-stale-1184");
    EXPECT_TRUE(recordedWarnings().isEmpty()) << recordedWarnings().join(u'\n').toStdString();
}

TEST_F(SnapshotsViews, WizardSteps)
{
    json::Json all = json::Json::array({connection("c0").toJson(), connection("c1", "target.example", 3307).toJson()});
    fake.engine.route("GET /v1/connections", 200, json::Json{{"connections", all}}.dump());
    fake.engine.route("GET /v1/connections/c0/databases", 200, R"({"databases":["shop","crm"]})");
    fake.engine.route("GET /v1/connections/c1/databases", 200, R"({"databases":["shop_copy"]})");
    // Fourteen tables with 3 to 16 columns and estimates from 0 to 13,000,000 rows. Tables 0, 5
    // and 10 have no key, so the scope step gets both kinds.
    json::Json tables = json::Json::array();
    for (int i = 0; i < 14; ++i)
        tables.push_back(json::Json{{"name", "table_" + std::to_string(i)}, {"columns", 3 + i},
                                    {"row_estimate", 1000000 * i}, {"has_key", i % 5 != 0}});
    fake.engine.route("GET /v1/connections/c0/databases/shop/tables", 200, json::Json{{"tables", tables}}.dump());
    AdHocPreflight p;
    p.sourceConnection = "Server c0";
    p.sourceDatabase = "shop";
    p.targetConnection = "Server c1";
    p.targetDatabase = "shop_copy";
    p.targetIdentifier = "admin@target.example:3307";
    p.mode = "recreate";
    p.destructive = true;
    p.targetExists = true;
    p.runnable = true;
    p.tablesDropped = 3;
    p.tablesUntouched = std::vector<std::string>{"legacy_audit", "tmp_import"};
    // Fourteen default entries, as only their number has to match the tables routed above.
    p.tables = std::vector<AdHocPreflightTable>(14);
    // The sum of the routed estimates: 1,000,000 times 0 + 1 + ... + 13, which is 91.
    p.rowsEstimated = 91000000;
    p.warnings = std::vector<std::string>{"orders.total: DECIMAL(20,4) becomes DECIMAL(18,4) on the target."};
    std::vector<std::string> notes;
    for (int i = 0; i < 15; ++i)
        notes.push_back("table_" + std::to_string(i) + ".createdAt is created_at on the target");
    p.notes = notes;
    // The reply is fixed, whatever the wizard asks for: the plan keeps its 14 tables although the
    // test selects only two.
    fake.engine.route("POST /v1/snapshots/preflight", 200, p.toJson().dump());

    for (const int width : {844, 1184}) {
        // Loads the sheet on its own, without the page around it. The host and opening are
        // declared here only to take the initial properties that show() hands to every root.
        ASSERT_TRUE(show("NewSnapshotSheet { required property ScreenHost host; property string opening; project: \"p1\" }",
                         width));
        auto* wizard = view->findChild<NewSnapshotModel*>();
        ASSERT_TRUE(wizard);
        // Each choice can start an engine read, so the test waits for the wizard to be idle before
        // the next one. The databases of c0 have to be in before shop can be chosen, and its
        // tables before the scope step is drawn.
        ASSERT_TRUE(waitUntil([&] { return wizard->endpoints()->connections().size() == 2 && !wizard->busy(); }));
        save(QStringLiteral("wizard-endpoints-%1").arg(width));
        wizard->endpoints()->chooseSource("c0");
        ASSERT_TRUE(waitUntil([&] { return !wizard->busy(); }));
        wizard->endpoints()->chooseSourceDatabase("shop");
        wizard->endpoints()->chooseTarget("c1");
        ASSERT_TRUE(waitUntil([&] { return !wizard->busy() && wizard->scope()->sourceTableList().size() == 14; }));
        wizard->endpoints()->nameNewTargetDatabase("shop_copy");
        // The first advance() goes from the endpoints to the scope step; the second, further down,
        // goes to the confirm step and brings in the preflight.
        wizard->advance();
        wizard->scope()->setChoosingSubset(true);
        wizard->scope()->setSelected({"table_1", "table_2"});
        settle();
        save(QStringLiteral("wizard-scope-%1").arg(width));
        {
            AccessibleTree tree(window);
            EXPECT_TRUE(tree.contains(QAccessible::CheckBox, "table_1")) << tree.dump();
            EXPECT_TRUE(tree.contains(QAccessible::Button, "Select all")) << tree.dump();
            EXPECT_TRUE(tree.contains(QAccessible::RadioButton, "Recreate tables")) << tree.dump();
        }
        wizard->advance();
        // Waits for the plan itself as well as for idleness, since idleness alone does not say
        // that a plan has arrived.
        ASSERT_TRUE(waitUntil([&] { return wizard->preflight().has_value() && !wizard->busy(); }));
        settle();
        save(QStringLiteral("wizard-confirm-%1").arg(width));
        AccessibleTree tree(window);
        EXPECT_TRUE(tree.contains(QAccessible::Button, "Start Snapshot")) << tree.dump();
        EXPECT_TRUE(tree.contains(QAccessible::Button, "Back"));
        EXPECT_TRUE(tree.count("Type the target connection to confirm") >= 1) << tree.dump();
    }
    EXPECT_TRUE(recordedWarnings().isEmpty()) << recordedWarnings().join(u'\n').toStdString();
}

// The sheet opens with the keyboard on its first choice, the first connection of the pool, once the pool is
// read; Tab goes on to the next one.
TEST_F(SnapshotsViews, TheWizardOpensWithTheKeyboardOnTheFirstConnection)
{
    ASSERT_TRUE(page(1184));
    // Qt Quick gives an item active focus only while its window has the keyboard, so the window
    // has to be active before focus can be checked.
    window.requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window, kWaitLimitMs));
    ASSERT_TRUE(waitUntil([&] { return model()->loaded(); }));
    // The model's parent is the screen object, and this property opens the sheet without a click
    // on New Snapshot, which would move the focus itself.
    model()->parent()->setProperty("startingSnapshot", true);
    // Gives an empty string both when nothing has focus and when the focused item has no such
    // property, so neither can pass for a connection.
    const auto focusedConnection = [&] {
        QQuickItem* focused = window.activeFocusItem();
        return focused ? focused->property("connectionId").toString() : QString();
    };
    EXPECT_TRUE(waitUntil([&] { return focusedConnection() == QStringLiteral("c0"); }))
        << (window.activeFocusItem() ? window.activeFocusItem()->metaObject()->className() : "nothing");
    QTest::keyClick(&window, Qt::Key_Tab);
    EXPECT_EQ(focusedConnection(), QStringLiteral("c1"));
    EXPECT_TRUE(recordedWarnings().isEmpty()) << recordedWarnings().join(u'\n').toStdString();
}

// Cancel while the start is in flight: the engine starts the run all the same, and the page opens it.
TEST_F(SnapshotsViews, ARunStartedAsTheSheetIsCancelledOpensOnThePage)
{
    json::Json all = json::Json::array({connection("c0").toJson(), connection("c1", "target.example", 3307).toJson()});
    fake.engine.route("GET /v1/connections", 200, json::Json{{"connections", all}}.dump());
    fake.engine.route("GET /v1/connections/c0/databases", 200, R"({"databases":["shop"]})");
    fake.engine.route("GET /v1/connections/c1/databases", 200, R"({"databases":["shop_copy"]})");
    fake.engine.route("GET /v1/connections/c0/databases/shop/tables", 200,
                      R"({"tables":[{"name":"orders","columns":4,"row_estimate":10,"has_key":true}]})");
    AdHocPreflight p;
    p.sourceConnection = "Server c0";
    p.sourceDatabase = "shop";
    p.targetConnection = "Server c1";
    p.targetDatabase = "shop_copy";
    p.targetIdentifier = "admin@target.example:3307";
    p.mode = "append";
    p.targetExists = true;
    p.runnable = true;
    fake.engine.route("POST /v1/snapshots/preflight", 200, p.toJson().dump());
    // The delay holds the answer back for 100 ms, so that the sheet can be closed while the
    // request is still under way.
    fake.engine.route("POST /v1/snapshots/run", 200, R"({"run_id":"adhoc-1","tables":1})", 100ms);
    // The run must be readable too, since the page fetches it by the ID that the start returns.
    fake.run(snapshotRun("adhoc-1", "succeeded"));

    ASSERT_TRUE(page(1184));
    ASSERT_TRUE(waitUntil([&] { return model()->loaded(); }));
    QObject* screen = model()->parent();
    screen->setProperty("startingSnapshot", true);
    // The sheet owns this object and closing it deletes the object. The guarded pointer then turns
    // null by itself, which the check near the end relies on; a plain pointer would dangle.
    QPointer<NewSnapshotModel> wizard;
    ASSERT_TRUE(waitUntil([&] {
        wizard = screen->findChild<NewSnapshotModel*>();
        return wizard && wizard->endpoints()->connections().size() == 2 && !wizard->busy();
    }));
    wizard->endpoints()->chooseSource("c0");
    wizard->endpoints()->chooseTarget("c1");
    // The target databases are waited for as well, because shop_copy is chosen from that list and
    // not named as a new one.
    ASSERT_TRUE(waitUntil([&] { return !wizard->busy() && !wizard->endpoints()->targetDatabases().isEmpty(); }));
    wizard->endpoints()->chooseSourceDatabase("shop");
    wizard->endpoints()->chooseTargetDatabase("shop_copy");
    wizard->scope()->setMode(QStringLiteral("append"));
    ASSERT_TRUE(waitUntil([&] { return !wizard->busy(); }));
    wizard->advance();
    wizard->advance();
    // The test types no confirmation for this append plan, so canStart() has to turn true from the
    // plan alone.
    ASSERT_TRUE(waitUntil([&] { return wizard->canStart(); }));

    wizard->startWithPresenceCheck();
    // Holds straight after the call, before any event is processed. It proves that the close on
    // the next line falls into the middle of a start.
    ASSERT_TRUE(wizard->starting());
    screen->setProperty("startingSnapshot", false);
    // Carries out the sheet's deferred deletion now, ahead of the engine's answer, and not at some
    // later point of the wait.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_TRUE(waitUntil([&] { return model()->watchingRun(); }));
    EXPECT_TRUE(wizard.isNull()) << "the sheet closed before the engine answered";
    EXPECT_EQ(model()->watching()->runID, "adhoc-1");
    // Exactly one request: closing the sheet neither dropped the start nor sent it a second time.
    EXPECT_EQ(fake.engine.count("POST /v1/snapshots/run?project=p1"), 1);
    EXPECT_TRUE(recordedWarnings().isEmpty()) << recordedWarnings().join(u'\n').toStdString();
}

/// Rows made for a list: only a screenful exists, however long the list.
int rowsMade(QQuickItem* root, const char* type)
{
    int made = 0;
    for (QQuickItem* item : descendants(root))
        made += QString::fromLatin1(item->metaObject()->className()).startsWith(QLatin1String(type));
    return made;
}

/// The rows a list has made: those on screen, or with `pooled` also those kept hidden for reuse.
QList<QQuickItem*> listRows(QQuickItem* list, bool pooled = false)
{
    // The rows are children of the list's content item, in the order of creation or reuse and not
    // of their place, so callers read each row's index property. A list without a content item
    // gives an empty result. The height test leaves out children that take up no room.
    QList<QQuickItem*> rows;
    if (auto* content = list->property("contentItem").value<QQuickItem*>())
        for (QQuickItem* row : content->childItems())
            if (pooled || (row->isVisible() && row->height() > 0))
                rows << row;
    return rows;
}

/// What a history row and a run grid row are made of at most: the objects their cells show, and no more.
constexpr int kHistoryRowObjects = 28;
constexpr int kTableRowObjects = 38;

// Long lists: 5,000 runs in the history and 2,000 tables in a run's grid make a screenful of rows each. The
// times are recorded as figures (test properties), never judged here.
TEST_F(SnapshotsViews, LongListsMakeOnlyAScreenfulOfRows)
{
    std::vector<SnapshotRun> many;
    // Every seventh run from r0 on is failed, so rows with different actions are mixed. The runs
    // start one minute apart, newest first, and the oldest lies 300,000 seconds back, about three
    // and a half days.
    for (int i = 0; i < 5000; ++i) {
        SnapshotRun r = snapshotRun(std::string("r").append(std::to_string(i)), i % 7 ? "succeeded" : "failed");
        r.startedAt = ago(std::chrono::seconds(60 * i + 60));
        r.completedAt = *r.startedAt + 30s;
        r.rowsCopied = 1000 * i;
        many.push_back(r);
    }
    fake.runs(many);
    QElapsedTimer timer;
    timer.start();
    QQuickItem* root = page(1184);
    ASSERT_TRUE(root);
    ASSERT_TRUE(waitUntil([&] { return model()->runs().size() == 5000; }));
    // Grabbing draws the window at once, so the rows of the first screen are made before the time
    // is read.
    window.grabWindow();
    RecordProperty("historyFirstScreenMs", static_cast<int>(timer.elapsed()));
    QQuickItem* list = listOf(root, 5000);
    ASSERT_TRUE(list);
    // The rows in view and, as they hold controls, the row after them: none more are built ahead of the
    // scrolling.
    const QList<QQuickItem*> rows = listRows(list);
    ASSERT_FALSE(rows.isEmpty());
    // For a list 700 high with rows of 40, the division gives 17 and the limit is 19: one for the
    // row cut off at the edge and one for the row after it.
    EXPECT_LE(rows.size(), static_cast<int>(list->height() / rows.first()->height()) + 2);
    for (QQuickItem* row : rows) {
        EXPECT_EQ(chromeMadeAhead(row), QStringList());
        EXPECT_LE(objectsMade(row).size(), kHistoryRowObjects) << objectsMade(row).join(u' ').toStdString();
    }
    timer.restart();
    for (int step = 0; step < 50; ++step) {
        // Each step moves by 4,000, far more than the window's height of 860, so no row stays in
        // view and every step needs a full screen of other runs.
        list->setProperty("contentY", list->property("contentY").toDouble() + 40 * 100);
        window.grabWindow();
    }
    RecordProperty("historyScrollFiftyScreensMs", static_cast<int>(timer.elapsed()));
    // Counts the hidden rows too. If rows were left behind instead of reused, fifty jumps would go
    // far past this limit.
    EXPECT_LT(listRows(list, true).size(), 60);

    SnapshotRun big = figured("big", "running", true);
    std::vector<SnapshotRunTable> tables;
    for (int i = 0; i < 2000; ++i) {
        SnapshotRunTable t;
        t.sourceTable = "table_" + std::to_string(i);
        t.state = i % 3 ? "succeeded" : "copying";
        t.rowsEstimated = 100000;
        t.rowsCopied = 1000 * (i % 100);
        t.activeMs = 1000;
        tables.push_back(t);
    }
    // Takes the place of the five tables from figured(); every third row is still copying, the
    // others have succeeded.
    big.tables = tables;
    fake.run(big);
    timer.restart();
    // Switches the page that already holds the long history over to the run, so the time below
    // covers the change of view and the first screen of the grid.
    model()->watch("big");
    ASSERT_TRUE(waitUntil([&] { return model()->watching().has_value(); }));
    window.grabWindow();
    RecordProperty("gridFirstScreenMs", static_cast<int>(timer.elapsed()));
    EXPECT_LT(rowsMade(root, "pindrel::RecordRow"), 40);
    expectLeanRows(root, "pindrel::RecordRow", kTableRowObjects);
    EXPECT_TRUE(recordedWarnings().isEmpty()) << recordedWarnings().join(u'\n').toStdString();
}

/// The names of the buttons shown below `item`, in the order Tab reaches them.
QStringList buttonsShown(QQuickItem* item)
{
    QStringList names;
    for (QQuickItem* child : item->childItems()) {
        if (!child->isVisible())
            continue;
        if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(child); a && a->role() == QAccessible::Button)
            names << a->text(QAccessible::Name);
        names << buttonsShown(child);
    }
    return names;
}

// A history row makes what its run shows and nothing that waits: the actions its run offers, in order, the
// interrupted mark only where the run was interrupted, and no loader or hover area in any row; the time's
// tool tip comes when the pointer rests on it. Rows are refilled with other runs as the list scrolls, so
// each row is checked again after the list is handed the runs in the other order.
TEST_F(SnapshotsViews, HistoryRowsMakeOnlyWhatTheirRunShows)
{
    std::vector<SnapshotRun> runs = everyState();
    fake.runs(runs);
    QQuickItem* root = page(1184);
    ASSERT_TRUE(root);
    ASSERT_TRUE(waitUntil([&] { return model()->runs().size() == 8; }));
    settle();
    window.grabWindow();
    QQuickItem* list = listOf(root, 8);
    ASSERT_TRUE(list);
    const SnapshotsWords words;
    for (const bool reversed : {false, true}) {
        if (reversed) {
            std::reverse(runs.begin(), runs.end());
            // Hands the reversed list straight to the row model, with no engine read, so the
            // existing rows are refilled: the row that showed r1 gets r8.
            model()->runRows()->setRuns(runs);
            window.grabWindow();
        }
        int interrupted = 0;
        const QList<QQuickItem*> rows = listRows(list);
        ASSERT_EQ(rows.size(), 8);
        for (QQuickItem* row : rows) {
            // What to expect comes from the model's own flags for the run at this row's index, so
            // the check holds in either order. Rename is the one action without a condition.
            const QVariantMap run = model()->runRows()->row(row->property("index").toInt());
            const std::string which = run.value("runID").toString().toStdString() + (reversed ? " reversed" : "");
            QStringList offered;
            if (run.value("offersResume").toBool())
                offered << words.resumeRun;
            if (run.value("offersStop").toBool())
                offered << words.stopRun;
            offered << words.renameRun;
            if (run.value("offersDelete").toBool())
                offered << words.deleteRun;
            EXPECT_EQ(buttonsShown(row), offered) << which;
            const QStringList made = objectsMade(row);
            EXPECT_FALSE(made.contains(QStringLiteral("QQuickLoader"))) << which << ": " << made.join(u' ').toStdString();
            EXPECT_FALSE(made.contains(QStringLiteral("QQuickMouseArea"))) << which;
            int marks = 0;
            for (QQuickItem* item : descendants(row))
                marks += item->isVisible() && QString::fromLatin1(item->metaObject()->className()).startsWith(u"SymbolIcon");
            EXPECT_EQ(marks, run.value("interrupted").toBool() ? 1 : 0) << which;
            interrupted += marks;
            // The kit's own C++ parts (the actions' buttons, the time's text) are made as they are, not from a QML
            // document each: they share the engine's root context rather than make one of their own.
            int kitParts = 0;
            for (QQuickItem* item : descendants(row)) {
                const QString type = QString::fromLatin1(item->metaObject()->className());
                if (type != u"pindrel::GlyphButton" && type != u"pindrel::TableCellText")
                    continue;
                ++kitParts;
                EXPECT_EQ(QQmlEngine::contextForObject(item), qmlEngine(item)->rootContext())
                    << which << ": " << type.toStdString();
            }
            EXPECT_GE(kitParts, 2) << which << ": the time's text and rename at least";
        }
        // Without this the check on marks would also pass, as 0 equal to 0, for a list in which no
        // run was interrupted.
        EXPECT_GT(interrupted, 0) << "everyState() holds runs that were stopped and resumed";
    }

    // Each time cell is the C++ item itself, with no QML type (and its bindings) over it: it fills its column
    // and reads out its time, described by what the time counts.
    const QList<qreal> widths = list->parentItem()->property("columnWidths").value<QList<qreal>>();
    // Seven columns, and the times stand in the fifth, index 4. Adding a column before it means
    // changing the index below.
    ASSERT_EQ(widths.size(), 7);
    QQuickItem* took = nullptr;
    for (QQuickItem* item : descendants(list)) {
        if (!item->isVisible() || !item->property("took").isValid())
            continue;
        const std::string which = item->property("took").toString().toStdString();
        // Compares the type's own address: a QML type built on top of this class would have a
        // meta-object of its own and fail here, though it inherits from the class.
        EXPECT_EQ(item->metaObject(), &SnapshotHistoryTime::staticMetaObject) << item->metaObject()->className();
        EXPECT_EQ(item->width(), widths[4]) << which;
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(item);
        ASSERT_TRUE(a) << which;
        EXPECT_EQ(a->role(), QAccessible::StaticText) << which;
        EXPECT_EQ(a->text(QAccessible::Name), item->property("took").toString()) << which;
        EXPECT_EQ(a->text(QAccessible::Description), item->property("help").toString()) << which;
        // Any time with a help text will do for the pointer check; the last one found is kept.
        if (!item->property("help").toString().isEmpty())
            took = item;
    }
    // The pointer rests on a time: its help shows.
    ASSERT_TRUE(took);
    const QString help = took->property("help").toString();
    ASSERT_FALSE(findVisibleText(window.contentItem(), help));
    const QPoint centre = took->mapToScene(QPointF(took->width() / 2, took->height() / 2)).toPoint();
    // The first move lands one pixel off the centre, so the second is a real move inside the item
    // before the pointer rests.
    QTest::mouseMove(&window, centre + QPoint(1, 1));
    QTest::mouseMove(&window, centre);
    EXPECT_TRUE(waitUntil([&] { return findVisibleText(window.contentItem(), help) != nullptr; })) << help.toStdString();
    // The corner lies in the 24 pixel margin around the page, away from every row.
    QTest::mouseMove(&window, QPoint(1, 1));
    EXPECT_TRUE(waitUntil([&] { return findVisibleText(window.contentItem(), help) == nullptr; }));
    EXPECT_TRUE(recordedWarnings().isEmpty()) << recordedWarnings().join(u'\n').toStdString();
}

// The history's sideways scroll bar and the line of an empty history are made only while they show: a history
// of runs that fits the page has neither, a narrower page gets the bar, and an empty history says so.
TEST_F(SnapshotsViews, TheHistoryMakesItsBarAndEmptyLineOnlyWhileTheyShow)
{
    fake.runs(everyState());
    QQuickItem* root = page(1184);
    ASSERT_TRUE(root);
    ASSERT_TRUE(waitUntil([&] { return model()->runs().size() == 8; }));
    settle();
    window.grabWindow();
    // Counts bars that exist, shown or not, since the point is that none is made before it is
    // needed. The inheritance test also catches bars styled in QML.
    const auto sidewaysBars = [&] {
        const QList<QQuickItem*> items = descendants(root);
        return std::count_if(items.begin(), items.end(), [](QQuickItem* item) {
            return item->inherits("QQuickScrollBar") && item->property("orientation").toInt() == Qt::Horizontal;
        });
    };
    const auto madeSaying = [&](const QString& text) {
        const QList<QQuickItem*> items = descendants(root);
        return std::count_if(items.begin(), items.end(),
                             [&](QQuickItem* item) { return item->property("text").toString() == text; });
    };
    const SnapshotsWords words;
    EXPECT_EQ(sidewaysBars(), 0) << "the table fits the page";
    EXPECT_EQ(madeSaying(words.noRuns) + madeSaying(words.loading), 0);

    // Only the root gets narrower, not the window. Less the two margins of 24, the page has 512
    // left, too little for the table.
    root->setWidth(560);
    window.grabWindow();
    EXPECT_EQ(sidewaysBars(), 1);

    fake.runs({});
    model()->load();
    ASSERT_TRUE(waitUntil([&] { return model()->runs().empty() && !model()->loading(); }));
    settle();
    window.grabWindow();
    EXPECT_TRUE(findVisibleText(root, words.noRuns));
    EXPECT_TRUE(recordedWarnings().isEmpty()) << recordedWarnings().join(u'\n').toStdString();
}

// While no screen reader listens the history's rows make no accessibility object, for the row or any of its
// cells; once one starts each row reads as its cells and each time as its time, described by what it counts.
TEST_F(SnapshotsViews, HistoryRowsNameThemselvesOnlyOnceAReaderListens)
{
    // Has to come before the page is made: the suite turned accessibility on, and rows made while
    // it is on could already have named themselves.
    QAccessible::setActive(false);
    fake.runs(everyState());
    QQuickItem* root = page(1184);
    ASSERT_TRUE(root);
    ASSERT_TRUE(waitUntil([&] { return model()->runs().size() == 8; }));
    settle();
    window.grabWindow();
    QQuickItem* list = listOf(root, 8);
    ASSERT_TRUE(list);
    const QList<QQuickItem*> rows = listRows(list);
    ASSERT_EQ(rows.size(), 8);
    for (QQuickItem* row : rows) {
        // The interrupted mark is the kit's SymbolIcon, whose document marks it ignored and so names it at once.
        QStringList named;
        // The object that Qt attaches for accessibility is a child of its item, so the item's
        // direct children show whether one was made. It is recognised by class name, as the class
        // is private to Qt.
        for (QQuickItem* item : QList<QQuickItem*>{row} + descendants(row)) {
            const QString type = QString::fromLatin1(item->metaObject()->className());
            for (const QObject* owned : item->children())
                if (QByteArray(owned->metaObject()->className()) == "QQuickAccessibleAttached" && !type.startsWith(u"SymbolIcon"))
                    named << type;
        }
        EXPECT_EQ(named, QStringList()) << row->property("index").toInt();
    }

    // The rows checked above are kept and read again without a reload, so they have to name
    // themselves when a reader starts and not only when they are made.
    AccessibleTree::activate();
    int times = 0;
    for (QQuickItem* row : rows) {
        const QVariantMap run = model()->runRows()->row(row->property("index").toInt());
        const std::string which = run.value("runID").toString().toStdString();
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(row);
        ASSERT_TRUE(a) << which;
        EXPECT_EQ(a->role(), QAccessible::Row) << which;
        EXPECT_TRUE(a->text(QAccessible::Name).startsWith(run.value("name").toString() + QStringLiteral(", ")))
            << which << ": " << a->text(QAccessible::Name).toStdString();
        for (QQuickItem* item : descendants(row)) {
            if (item->metaObject() != &SnapshotHistoryTime::staticMetaObject)
                continue;
            ++times;
            QAccessibleInterface* time = QAccessible::queryAccessibleInterface(item);
            ASSERT_TRUE(time) << which;
            EXPECT_EQ(time->role(), QAccessible::StaticText) << which;
            EXPECT_EQ(time->text(QAccessible::Name), item->property("took").toString()) << which;
            EXPECT_EQ(time->text(QAccessible::Description), item->property("help").toString()) << which;
            EXPECT_FALSE(item->property("took").toString().isEmpty()) << which;
        }
    }
    // One time for each of the eight runs, r8 included, so a row whose time is missing cannot slip
    // through the loop.
    EXPECT_EQ(times, 8);
    AccessibleTree tree(window);
    EXPECT_TRUE(tree.contains(QAccessible::Button, "Rename this snapshot")) << tree.dump();
    EXPECT_TRUE(tree.contains(QAccessible::StaticText, "Stranded")) << tree.dump();
    EXPECT_TRUE(recordedWarnings().isEmpty()) << recordedWarnings().join(u'\n').toStdString();
}

// Resume and Stop act on their row's run; while a resume is on its way no row offers another.
TEST_F(SnapshotsViews, HistoryActionsActOnTheirRowsRun)
{
    // One run to stop and two that offer Resume, so that a resume on one row can be seen to lock
    // the other.
    std::vector<SnapshotRun> runs = {snapshotRun("live", "running", true), snapshotRun("halted", "cancelled"),
                                     snapshotRun("stuck", "orphaned")};
    fake.runs(runs);
    fake.engine.route("POST /v1/snapshots/live/cancel", 204, "");
    fake.engine.route("POST /v1/snapshots/halted/resume", 204, "");
    QQuickItem* root = page(1184);
    ASSERT_TRUE(root);
    ASSERT_TRUE(waitUntil([&] { return model()->runs().size() == 3; }));
    settle();
    window.grabWindow();
    QQuickItem* list = listOf(root, 3);
    ASSERT_TRUE(list);
    const SnapshotsWords words;
    // Finds the row by the run it shows now and not by position, then the button by its accessible
    // name. Null when the run is not on screen or does not offer the action.
    const auto buttonOf = [&](const QString& runID, const QString& name) -> QQuickItem* {
        for (QQuickItem* row : listRows(list))
            if (model()->runRows()->row(row->property("index").toInt()).value("runID").toString() == runID)
                for (QQuickItem* item : descendants(row))
                    if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(item);
                        item->isVisible() && a && a->role() == QAccessible::Button && a->text(QAccessible::Name) == name)
                        return item;
        return nullptr;
    };
    QQuickItem* stop = buttonOf("live", words.stopRun);
    ASSERT_TRUE(stop);
    QMetaObject::invokeMethod(stop, "clicked");
    EXPECT_TRUE(waitUntil([&] { return fake.engine.count("POST /v1/snapshots/live/cancel") == 1; }));

    QQuickItem* resume = buttonOf("halted", words.resumeRun);
    QQuickItem* other = buttonOf("stuck", words.resumeRun);
    ASSERT_TRUE(resume && other);
    EXPECT_TRUE(resume->isEnabled() && other->isEnabled());
    // The model marks the resume as on its way before any engine work starts.
    QMetaObject::invokeMethod(resume, "clicked");
    // Read right after the click with no events processed in between, so the buttons must already
    // be disabled when the click returns.
    EXPECT_FALSE(resume->isEnabled());
    EXPECT_FALSE(other->isEnabled());
    EXPECT_TRUE(waitUntil([&] { return fake.engine.count("POST /v1/snapshots/halted/resume?project=p1") == 1; }));
    // The row that was not clicked must send nothing, which shows that the button used its own
    // row's run.
    EXPECT_EQ(fake.engine.count("POST /v1/snapshots/stuck/resume?project=p1"), 0);
    EXPECT_TRUE(recordedWarnings().isEmpty()) << recordedWarnings().join(u'\n').toStdString();
}

// The history's row actions: Tab walks them down a list longer than the page shows, and Shift+Tab back.
TEST_F(SnapshotsViews, TabWalksTheHistorysRowActionsDownALongListAndBack)
{
    std::vector<SnapshotRun> many;
    for (int i = 0; i < 40; ++i) {
        SnapshotRun r = snapshotRun(std::string("r").append(std::to_string(i)), i % 5 ? "succeeded" : "failed");
        r.startedAt = ago(std::chrono::seconds(60 * i + 60));
        r.completedAt = *r.startedAt + 30s;
        many.push_back(r);
    }
    fake.runs(many);
    QQuickItem* root = page(1184);
    ASSERT_TRUE(root);
    ASSERT_TRUE(waitUntil([&] { return model()->runs().size() == 40; }));
    window.grabWindow();
    QQuickItem* list = listOf(root, 40);
    ASSERT_TRUE(list);
    // If all forty rows fitted, the walk would never have to scroll and the test would prove
    // nothing about it.
    ASSERT_LT(list->height(), 40 * listRows(list).first()->height()) << "the rows must not all show";
    // Gives back a text that says what went wrong, or an empty one when the walk down and back
    // went through.
    const QString fault = walkListWithTab(window, list);
    EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
    EXPECT_TRUE(recordedWarnings().isEmpty()) << recordedWarnings().join(u'\n').toStdString();
}

} // namespace
} // namespace pindrel::test
