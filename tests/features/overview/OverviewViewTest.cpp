// The overview page offscreen against a fake engine: its states drawn at the three widths a screen gets
// inside the window, light and dark, to <build>/overview-renders; no QML warning; the names assistive
// technology reads; and where its buttons and cards lead.
#include "client/core/EngineHandle.h"
#include "design/kit/ScreenHost.h"
#include "features/overview/art/SyncCanvas.h"
#include "features/overview/model/OverviewModel.h"
#include "tests/features/overview/OverviewFixtures.h"
#include "tests/support/FakeClock.h"
#include "tests/support/RouteEngine.h"
#include "tests/support/WaitUntil.h"
#include "tests/support/view/AccessibleTree.h"
#include "tests/support/view/QmlFixture.h"
#include "tests/support/view/ViewTesting.h"

#include <QQuickItem>
#include <QSignalSpy>
#include <QtQml/QQmlExtensionPlugin>

#include <gtest/gtest.h>

// The design module comes with the view fixture.
Q_IMPORT_QML_PLUGIN(Pindrel_RunsPlugin)
Q_IMPORT_QML_PLUGIN(Pindrel_OverviewPlugin)

namespace pindrel::test {
namespace {

using namespace std::chrono_literals;

// Stands in for the application's navigation. The keys keep their order and their duplicates, so a
// test can compare a whole run of clicks with one expected list.
class RecordingHost : public ScreenHost {
public:
    using ScreenHost::ScreenHost;
    void go(const QString& key) override { keys << key; }
    QStringList keys;
};

// Ascending order matters: the test of the activity titles takes front() as the narrowest width.
constexpr std::array kWidths{844, 1184, 1664};

// Member order carries the lifetimes here. The handle is built from the engine's client, and the
// page gets pointers to the handle and the host, so the fixture that loads the page comes last and
// is destroyed first. The recorder likewise exists before any QML is loaded.
class OverviewView : public ::testing::Test {
protected:
    static void SetUpTestSuite() { AccessibleTree::activate(); }

    RouteEngine engine;
    EngineHandle handle{engine.client()};
    RecordingHost host;
    WarningRecorder recorder;
    QmlFixture fixture;

    // Loads the page against the fixture's own handle unless `with` names another. Reduced motion
    // is set before the page exists, so it starts out still.
    QQuickItem* load(int width = 1184, int height = 1000, EngineHandle* with = nullptr)
    {
        // Renders are still frames.
        fixture.theme().setReduceMotion(true);
        return fixture.loadPage("Pindrel.Overview", "OverviewPage", QSize(width, height), with ? with : &handle,
                                QStringLiteral("team a"), &host);
    }
    // Goes through the page's QML property; the result is null if the property is missing or holds
    // another type.
    static OverviewModel* modelOf(QQuickItem* page) { return page->property("model").value<OverviewModel*>(); }
    static QQuickItem* find(QQuickItem* page, const char* name) { return page->findChild<QQuickItem*>(name); }
    // Walks descendants() because findChild() follows QObject parents only, and items made by a
    // view's delegate need not have the page among theirs. Gives the first match, or null.
    static QQuickItem* findDeep(QQuickItem* page, const QString& name)
    {
        for (QQuickItem* item : descendants(page))
            if (item->objectName() == name)
                return item;
        return nullptr;
    }
    // Sizes the page along with the window and puts the width in the file name, as in
    // overview-failed-844. The page is left at the last width, 1664, and later checks in the same
    // test see it at that size.
    void drawAtEveryWidth(QQuickItem* page, const QString& name, int height = 1000)
    {
        for (int width : kWidths) {
            fixture.window().resize(width, height);
            page->setSize(QSizeF(width, height));
            fixture.saveInBothLooks(QStringLiteral("%1-%2").arg(name).arg(width));
        }
    }
    // Emits the button's signal by name instead of sending a mouse event, so position and
    // visibility play no part. Handlers connected directly have run by the time it returns, which
    // is why callers check results without waiting. On a null item the ASSERT leaves only this
    // helper: the test is marked failed but goes on.
    static void click(QQuickItem* item)
    {
        ASSERT_NE(item, nullptr);
        QMetaObject::invokeMethod(item, "clicked");
    }
};

TEST_F(OverviewView, PopulatedShowsTalliesAndPanelsAtEveryWidth)
{
    // The routes have to be in place before load(), because the page starts its first read while
    // loading.
    routeOverview(engine, busyProject());
    QQuickItem* page = load();
    ASSERT_NE(page, nullptr);
    OverviewModel* model = modelOf(page);
    ASSERT_TRUE(waitUntil([&] { return model->hasSnapshot(); }));
    EXPECT_TRUE(find(page, "tallies")->isVisible());
    EXPECT_TRUE(find(page, "panels")->isVisible());
    EXPECT_FALSE(find(page, "overviewError")->isVisible());
    drawAtEveryWidth(page, QStringLiteral("overview-populated"));

    // Taken after the renders, so these names are the ones the page gives at 1664.
    const AccessibleTree tree(fixture.window());
    for (const char* name : {"New comparison", "Create schedule", "Compare", "Reconcile", "Change capture", "Schedule",
                             "Health 72 of 100, Fair"})
        EXPECT_TRUE(tree.contains(QAccessible::Button, QString::fromUtf8(name))) << name << "\n" << tree.dump();
    EXPECT_TRUE(tree.contains(QAccessible::Heading, QStringLiteral("Snapshot. Compare. Follow."))) << tree.dump();
    EXPECT_TRUE(tree.contains(QAccessible::Button, QStringLiteral("Legacy CRM import, 10"))) << tree.dump();
    EXPECT_TRUE(tree.contains(QAccessible::StaticText, QStringLiteral("Connections 4, 1 added this week")))
        << tree.dump();
    // The artwork is decoration only.
    EXPECT_EQ(tree.count(QStringLiteral("Schemas")), 0);
    EXPECT_TRUE(recorder.warnings().isEmpty()) << recorder.warnings().join('\n').toStdString();
}

TEST_F(OverviewView, ActivityTitlesKeepTheirOutcomeAtTheNarrowestWidth)
{
    OverviewSnapshot s = busyProject();
    const QString titles[] = {QStringLiteral("Comparison of Orders primary to replica succeeded"),
                              QStringLiteral("Reconciliation of Orders primary to replica failed")};
    // Only the titles of the first two entries change, so busyProject() must hold at least two
    // recent runs.
    s.recent[0].title = titles[0].toStdString();
    s.recent[1].title = titles[1].toStdString();
    routeOverview(engine, s);
    QQuickItem* page = load(kWidths.front());
    ASSERT_TRUE(waitUntil([&] { return modelOf(page)->hasSnapshot(); }));
    // Lets the layout settle at 844 before any text is measured.
    fixture.settledGrab();
    for (const QString& title : titles) {
        QQuickItem* shown = findVisibleText(page, title);
        ASSERT_NE(shown, nullptr) << title.toStdString();
        // A QML Text reports truncated when its text did not fit. The outcome is the last word of
        // each title, so it is the first thing lost when the end is cut.
        EXPECT_FALSE(shown->property("truncated").toBool()) << title.toStdString() << " is cut at "
                                                            << shown->width() << " px";
    }
}

TEST_F(OverviewView, ButtonsCardsAndScheduleRowsLeadToTheirSections)
{
    routeOverview(engine, busyProject());
    QQuickItem* page = load();
    ASSERT_TRUE(waitUntil([&] { return modelOf(page)->hasSnapshot(); }));
    fixture.settledGrab();
    click(find(page, "newComparison"));
    click(find(page, "createSchedule"));
    for (const char* key : {"compare", "reconciliations", "cdc", "schedules"})
        click(findDeep(page, QStringLiteral("destination_") + key));
    QQuickItem* upcoming = find(page, "upcomingPanel");
    // The button class is private to Qt Quick Controls, so it is matched by its name. Every button
    // found in the panel is clicked, whatever its object name.
    for (QQuickItem* item : descendants(upcoming))
        if (item->inherits("QQuickAbstractButton"))
            click(item);
    // In click order: two keys from the buttons, four from the cards, two from the upcoming panel.
    // The exact list also fails if the panel gains a button or one click reports twice.
    EXPECT_EQ(host.keys, QStringList({"compare", "schedules", "compare", "reconciliations", "cdc", "schedules",
                                      "schedules", "schedules"}));
}

TEST_F(OverviewView, TheFirstReadUnderWayKeepsTheSpaceAndAFailedOneShowsOnlyTheCallout)
{
    // The 20 s delay far outlasts the checks below, so they see the page while its first read is
    // still open.
    routeOverview(engine, busyProject(), 20s);
    QQuickItem* waiting = load();
    ASSERT_NE(waiting, nullptr);
    EXPECT_TRUE(modelOf(waiting)->loading());
    EXPECT_FALSE(find(waiting, "tallies")->isVisible());
    fixture.saveInBothLooks(QStringLiteral("overview-loading-1184"));

    // Nothing listens at this path, so the read fails and the page never gets a snapshot. That is
    // why the wait below is for loading() to end and not for hasSnapshot().
    EngineHandle stopped{DaemonClient("/nonexistent/pindreld.sock", std::chrono::seconds(1))};
    QQuickItem* page = load(1184, 1000, &stopped);
    OverviewModel* model = modelOf(page);
    ASSERT_TRUE(waitUntil([&] { return !model->loading(); }));
    EXPECT_TRUE(find(page, "overviewError")->isVisible());
    EXPECT_EQ(model->errorText(), "The engine is not answering.");
    EXPECT_FALSE(find(page, "tallies")->isVisible());
    drawAtEveryWidth(page, QStringLiteral("overview-failed"), 800);
    EXPECT_TRUE(recorder.warnings().isEmpty()) << recorder.warnings().join('\n').toStdString();
}

TEST_F(OverviewView, AnEmptyProjectSaysSoInEachPanel)
{
    routeOverview(engine, emptyProject());
    QQuickItem* page = load();
    ASSERT_TRUE(waitUntil([&] { return modelOf(page)->hasSnapshot(); }));
    fixture.saveInBothLooks(QStringLiteral("overview-empty-1184"));
    const AccessibleTree tree(fixture.window());
    // Counted by text alone, with no role, and at least once, since the same words may stand in
    // more than one place. A tally is read as one name: its label, its number and its note.
    for (const char* text : {"Nothing has run yet.", "Nothing runs on its own in this project yet.",
                             "There are no plans in this project yet, so there is nothing to score.",
                             "Tables monitored 0, Across 0 plans", "Active runs 0, Nothing running",
                             "Schedules 0, Nothing runs on its own"})
        EXPECT_GE(tree.count(QString::fromUtf8(text)), 1) << text << "\n" << tree.dump();
    EXPECT_TRUE(recorder.warnings().isEmpty()) << recorder.warnings().join('\n').toStdString();
}

TEST_F(OverviewView, APlanRowOpensTheBreakdownOnThatPlan)
{
    routeOverview(engine, busyProject());
    QQuickItem* page = load(1664, 1000);
    ASSERT_TRUE(waitUntil([&] { return modelOf(page)->hasSnapshot(); }));
    fixture.settledGrab();
    QQuickItem* panel = find(page, "healthPanel");
    ASSERT_NE(panel, nullptr);
    QList<QQuickItem*> rows;
    // The score ring is a button in the same panel; left in, it would shift the plan rows and
    // rows[2] could be another plan.
    for (QQuickItem* item : descendants(panel))
        if (item->inherits("QQuickAbstractButton") && item->objectName() != "scoreRing")
            rows << item;
    ASSERT_GE(rows.size(), 3);
    click(rows[2]); // the third worst: Billing to analytics (p3)
    EXPECT_TRUE(panel->property("showingBreakdown").toBool());
    EXPECT_EQ(panel->property("focusPlan").toString(), "p3");
    EXPECT_EQ(panel->property("shown").toMap()["score"], "40");
    fixture.saveInBothLooks(QStringLiteral("overview-breakdown-plan-1664"));

    // The ring clears the chosen plan, and the breakdown goes from that plan's 40 back to the
    // project's 72.
    click(find(page, "scoreRing"));
    EXPECT_EQ(panel->property("focusPlan").toString(), "");
    EXPECT_EQ(panel->property("shown").toMap()["score"], "72");
    fixture.saveInBothLooks(QStringLiteral("overview-breakdown-1664"));
    EXPECT_TRUE(recorder.warnings().isEmpty()) << recorder.warnings().join('\n').toStdString();
}

TEST_F(OverviewView, ThePlanListsAreWorkedOutOncePerSnapshotThatChangesThemWhateverTheViewsRead)
{
    // 200 plans: scores 0 for p0 and p100, 1 for p73 and p173, ...
    OverviewSnapshot s = projectWithPlans(200);
    routeOverview(engine, s);
    QQuickItem* page = load(1664, 1000);
    OverviewModel* model = modelOf(page);
    auto clock = std::make_shared<FakeClock>();
    model->setClock(clock);
    // Attached before the test first waits, so that the page's first read is counted: the wait
    // below expects exactly one.
    QSignalSpy reads(model, &OverviewModel::readFinished);
    // Makes one poll due by moving the fake clock 5 s, then waits for a read to finish. The count
    // is taken before the clock moves, so a quick answer is not missed; false means none came in
    // time.
    auto poll = [&] {
        const auto before = reads.count();
        clock->advance(5s);
        return waitUntil([&] { return reads.count() > before; });
    };
    ASSERT_TRUE(waitUntil([&] { return reads.count() == 1; }));
    fixture.settledGrab();
    QQuickItem* picker = page->findChild<QQuickItem*>("planPicker");
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->property("count").toInt(), 201); // "All plans" and every plan
    // The picker and the health panel have both read the plans by now, yet the ordering was worked
    // out once.
    EXPECT_EQ(model->planOrderings(), 1);

    // Polls that bring the same plans leave the lists as they were.
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(poll());
        fixture.settledGrab();
    }
    EXPECT_EQ(model->planOrderings(), 1);

    // The breakdown open on the third worst plan follows it when a plan's new score moves it down the list.
    QQuickItem* panel = find(page, "healthPanel");
    QList<QQuickItem*> rows;
    for (QQuickItem* item : descendants(panel))
        if (item->inherits("QQuickAbstractButton") && item->objectName() != "scoreRing")
            rows << item;
    // The panel lists only the kListed worst of the 200 plans, while the picker offers them all.
    ASSERT_EQ(rows.size(), OverviewModel::kListed);
    click(rows[2]);
    EXPECT_EQ(panel->property("focusPlan").toString(), "p73");
    EXPECT_EQ(picker->property("currentText").toString(), "Plan 73");
    EXPECT_EQ(picker->property("currentIndex").toInt(), 3);
    // Worst first, the list begins p0, p100, p73, and with "All plans" at 0 the picker has p73 at
    // index 3. With p150 also at 0 it begins p0, p100, p150, p73, so p73 moves to index 4.
    s.planHealth.plans[150].score = 0;
    routeOverview(engine, s);
    ASSERT_TRUE(poll());
    fixture.settledGrab();
    EXPECT_EQ(model->planOrderings(), 2);
    EXPECT_EQ(picker->property("currentText").toString(), "Plan 73");
    EXPECT_EQ(picker->property("currentIndex").toInt(), 4);
    // Still p73's score: the breakdown is tied to the plan's id. Had it kept to the third row, it
    // would now show p150 and 0.
    EXPECT_EQ(panel->property("shown").toMap()["score"], "1");
    ASSERT_TRUE(poll());
    EXPECT_EQ(model->planOrderings(), 2);

    // Choosing in the picker: the worst plan, then the whole project.
    QMetaObject::invokeMethod(picker, "activated", Q_ARG(int, 1));
    EXPECT_EQ(panel->property("focusPlan").toString(), "p0");
    QMetaObject::invokeMethod(picker, "activated", Q_ARG(int, 0));
    EXPECT_EQ(panel->property("focusPlan").toString(), "");
    EXPECT_EQ(panel->property("shown").toMap()["score"], "72");
    EXPECT_EQ(picker->property("currentText").toString(), "All plans");
    EXPECT_TRUE(recorder.warnings().isEmpty()) << recorder.warnings().join('\n').toStdString();
}

TEST_F(OverviewView, TheArtworkIsAStillFrameUnderReduceMotionAndStopsWhenNotRunning)
{
    // Motion as on a GPU: the offscreen window draws on the CPU, where the artwork would keep still.
    qputenv("PINDREL_MOTION", "on");
    routeOverview(engine, busyProject());
    QQuickItem* page = load();
    // Removed right after loading and before the first ASSERT can leave the test, so later tests
    // in this process do not inherit it.
    qunsetenv("PINDREL_MOTION");
    auto* canvas = page->findChild<SyncCanvas*>("syncCanvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_DOUBLE_EQ(canvas->cycle(), 0.18);
    const QImage still = fixture.settledGrab();
    saveRender(still.copy(0, 0, 1184, 320), QStringLiteral("overview-artwork-still"));
    fixture.theme().setReduceMotion(false);
    // Checked without a wait: turning reduced motion off must move the cycle from its resting 0.18
    // at once.
    EXPECT_NE(canvas->cycle(), 0.18);
    // Each frame shown times the next: the artwork keeps drawing without anything else asking.
    const int moving = canvas->frames();
    EXPECT_TRUE(waitUntil([&] { return canvas->frames() >= moving + 3; }));
    canvas->setRunning(false);
    const int frames = canvas->frames();
    fixture.settledGrab();
    fixture.settledGrab();
    // One more frame is allowed, since it may already have been asked for when the artwork was
    // stopped.
    EXPECT_LE(canvas->frames(), frames + 1);
}

} // namespace
} // namespace pindrel::test
