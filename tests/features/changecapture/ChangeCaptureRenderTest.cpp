// Draws the Change Capture screen offscreen against a fake engine at the three widths a screen gets in the
// window, light and dark, to <build>/changecapture-renders; checks that it logs no QML warning and names its
// controls for screen readers.
#include "client/core/EngineHandle.h"
#include "design/kit/ScreenHost.h"
#include "features/changecapture/detail/StreamDetail.h"
#include "features/changecapture/sheet/StartSheet.h"
#include "tests/features/changecapture/CDCFake.h"
#include "tests/support/WaitUntil.h"
#include "tests/support/view/AccessibleTree.h"
#include "tests/support/view/QmlFixture.h"
#include "tests/support/view/ViewTesting.h"

#include <QAccessible>
#include <QQuickItem>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <gtest/gtest.h>

// Loads the real ChangeCapturePage into an offscreen window, with engine replies scripted by
// CDCFake, and saves pictures of its states. SetUp scripts the default replies, a test overrides
// those it cares about, and show() then builds a fresh page that reads them, so replies have to be
// set before show(). Tests reach the page's model, detail and sheet as child objects, wait for
// them to settle, and draw. Control names are read from the accessibility tree of the page shown
// last. The plugin imports link the static QML modules into the test program so that the QML
// imports can resolve.
Q_IMPORT_QML_PLUGIN(Pindrel_ChangeCapturePlugin)
Q_IMPORT_QML_PLUGIN(Pindrel_RunsPlugin)

namespace pindrel::test {
namespace {

using namespace std::chrono_literals;

// Indexed by the size argument of show() and render(), together with kHeights: size 0 is 844 by
// 672, size 1 is 1184 by 892 and size 2 is 1664 by 1032.
constexpr std::array kWidths{844, 1184, 1664};
constexpr std::array kHeights{720 - 48, 940 - 48, 1080 - 48};

// The page on the window's canvas, as the root view shows it.
const QByteArray kFrame = R"(
import QtQuick
import Pindrel.Design
import Pindrel.ChangeCapture
Rectangle {
    id: frame
    required property var engine
    required property var host
    required property string project
    required property string opening
    readonly property alias page: page
    color: Theme.palette.canvas
    ChangeCapturePage {
        id: page
        anchors.fill: parent
        engine: frame.engine
        host: frame.host
        project: frame.project
        opening: frame.opening
    }
}
)";

// Stands in for the window: it keeps the run ids the page asks to open instead of changing
// screens.
class RecordingHost : public ScreenHost {
public:
    QStringList snapshots;
    void openSnapshot(const QString& runID) override { snapshots << runID; }
};

// A healthy stream with believable figures: its last cycle handled 1200 rows in 800 ms, which is
// 1500 rows a second, and the 9000 inserts, 3400 updates and 100 deletes stay below the 98'000
// events scanned. Tests change single fields on the copy they get.
CDCStream following(std::string id)
{
    auto s = makeStream(std::move(id));
    s.startedAt = secondsAgo(5400);
    s.lastCycleAt = secondsAgo(4);
    s.lastCycleMs = 800;
    s.lastCycleRows = 1200;
    s.eventsScanned = 98'000;
    s.inserted = 9000;
    s.updated = 3400;
    s.deleted = 100;
    s.allowDeletes = true;
    return s;
}

// One stream for each way a row can look: following, running but stranded, failed, and left behind
// by a plan that no longer exists. The id "gone" must stay out of listPlans(), since that is what
// makes the last one an orphan.
std::vector<CDCStream> listStreams()
{
    auto stranded = makeStream("p2", "running", false);
    // Long on purpose, to show how the row copes at the narrowest width; the accessible name of
    // its button carries it in full.
    stranded.planName = "Orders to the warehouse, nightly and then some more";
    stranded.lastError = "lost connection to the source during a cycle (error 2013)";
    auto failed = makeStream("p3", "error");
    failed.lastError = "Cannot add or update a child row: a foreign key constraint fails";
    auto orphan = makeStream("gone", "stopped");
    orphan.planName = "";
    orphan.binlogFile = "";
    auto live = following("p1");
    live.lastError = "a following stream's old error is not listed";
    return {live, stranded, failed, orphan};
}

// p1 to p3 match the streams above. p4 and p5 have none, so they fill the list of plans not
// followed, and p5 also gets a run in SetUp.
std::vector<SavedPlan> listPlans() { return {makePlan("p1"), makePlan("p2"), makePlan("p3"), makePlan("p4"), makePlan("p5")}; }

// Includes "debug", which has no pill of its own and is shown as Info, and one message long enough
// to wrap.
std::string eventsOfEachLevel()
{
    std::vector<CDCEvent> events;
    const std::vector<std::tuple<std::string, std::string, std::string>> rows{
        {"error", "cycle_failed", "The cycle failed: lost connection to the source during query."},
        {"warn", "schema_change", "ALTER TABLE orders ADD COLUMN note TEXT was seen in the log; the plan does not copy it. "
                                  "A long message wraps over as many lines as it needs while the other columns keep their widths."},
        {"info", "cycle", "Applied 1,200 rows from 3 tables."},
        {"debug", "heartbeat", "Still following."}};
    std::int64_t id = 1;
    for (const auto& [level, type, message] : rows) {
        CDCEvent e;
        e.id = id++;
        e.level = level;
        e.type = type;
        e.message = message;
        // The id has already been advanced here, so event 1 is dated 120 seconds back and event 4
        // 300 seconds back: the list runs from newest to oldest.
        e.at = secondsAgo(60 * id);
        events.push_back(e);
    }
    return listReply("events", events);
}

// The checked and differed counts cover the fetch share's cases: orders has 3 of 8, cut to 37%,
// customers has 12 of 120, which is 10%, and order_items has nothing checked and gets a dash.
std::string activity()
{
    std::vector<CDCTableActivity> tables;
    for (const auto& [name, checked, differed] : std::vector<std::tuple<std::string, int, int>>{
             {"orders", 8, 3}, {"order_items", 0, 0}, {"customers", 120, 12}}) {
        CDCTableActivity a;
        a.table = name;
        a.inserts = 1200;
        a.updates = 310;
        a.deletes = 4;
        a.rangesChecked = checked;
        a.rangesDiffered = differed;
        a.lastActivityAt = secondsAgo(90);
        tables.push_back(a);
    }
    return listReply("tables", tables);
}

class ChangeCaptureRender : public ::testing::Test {
protected:
    // Accessibility is switched on once, before any page is built, so that the trees read later
    // are filled.
    static void SetUpTestSuite() { AccessibleTree::activate(); }

    CDCFake fake;
    RecordingHost host;
    std::unique_ptr<EngineHandle> handle;
    std::unique_ptr<QmlFixture> fixture;
    std::unique_ptr<WarningRecorder> recorder;
    QQuickItem* frame = nullptr;
    QQuickItem* page = nullptr;

    void SetUp() override
    {
        // Run r1 belongs to p5, which has no stream; this is what makes that plan read
        // Snapshotting.
        fake.streams(listStreams()).plans(listPlans()).runs({makeRun("r1", "p5")});
        fake.ok("GET /v1/plans/p1/cdc/activity", activity()).ok("GET /v1/plans/p1/cdc/events", eventsOfEachLevel());
        handle = std::make_unique<EngineHandle>(fake.client());
        // Created before the fixture so that warnings logged while the QML loads are recorded too.
        recorder = std::make_unique<WarningRecorder>();
        fixture = std::make_unique<QmlFixture>();
    }

    void TearDown() override
    {
        // The page is torn down first, while the recorder still listens, so a binding that fails
        // during destruction also fails the test.
        fixture.reset();
        EXPECT_TRUE(recorder->warnings().isEmpty()) << recorder->warnings().join("\n").toStdString();
    }

    // Builds the page anew at one of the three sizes; opening names the plan whose detail is to be
    // shown, and the empty default leaves the list. It can be called repeatedly in a test, but
    // pointers taken from the earlier page must not be kept.
    void show(int size, const QString& opening = {})
    {
        frame = fixture->load(kFrame,
                             QSize(kWidths[size], kHeights[size]),
                             {{"engine", QVariant::fromValue(handle.get())},
                              {"project", "proj"},
                              {"host", QVariant::fromValue(static_cast<ScreenHost*>(&host))},
                              {"opening", opening}});
        ASSERT_TRUE(frame);
        page = frame->property("page").value<QQuickItem*>();
        ASSERT_TRUE(page);
        fixture->window().show();
        // Both first loads of the page have ended, failed or not.
        auto* model = page->findChild<CDCModel*>();
        ASSERT_TRUE(model);
        ASSERT_TRUE(waitUntil([&] { return model->loadsEnded() >= 2; }));
    }

    // Null while the page has no detail, which is why waits test the pointer before using it.
    StreamDetail* detail() const { return page->findChild<StreamDetail*>(); }
    // Searched from the window's content item and not from the page, so that a sheet placed
    // outside the page's own object tree is found as well. Null until a sheet exists.
    StartSheet* sheet() const
    {
        for (auto* item : descendants(fixture->window().contentItem()))
            if (auto* found = item->findChild<StartSheet*>())
                return found;
        return nullptr;
    }

    void render(const QString& scene, int size)
    {
        // The width in the name keeps the three sizes of a scene from overwriting each other.
        fixture->saveInBothLooks(QStringLiteral("%1-%2").arg(scene).arg(kWidths[size]));
    }
};

TEST_F(ChangeCaptureRender, TheStreamsAndThePlansNotFollowed)
{
    for (int size = 0; size < 3; ++size) {
        show(size);
        render("streams", size);
    }
    // Read after the loop, so it describes the widest page.
    AccessibleTree tree(fixture->window());
    // The buttons follow the state: the following and the stranded stream both offer Stop, the
    // failed one Start, the plan without a stream Start Capture, and the one with a run
    // Snapshotting.
    for (const char* name : {"Refresh", "Stop Plan p1", "Stop Orders to the warehouse, nightly and then some more",
                             "Start Plan p3", "Start Capture Plan p4", "Snapshotting"})
        EXPECT_TRUE(tree.count(name) >= 1) << name << "\n" << tree.dump();
    EXPECT_EQ(tree.count("Start gone"), 0) << "a stream whose plan is gone offers no button";
}

TEST_F(ChangeCaptureRender, AnEmptyProjectAndAFailedLoad)
{
    fake.empty();
    show(1);
    ASSERT_TRUE(page->findChild<CDCModel*>()->showsEmpty());
    render("empty", 1);
    // The first page has already loaded, so the refusal only shows on the page built by the next
    // show().
    fake.refuse("GET /v1/cdc", "The engine's store is locked by another process.");
    show(1);
    ASSERT_TRUE(page->findChild<CDCModel*>()->error());
    render("failed", 1);
}

TEST_F(ChangeCaptureRender, TheDetailOfAFollowingStreamWithItsHistory)
{
    auto live = following("p1");
    // The current fields describe a cycle in progress, so the detail has a table, a phase and row
    // counts to draw.
    live.currentTable = "orders";
    live.currentPhase = "applying";
    live.currentScanned = 48'000;
    live.currentApplied = 120;
    live.currentSince = secondsAgo(12);
    fake.streams({live});
    for (int size = 0; size < 3; ++size) {
        show(size, "p1");
        ASSERT_TRUE(detail());
        // The events arrive after the page itself; drawing earlier would picture an empty history.
        ASSERT_TRUE(waitUntil([&] { return detail()->eventRows()->count() == 4; }));
        render("detail-following", size);
    }
    AccessibleTree tree(fixture->window());
    for (const char* name : {"All Streams", "Stop", "Show All", "Show Warnings", "Show Errors", "Show Info"})
        EXPECT_TRUE(tree.count(name) >= 1) << name << "\n" << tree.dump();
    EXPECT_EQ(tree.count("Propagate deletes to the target"), 0) << "a following stream shows its settings as rows";
}

TEST_F(ChangeCaptureRender, RetryingStoppedAndTheSchemaAlert)
{
    struct Scene {
        const char* name;
        CDCStream stream;
    };
    auto warn = following("p1");
    // Two failures stay under the limit of five where the banner turns from warn to danger; the
    // seven below are past it.
    warn.consecutiveFailures = 2;
    warn.lastError = "source unreachable: connection refused";
    auto danger = warn;
    danger.consecutiveFailures = 7;
    // Deletes are switched off and their count set to 0 so that the figures agree with the
    // setting. The schema alert is what brings up the Re-check Plan and Acknowledge buttons.
    auto stopped = following("p1");
    stopped.state = "stopped";
    stopped.allowDeletes = false;
    stopped.deleted = 0;
    stopped.schemaAlerts = 2;
    stopped.schemaAlertAt = secondsAgo(400);
    stopped.schemaStatement = "ALTER TABLE orders ADD COLUMN note TEXT NULL AFTER total";
    // The stopped scene has to stay last: the control names checked after the loop belong to the
    // page it leaves, and the settings appear as switches only when the stream is not following.
    for (const auto& scene : {Scene{"retrying-warn", warn}, Scene{"retrying-danger", danger}, Scene{"stopped", stopped}}) {
        fake.streams({scene.stream});
        show(0, "p1");
        ASSERT_TRUE(waitUntil([&] { return detail() && detail()->eventRows()->count() == 4; }));
        render(QStringLiteral("detail-%1").arg(scene.name), 0);
    }
    AccessibleTree tree(fixture->window());
    for (const char* name : {"Start", "Re-check Plan", "Acknowledge", "Propagate deletes to the target",
                             "Foreign key checks off while applying", "Remove this stream and its position"})
        EXPECT_TRUE(tree.count(name) >= 1) << name << "\n" << tree.dump();
}

TEST_F(ChangeCaptureRender, APendingPlanOpensItsDetailOnceItsStreamExists)
{
    show(1, "p4");
    EXPECT_FALSE(page->property("showsDetail").toBool()) << "no stream for the plan yet: the list stays";
    auto streams = listStreams();
    // The stream is added to the usual ones and found by a refresh of the same page, so the page
    // must have remembered the plan it was asked to open.
    streams.push_back(following("p4"));
    fake.streams(streams);
    page->findChild<CDCModel*>()->refresh();
    ASSERT_TRUE(waitUntil([&] { return page->property("showsDetail").toBool(); }));
    ASSERT_TRUE(detail());
    EXPECT_EQ(detail()->planID(), "p4");
}

TEST_F(ChangeCaptureRender, TheEventsOfEachLevel)
{
    show(1, "p1");
    ASSERT_TRUE(waitUntil([&] { return detail() && detail()->eventRows()->count() == 4; }));
    for (int level = 1; level <= 3; ++level) {
        detail()->chooseLevel(level);
        // The fake returns the same four events whatever the level, so the row count alone cannot
        // show that a level was asked for; the target of the latest request does.
        ASSERT_TRUE(waitUntil([&] { return fake.engine.requests().back().target.find("level=") != std::string::npos; }));
        ASSERT_TRUE(waitUntil([&] { return detail()->eventRows()->count() == 4; }));
        // The history is at the foot of the page.
        auto* scroller = page->findChild<QQuickItem*>("pageScroller");
        ASSERT_TRUE(scroller);
        // Lets the new rows be laid out first, since the scroll position is worked out from the
        // content height.
        QCoreApplication::processEvents();
        // Content height less visible height is the lowest scroll position, which puts the end of
        // the history in view.
        scroller->setProperty("contentY", scroller->property("contentHeight").toDouble() - scroller->height());
        render(QStringLiteral("events-level%1").arg(level), 1);
    }
}

// The sheet opens with the keyboard on its first choice once the source's readiness is read: past the copy's
// button that acts, to the first setting or the choice to copy again.
TEST_F(ChangeCaptureRender, TheStartSheetOpensWithTheKeyboardOnItsFirstChoice)
{
    CDCReadiness ready;
    ready.followable = ready.canReadLog = ready.hasSnapshot = true;
    ready.binlogFormat = "ROW";
    ready.startFile = ready.currentFile = "mysql-bin.000042";
    auto missing = ready;
    missing.hasSnapshot = false;
    auto blocked = ready;
    // Still has its snapshot, because a missing snapshot would take precedence and show the other
    // case.
    blocked.followable = false;
    blocked.problem = "The source's binary log is off.";
    // A preflight without tables is enough here, as only the keyboard focus is checked.
    fake.ok("POST /v1/plans/p4/snapshot/preflight", SnapshotPreflight{}.toJson().dump());
    for (const auto& [readiness, first] : std::vector<std::pair<CDCReadiness, QString>>{
             {ready, "Copy everything again first"},
             {missing, "Turn off foreign key checks while applying"},
             {blocked, "Turn off foreign key checks while applying"}}) {
        SCOPED_TRACE(first.toStdString());
        fake.ok("POST /v1/plans/p4/cdc/preflight", readiness.toJson().dump());
        show(1);
        fixture->window().requestActivate();
        // An item gets active focus only in an active window, and activation is answered
        // asynchronously by the window system.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&fixture->window(), kWaitLimitMs));
        // Setting this property is what opens the sheet for the plan.
        page->setProperty("startingPlan", "p4");
        // Looks the focused item up by the name a screen reader would speak, and gives an empty
        // string while nothing has focus, so the wait can go on polling.
        const auto focusedName = [&] {
            QQuickItem* focused = fixture->window().activeFocusItem();
            QAccessibleInterface* accessible = focused ? QAccessible::queryAccessibleInterface(focused) : nullptr;
            return accessible ? accessible->text(QAccessible::Name) : QString();
        };
        EXPECT_TRUE(waitUntil([&] { return focusedName() == first; })) << focusedName().toStdString();
    }
}

TEST_F(ChangeCaptureRender, TheStartSheetInItsThreeCasesAndARefusal)
{
    CDCReadiness ready;
    ready.followable = ready.canReadLog = ready.hasSnapshot = true;
    ready.binlogFormat = "ROW";
    ready.startFile = ready.currentFile = "mysql-bin.000042";
    // Both positions are in the same log file, so capture would begin 96'000 - 1200 = 94'800
    // behind the current position.
    ready.startOffset = 1200;
    ready.currentOffset = 96'000;
    ready.logProblems = {"binlog_row_image is MINIMAL: updates carry only the changed columns."};
    auto missing = ready;
    missing.hasSnapshot = false;
    missing.logProblems.clear();
    // Copied from ready, so it keeps the log problem and the picture shows it along with the
    // blocking one.
    auto blocked = ready;
    blocked.followable = false;
    blocked.problem = "The source's binary log is off.";
    blocked.remedy = "Set log_bin=ON and binlog_format=ROW, then restart the server.";
    SnapshotPreflight preflight;
    preflight.planID = "p4";
    for (int i = 0; i < 3; ++i) {
        SnapshotPreflightTable t;
        t.sourceTable = t.targetTable = "table" + std::to_string(i);
        t.rowEstimate = 40'000;
        // Only the first table already holds rows, so the summary counts 1 of 3 as replaced, out
        // of about 120'000 rows.
        t.targetHasRows = i == 0;
        preflight.tables.push_back(t);
    }
    fake.ok("POST /v1/plans/p4/snapshot/preflight", preflight.toJson().dump())
        .refuse("POST /v1/plans/p4/cdc/start", "The source's replication user lacks REPLICATION SLAVE.");
    for (const auto& [name, readiness] : std::vector<std::pair<QString, CDCReadiness>>{
             {"ready", ready}, {"missing", missing}, {"blocked", blocked}}) {
        fake.ok("POST /v1/plans/p4/cdc/preflight", readiness.toJson().dump());
        show(1);
        page->setProperty("startingPlan", "p4");
        ASSERT_TRUE(waitUntil([&] { return sheet() && !sheet()->checking(); }));
        // A blocked source never asks for the copy's preflight, so waiting for it would run into
        // the time limit.
        if (name != "blocked") {
            ASSERT_TRUE(waitUntil([&] { return sheet()->preflight().has_value(); }));
        }
        render("sheet-" + name, 1);
    }
    // The last sheet shown is the blocked one: Start Capture and both switches are present there
    // too, even though starting is not possible.
    AccessibleTree tree(fixture->window());
    for (const char* name : {"Cancel", "Start Capture", "Turn off foreign key checks while applying",
                             "Propagate deletes to the target"})
        EXPECT_TRUE(tree.count(name) >= 1) << name << "\n" << tree.dump();

    // The loop ended with the blocked reply, so the ready one is put back before a start is tried.
    fake.ok("POST /v1/plans/p4/cdc/preflight", ready.toJson().dump());
    show(0);
    page->setProperty("startingPlan", "p4");
    ASSERT_TRUE(waitUntil([&] { return sheet() && sheet()->canStart(); }));
    // Deletes are off, so no owner check comes in between and the engine's refusal is what
    // appears.
    sheet()->start();
    ASSERT_TRUE(waitUntil([&] { return !sheet()->refusal().isEmpty(); }));
    render("sheet-refusal", 0);

    // A started copy closes the sheet and hands its run to the snapshots screen.
    emit sheet()->snapshotStarted("run-5");
    EXPECT_EQ(host.snapshots, QStringList{"run-5"});
    EXPECT_EQ(page->property("startingPlan").toString(), "");
}

} // namespace
} // namespace pindrel::test
