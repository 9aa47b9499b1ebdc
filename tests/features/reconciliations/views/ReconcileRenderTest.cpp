// The Reconcile screen drawn offscreen against the fake engine at the three widths a screen gets inside the
// window, light and dark, to <build>/reconciliations-renders: the history with every pill and REMOVED
// form, and the run view in each banner state for script and write runs. No QML warning; every control
// reaches assistive technology under the name a user sees.
#include "client/core/EngineHandle.h"
#include "design/kit/ScreenHost.h"
#include "features/reconciliations/history/ReconcileHistoryRow.h"
#include "features/reconciliations/model/ReconcileModel.h"
#include "features/reconciliations/text/ReconcileText.h"
#include "features/runs/format/RunFormat.h"
#include "tests/features/reconciliations/support/ReconcileEngine.h"
#include "tests/support/FakeClock.h"
#include "tests/support/WaitUntil.h"
#include "tests/support/view/AccessibleTree.h"
#include "tests/support/view/QmlFixture.h"
#include "tests/support/view/TabWalk.h"
#include "tests/support/view/ViewTesting.h"

#include <QSignalSpy>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

// The design module comes with the view fixture.
Q_IMPORT_QML_PLUGIN(Pindrel_RunsPlugin)
Q_IMPORT_QML_PLUGIN(Pindrel_ReconciliationsPlugin)

namespace pindrel::test {
namespace {

using namespace std::chrono_literals;

const QByteArray screenQml = R"(
import QtQuick
import QtQuick.Controls
import Pindrel.Design
import Pindrel.Runs
import Pindrel.Reconciliations
Item {
    id: root
    required property var engineHandle
    required property var screenHost
    readonly property QtObject tip: ToolTip.toolTip
    AmbientBackground { anchors.fill: parent; fixedTime: 851234567 }
    ReconciliationsPage {
        objectName: "page"
        x: 24
        y: 24
        width: root.width - 48
        engine: root.engineHandle
        project: "p1"
        host: root.screenHost
    }
}
)";

// The window widths 1100, 1440 and 1920 less the sidebar and the margins.
constexpr int widths[] = {844, 1184, 1664};

Timestamp at(int minutesAgo) { return Timestamp(std::chrono::seconds(1765800000 - minutesAgo * 60)); }

ReconciliationTable table(std::string source, std::string state, std::int64_t changes, std::int64_t attempts,
                          std::int64_t activeMs, std::string target = {})
{
    ReconciliationTable t;
    t.sourceTable = source;
    t.targetTable = target.empty() ? source : target;
    t.state = std::move(state);
    t.inserted = changes * 3 / 4;
    t.updated = changes / 8;
    t.deleted = changes - t.inserted - t.updated;
    t.changes = changes;
    t.attempts = attempts;
    t.activeMs = activeMs;
    return t;
}

std::vector<Reconciliation> history()
{
    std::vector<Reconciliation> runs;
    auto add = [&](std::string id, std::string name, std::string state, bool live = true) -> Reconciliation& {
        Reconciliation r = repairRun(std::move(id), std::move(state), live);
        r.name = std::move(name);
        r.startedAt = at(static_cast<int>(runs.size()) * 90);
        runs.push_back(r);
        return runs.back();
    };
    add("r1", "Nightly orders to replica", "running");
    add("r2", "Billing backfill", "running", false);
    Reconciliation& script = add("r3", "Warehouse fix (script)", "succeeded");
    script.scriptPath = "/home/dba/pindrel/warehouse-fix.sql";
    add("r4", "Customers to analytics", "succeeded").deleted = 0;
    Reconciliation& partly = add("r5", "Inventory sync", "succeeded");
    partly.settled = false;
    partly.allowedDeletes = false;
    add("r6", "Orders, second pass", "cancelled");
    add("r7", "Legacy CRM import with a name long enough to be cut at the narrowest width", "failed");
    add("r8", "Events archive", "orphaned");
    add("r9", "Sessions", "skipped").startedAt.reset();
    return runs;
}

Reconciliation liveRun(std::string state, bool live = true)
{
    Reconciliation r = repairRun("live", std::move(state), live);
    r.name = "Nightly orders to replica";
    r.startedAt = at(3);
    r.remedy = "Raise lock_wait_timeout on shop_replica, or run it outside business hours:\n"
               "SET GLOBAL innodb_lock_wait_timeout = 120;";
    r.tables = std::vector<ReconciliationTable>{
        table("orders", "succeeded", 1200, 1, 8200),
        table("order_items", "succeeded", 4800, 3, 61234, "order_lines"),
        table("customers", "succeeded", 0, 1, 90),
        table("payments", "failed", 12, 2, 400),
        table("refunds", "reconciling", 30, 1, 0),
        table("audit_log", "skipped", 50, 0, 0),
        table("coupons", "pending", 4, 0, 0),
    };
    r.tables->at(3).error = "Cannot add or update a child row: a foreign key constraint fails";
    return r;
}

class ReconcileRenders : public ::testing::Test {
protected:
    void SetUp() override
    {
        AccessibleTree::activate();
        fixture.theme().setReduceMotion(true);
        fake.list(history());
        root = fixture.load(screenQml, {widths[1] + 48, 1100},
                            {{"engineHandle", QVariant::fromValue<QObject*>(&handle)},
                             {"screenHost", QVariant::fromValue<QObject*>(&host)}});
        ASSERT_TRUE(root);
        fixture.window().show();
        page = root->findChild<QQuickItem*>("page");
        ASSERT_TRUE(page);
        model = qobject_cast<ReconcileModel*>(page->property("model").value<QObject*>());
        ASSERT_TRUE(model);
        model->setClock(clock);
        ASSERT_TRUE(waitUntil([&] { return !model->loading(); }));
    }

    void resize(int width)
    {
        const int height = std::max(720, static_cast<int>(page->implicitHeight()) + 48);
        fixture.window().resize(width + 48, height);
        root->setSize(QSizeF(width + 48, height));
    }
    /// Draws the screen at every width (or one), light and dark.
    void render(const QString& name, std::initializer_list<int> at = {widths[0], widths[1], widths[2]})
    {
        for (int width : at) {
            resize(width);
            fixture.settledGrab();
            resize(width); // once more: the page's height follows its width
            fixture.saveInBothLooks(QStringLiteral("%1-%2").arg(name).arg(width));
        }
    }
    void open(const Reconciliation& run)
    {
        fake.run(run);
        model->watch(QString::fromStdString(run.runID));
        ASSERT_TRUE(waitUntil([&] { return model->watching() == run; }));
    }
    /// Loads a history of `count` runs and answers its list once drawn.
    QQuickItem* showRuns(int count)
    {
        std::vector<Reconciliation> runs;
        for (int i = 0; i < count; ++i) {
            Reconciliation r = repairRun(std::string("r").append(std::to_string(i)), "succeeded");
            r.name = std::string("Nightly orders ").append(std::to_string(i));
            r.startedAt = at(i * 90);
            runs.push_back(r);
        }
        fake.list(runs);
        model->load();
        if (!waitUntil([&] { return !model->loading() && model->runs()->rowCount() == count; }))
            return nullptr;
        fixture.settledGrab();
        return listOf(root, count);
    }
    ReconcileHistoryRow* rowOf(const QString& runID)
    {
        for (QQuickItem* item : descendants(root))
            if (auto* row = qobject_cast<ReconcileHistoryRow*>(item); row && row->isVisible() && row->runID() == runID)
                return row;
        return nullptr;
    }
    QQuickItem* find(const char* name)
    {
        for (QQuickItem* item : descendants(fixture.window().contentItem()))
            if (item->objectName() == QLatin1String(name) && item->isVisible())
                return item;
        return nullptr;
    }

    WarningRecorder warnings;
    ReconcileEngine fake;
    EngineHandle handle{fake.client()};
    ScreenHost host;
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    QmlFixture fixture;
    QQuickItem* root = nullptr;
    QQuickItem* page = nullptr;
    ReconcileModel* model = nullptr;
};

// Each run's delete button: Tab walks them down a history longer than the page shows, and Shift+Tab back.
TEST_F(ReconcileRenders, TabWalksTheHistorysRowButtonsDownALongListAndBack)
{
    QQuickItem* list = showRuns(40);
    ASSERT_TRUE(list);
    ASSERT_LT(list->height(), list->property("contentHeight").toReal()) << "the rows must not all show";
    const QString fault = walkListWithTab(fixture.window(), list);
    EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.warnings().join(u'\n').toStdString();
}

// The rows take what the window leaves below them and end at the screen's margin, however the parts above
// the list came and went before and after it was measured: a load, a failed load's callout, an empty
// history's line, a resize.
TEST_F(ReconcileRenders, TheHistorysListEndsAtTheWindowsMarginWhateverCameAboveIt)
{
    const auto endsAtTheMargin = [&](QQuickItem* list) -> std::string {
        fixture.settledGrab();
        const qreal bottom = list->mapToScene(QPointF(0, list->height())).y();
        const qreal margin = fixture.window().height() - 24 - 1;
        if (std::abs(bottom - margin) < 0.5)
            return {};
        return "the list ends at " + std::to_string(bottom) + " for a margin at " + std::to_string(margin);
    };
    QQuickItem* list = showRuns(40);
    ASSERT_TRUE(list);
    EXPECT_EQ(endsAtTheMargin(list), "") << "after a load";

    fake.list({}, 500);
    model->load();
    ASSERT_TRUE(waitUntil([&] { return model->hasError(); }));
    EXPECT_EQ(endsAtTheMargin(list), "") << "under a failure";

    fake.list({});
    model->load();
    ASSERT_TRUE(waitUntil([&] { return !model->loading() && model->runs()->rowCount() == 0; }));
    fixture.settledGrab();
    list = showRuns(40);
    ASSERT_TRUE(list);
    EXPECT_EQ(endsAtTheMargin(list), "") << "after an empty history";

    for (const int by : {-130, 170}) {
        fixture.window().resize(fixture.window().width(), fixture.window().height() + by);
        EXPECT_EQ(endsAtTheMargin(list), "") << "after a resize by " << by;
    }
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.warnings().join(u'\n').toStdString();
}

// The run after the last in view is there for Tab: it is built once the keyboard is in the history, not with
// the first screen.
TEST_F(ReconcileRenders, TheRunAfterThoseInViewIsBuiltOnlyOnceTheKeyboardIsInTheHistory)
{
    QQuickItem* list = showRuns(40);
    ASSERT_TRUE(list);
    const auto rows = [&] {
        QList<QQuickItem*> out;
        for (QQuickItem* item : list->property("contentItem").value<QQuickItem*>()->childItems())
            if (item->inherits("pindrel::RowChrome") && item->isVisible())
                out << item;
        return out;
    };
    ASSERT_FALSE(rows().isEmpty());
    // A window whose list ends halfway down a row: the row after it lies wholly below the view.
    const auto shorten = [&](int by) {
        fixture.window().resize(fixture.window().width(), fixture.window().height() - by);
        fixture.settledGrab();
    };
    const qreal rowHeight = rows().front()->height();
    const qreal cut = std::fmod(list->height(), rowHeight);
    shorten(qRound(cut + (cut >= rowHeight / 2 ? -rowHeight / 2 : rowHeight / 2)));
    ASSERT_NEAR(std::fmod(list->height(), rowHeight), rowHeight / 2, rowHeight / 4) << list->height();
    const auto outOfView = [&] { return rowsOutOfView(list, rows()); };
    EXPECT_EQ(outOfView(), 0) << rows().size() << " rows built for a list " << list->height() << " high";

    QQuickItem* first = firstTabStop(rows().front());
    ASSERT_TRUE(first);
    first->forceActiveFocus(Qt::TabFocusReason);
    fixture.settledGrab();
    EXPECT_EQ(outOfView(), 1) << rows().size() << " rows built for a list " << list->height() << " high";
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.warnings().join(u'\n').toStdString();
}

// The table's line for an empty history is made only while it shows, not kept hidden beside the runs.
TEST_F(ReconcileRenders, TheHistorysEmptyLineIsMadeOnlyWhileItShows)
{
    const QString empty = QStringLiteral("Nothing reconciled yet.");
    const auto textsBesideTheRuns = [](QQuickItem* list) {
        int texts = 0;
        for (QQuickItem* item : list->parentItem()->childItems())
            texts += item->inherits("QQuickText");
        return texts;
    };
    QQuickItem* list = showRuns(9);
    ASSERT_TRUE(list);
    EXPECT_EQ(textsBesideTheRuns(list), 0);
    EXPECT_FALSE(findVisibleText(root, empty));

    fake.list({});
    model->load();
    ASSERT_TRUE(waitUntil([&] { return !model->loading(); }));
    fixture.settledGrab();
    EXPECT_TRUE(findVisibleText(root, empty));

    list = showRuns(3);
    ASSERT_TRUE(list);
    EXPECT_EQ(textsBesideTheRuns(list), 0);
    EXPECT_FALSE(findVisibleText(root, empty));
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.warnings().join(u'\n').toStdString();
}

// A click on a run opens it; its action stops a run that is writing and asks before deleting any other, each
// for its own run.
TEST_F(ReconcileRenders, AClickOpensTheRunAndTheActionStopsOrAsksToDelete)
{
    resize(widths[1]);
    fixture.settledGrab();
    fake.cancel("r1");
    const auto click = [&](QQuickItem* item, QPointF at) {
        QTest::mouseClick(&fixture.window(), Qt::LeftButton, {}, item->mapToScene(at).toPoint());
    };
    const auto actionOf = [](QQuickItem* row) -> QQuickItem* {
        for (QQuickItem* item : descendants(row))
            if (item->activeFocusOnTab())
                return item;
        return nullptr;
    };
    QQuickItem* stop = actionOf(rowOf(QStringLiteral("r1")));
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->property("help").toString(), ReconciliationsWords().stopRun);
    click(stop, QPointF(stop->width() / 2, stop->height() / 2));
    EXPECT_TRUE(waitUntil([&] { return fake.count("POST /v1/repairs/r1/cancel?project=p1") == 1; }));
    EXPECT_FALSE(model->confirmingDelete());

    Reconciliation opened = history()[3];
    fake.run(opened);
    QQuickItem* row = rowOf(QStringLiteral("r4"));
    ASSERT_TRUE(row);
    QSignalSpy opens(row, SIGNAL(open(QString)));
    click(row, QPointF(row->width() / 3, row->height() / 2));
    ASSERT_EQ(opens.size(), 1);
    EXPECT_EQ(opens.front().front().toString(), QStringLiteral("r4"));
    EXPECT_TRUE(waitUntil([&] { return model->watching() == opened; }));
    model->stopWatching();
    fixture.settledGrab();

    QQuickItem* remove = actionOf(rowOf(QStringLiteral("r3")));
    ASSERT_TRUE(remove);
    EXPECT_EQ(remove->property("help").toString(), ReconciliationsWords().deleteRun);
    click(remove, QPointF(remove->width() / 2, remove->height() / 2));
    ASSERT_TRUE(model->confirmingDelete());
    EXPECT_TRUE(model->deleteMessage().contains("the script file is kept")) << model->deleteMessage().toStdString();
    model->dismissDelete();
    fixture.settledGrab();
    EXPECT_EQ(fake.count("POST /v1/repairs/r3/cancel?project=p1"), 0);
}

// A name too long for its column is shortened in the middle, to as much as the column holds at each width;
// one that fits is shown whole.
TEST_F(ReconcileRenders, ANameThatDoesNotFitShortensInTheMiddleToItsColumn)
{
    const auto shownName = [&](const char* runID, const QString& start) {
        for (QQuickItem* item : descendants(rowOf(QString::fromLatin1(runID))))
            if (item->property("text").toString().startsWith(start))
                return item->property("text").toString();
        return QString();
    };
    const auto legacy = [&] { return shownName("r7", QStringLiteral("Legacy")); };
    resize(widths[0]);
    fixture.settledGrab();
    const QString narrow = legacy();
    EXPECT_TRUE(narrow.endsWith(QStringLiteral("width")) && narrow.contains(QChar(0x2026))) << narrow.toStdString();
    EXPECT_EQ(shownName("r9", QStringLiteral("Sessions")), QStringLiteral("Sessions"));
    resize(widths[2]);
    fixture.settledGrab();
    const QString wide = legacy();
    EXPECT_TRUE(wide.endsWith(QStringLiteral("width")) && wide.contains(QChar(0x2026))) << wide.toStdString();
    EXPECT_GT(wide.size(), narrow.size()) << wide.toStdString() << " | " << narrow.toStdString();
    resize(widths[0]);
    fixture.settledGrab();
    EXPECT_EQ(legacy(), narrow);
}

// The removed cell says why it reads as it does where the pointer rests on it, and nowhere else on the row.
TEST_F(ReconcileRenders, TheRemovedCellExplainsItselfWhereThePointerRests)
{
    resize(widths[1]);
    fixture.settledGrab();
    QObject* tip = root->property("tip").value<QObject*>();
    ASSERT_TRUE(tip);
    QQuickItem* row = rowOf(QStringLiteral("r5"));
    ASSERT_TRUE(row);
    QQuickItem* removed = nullptr;
    for (QQuickItem* item : descendants(row))
        if (item->property("text").toString() == QStringLiteral("\u2014"))
            removed = item;
    ASSERT_TRUE(removed) << "the dash of a run not authorised to remove rows";
    const auto pointTo = [&](QQuickItem* item) {
        const QPoint at = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
        // The first move into a window only enters it.
        QTest::mouseMove(&fixture.window(), at + QPoint(1, 0));
        QTest::mouseMove(&fixture.window(), at);
    };
    pointTo(removed);
    ASSERT_TRUE(waitUntil([&] { return tip->property("visible").toBool(); }));
    EXPECT_EQ(tip->property("text").toString(), reconcile::removedCell(history()[4]).help);
    QQuickItem* pill = nullptr;
    for (QQuickItem* item : descendants(row))
        if (item->inherits("pindrel::StatusCapsule"))
            pill = item;
    ASSERT_TRUE(pill);
    pointTo(pill);
    EXPECT_TRUE(waitUntil([&] { return !tip->property("visible").toBool(); }));
}

TEST_F(ReconcileRenders, HistoryWithEveryPillAndRemovedForm)
{
    ASSERT_EQ(model->runs()->rowCount(), 9);
    render("history");
    AccessibleTree tree(fixture.window());
    EXPECT_TRUE(tree.contains(QAccessible::Button, "Refresh")) << tree.dump();
    EXPECT_EQ(tree.count("Stop this reconciliation"), 1) << tree.dump();
    EXPECT_EQ(tree.count("Delete this reconciliation from the history"), 8) << tree.dump();
    expectLeanRows(root, "pindrel::ReconcileHistoryRow", 19);
    // Each run reads as a row named by its cells, its name with its start first; the start under a name is
    // read out as the text it shows.
    const Reconciliation customers = history()[3];
    const QString start = reconcile::startLine(customers);
    const auto rowNamed = [&](const QString& prefix) {
        return std::count_if(tree.nodes().begin(), tree.nodes().end(), [&](const AccessibleNode& node) {
            return node.role == QAccessible::Row && node.name.startsWith(prefix);
        });
    };
    EXPECT_EQ(rowNamed(QStringLiteral("Customers to analytics, ") + start), 1) << tree.dump();
    EXPECT_TRUE(tree.contains(QAccessible::StaticText, start)) << tree.dump();
    for (const char* pill : {"Reconciling", "Stranded", "Script saved", "Reconciled", "Partly reconciled", "Stopped",
                             "Failed", "Orphaned", "Skipped"})
        EXPECT_GE(tree.count(QString::fromLatin1(pill)), 1) << pill << "\n" << tree.dump();

    // The confirmation of a script run says no database was changed.
    model->askDelete(QStringLiteral("r3"));
    render("history-delete-script", {widths[1]});
    QQuickItem* message = find("deleteMessage");
    ASSERT_TRUE(message);
    EXPECT_TRUE(message->property("text").toString().contains("the script file is kept"));
    QQuickItem* cancel = find("cancelDelete");
    ASSERT_TRUE(cancel);
    QMetaObject::invokeMethod(cancel, "clicked");
    EXPECT_FALSE(model->confirmingDelete());

    // The shell hands over a run to open (a comparison started it); an id the engine does not know leaves the
    // history on screen.
    Reconciliation handed = history()[2];
    fake.run(handed);
    page->setProperty("opening", QStringLiteral("r3"));
    ASSERT_TRUE(waitUntil([&] { return model->watching().has_value(); }));
    EXPECT_TRUE(find("revealButton"));
    model->stopWatching();
    fake.route("GET /v1/repairs/gone", 404, apiError("No such reconciliation."));
    page->setProperty("opening", QStringLiteral("gone"));
    ASSERT_TRUE(waitUntil([&] { return fake.reads("gone") == 1; }));
    fixture.settledGrab();
    EXPECT_FALSE(model->watching());
    EXPECT_TRUE(find("history"));

    // A failed load shows only the failure; an empty project the callout and the table's line.
    fake.list({}, 500);
    model->load();
    ASSERT_TRUE(waitUntil([&] { return !model->loading(); }));
    fake.list({});
    model->load();
    ASSERT_TRUE(waitUntil([&] { return !model->loading(); }));
    render("history-empty", {widths[0]});
    EXPECT_TRUE(find("emptyCallout"));
    fake.list({}, 500);
    model->load();
    ASSERT_TRUE(waitUntil([&] { return !model->loading(); }));
    render("history-failed", {widths[0]});
    EXPECT_FALSE(find("emptyCallout"));
    EXPECT_TRUE(find("historyError"));
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.warnings().join(u'\n').toStdString();
}

TEST_F(ReconcileRenders, RunViewInEveryBannerState)
{
    Reconciliation stranded = liveRun("running", false);
    Reconciliation cancelled = liveRun("cancelled");
    cancelled.detail = "Stopped at order_items.";
    Reconciliation failed = liveRun("failed");
    failed.detail = "Lock wait timeout exceeded on payments.";
    Reconciliation partly = liveRun("succeeded");
    partly.settled = false;
    partly.tablesFailed = 1;
    partly.tablesSkipped = 1;
    partly.allowedDeletes = false;
    Reconciliation complete = liveRun("succeeded");
    complete.remedy.reset();
    Reconciliation script = liveRun("succeeded");
    script.scriptPath = "/home/dba/pindrel/orders-fix.sql";
    script.remedy.reset();
    Reconciliation orphaned = liveRun("orphaned");
    orphaned.tables.reset();
    Reconciliation starting = liveRun("running");
    starting.tables.reset();

    const std::vector<std::pair<QString, Reconciliation>> states = {
        {"run-writing", liveRun("running")}, {"run-stranded", stranded},   {"run-cancelled", cancelled},
        {"run-failed", failed},              {"run-partly", partly},       {"run-complete", complete},
        {"run-script", script},              {"run-orphaned", orphaned},   {"run-starting", starting},
    };
    for (const auto& [name, run] : states) {
        open(run);
        const bool wide = name == "run-writing" || name == "run-script";
        if (wide)
            render(name);
        else
            render(name, {widths[1]});
        EXPECT_EQ(static_cast<bool>(find("stopButton")), run.state == "running" && run.liveHere) << name.toStdString();
        EXPECT_EQ(static_cast<bool>(find("revealButton")), run.wroteScript()) << name.toStdString();
        EXPECT_EQ(static_cast<bool>(find("banner")), run.state != "orphaned") << name.toStdString();
    }

    open(liveRun("running"));
    resize(widths[1]);
    fixture.settledGrab();
    AccessibleTree tree(fixture.window());
    for (const char* name : {"All Reconciliations", "Stop"})
        EXPECT_TRUE(tree.contains(QAccessible::Button, QString::fromLatin1(name))) << name << "\n" << tree.dump();
    EXPECT_GE(tree.count("What to try"), 1) << tree.dump();
    EXPECT_GE(tree.count("Authorised"), 1) << tree.dump();

    // A read that keeps failing shows the staleness text over the last good copy.
    fake.failRun("live", "The engine lost it.");
    model->followWatched();
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(waitUntil([&] { return clock->pendingAlarms() == 1; }));
        clock->advance(1s);
    }
    ASSERT_TRUE(waitUntil([&] { return model->hasError(); }));
    render("run-stale", {widths[0]});
    EXPECT_TRUE(find("runError"));
    model->endFollow();

    // Back brings the history again.
    QQuickItem* back = find("backButton");
    ASSERT_TRUE(back);
    QMetaObject::invokeMethod(back, "clicked");
    ASSERT_TRUE(waitUntil([&] { return !model->watching(); }));
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.warnings().join(u'\n').toStdString();
}

// The run's four totals, each a figure over its caption in the order the run view gives them, on screen and
// under the same names for assistive technology; a poll that moves a figure shows it; a script run's
// captions say what was written, and a run not allowed to remove rows shows a dash.
TEST_F(ReconcileRenders, TheRunsFourTotalsShowTheirFiguresAndCaptionsOnScreenAndToAssistiveTechnology)
{
    const auto totals = [&] {
        QQuickItem* strip = find("metrics");
        QList<QQuickItem*> texts;
        for (QQuickItem* item : strip ? descendants(strip) : QList<QQuickItem*>())
            if (item->inherits("QQuickText") && item->isVisible())
                texts << item;
        std::sort(texts.begin(), texts.end(), [strip](QQuickItem* a, QQuickItem* b) {
            const QPointF at = a->mapToItem(strip, QPointF()), bt = b->mapToItem(strip, QPointF());
            return std::pair(qRound(at.x()), at.y()) < std::pair(qRound(bt.x()), bt.y());
        });
        QStringList shown;
        for (QQuickItem* text : texts) {
            const QAccessibleInterface* read = QAccessible::queryAccessibleInterface(text);
            const QString name = read ? read->text(QAccessible::Name) : QString();
            if (text->width() <= 0 || text->height() <= 0 || name != text->property("text").toString())
                shown << QStringLiteral("[%1 read as \"%2\", %3 x %4]")
                             .arg(text->property("text").toString(), name)
                             .arg(text->width())
                             .arg(text->height());
            else
                shown << name;
        }
        return shown;
    };
    const auto d = [](std::int64_t n) { return runformat::decimal(n); };

    Reconciliation writing = repairRun("live", "running");
    open(writing);
    resize(widths[0]);
    fixture.settledGrab();
    EXPECT_EQ(totals(), (QStringList{"1/3", "Tables reconciled", d(1200), "Rows inserted", d(40), "Rows overwritten",
                                     d(2), "Rows removed"}));
    AccessibleTree tree(fixture.window());
    for (const char* caption : {"Tables reconciled", "Rows inserted", "Rows overwritten", "Rows removed"})
        EXPECT_TRUE(tree.contains(QAccessible::StaticText, QString::fromLatin1(caption))) << caption << "\n" << tree.dump();

    // The next poll of the run brings moved figures.
    Reconciliation further = writing;
    further.tablesReconciled = 2;
    further.inserted = 2400;
    fake.run(further);
    ASSERT_TRUE(waitUntil([&] { return clock->pendingAlarms() == 1; }));
    clock->advance(1s);
    ASSERT_TRUE(waitUntil([&] { return model->watching() == further; }));
    fixture.settledGrab();
    EXPECT_EQ(totals(), (QStringList{"2/3", "Tables reconciled", d(2400), "Rows inserted", d(40), "Rows overwritten",
                                     d(2), "Rows removed"}));

    Reconciliation script = repairRun("script", "succeeded");
    script.scriptPath = "/home/dba/pindrel/orders-fix.sql";
    script.allowedDeletes = false;
    open(script);
    fixture.settledGrab();
    EXPECT_EQ(totals(), (QStringList{"1/3", "Tables written", d(1200), "Inserts written", d(40), "Updates written",
                                     QStringLiteral("\u2014"), "Deletes written"}));
    render("run-totals", {widths[0]});
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.warnings().join(u'\n').toStdString();
}

// A run's table list has no upper bound: two thousand tables build only the rows in view, and scrolling
// hands those rows the tables that come into view.
TEST_F(ReconcileRenders, ARunOfThousandsOfTablesBuildsOnlyTheRowsInView)
{
    Reconciliation run = liveRun("running");
    run.tables->clear();
    for (int i = 0; i < 2000; ++i)
        run.tables->push_back(table("table_" + std::to_string(i), "succeeded", i, 1, 10));
    open(run);
    resize(widths[1]);
    fixture.settledGrab();
    const auto tableRows = [&] {
        std::vector<QQuickItem*> rows;
        for (QQuickItem* item : descendants(page))
            if (item->property("deletesDanger").isValid() && item->isVisible())
                rows.push_back(item);
        return rows;
    };
    QQuickItem* list = listOf(page, 2000);
    EXPECT_LE(tableRows().size(), 16u);
    ASSERT_TRUE(list);
    list->setProperty("contentY", list->property("contentHeight").toDouble() - list->height());
    fixture.settledGrab();
    QStringList shown;
    for (QQuickItem* row : tableRows())
        shown << row->property("sourceTable").toString();
    EXPECT_LE(shown.size(), 16);
    EXPECT_TRUE(shown.contains("table_1999")) << shown.join(", ").toStdString();
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.warnings().join(u'\n').toStdString();
}

} // namespace
} // namespace pindrel::test
