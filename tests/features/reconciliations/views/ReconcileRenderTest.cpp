// The Reconcile screen drawn offscreen against the fake engine at the three widths a screen gets inside the
// window, light and dark, to <build>/reconciliations-renders: the history with every pill and REMOVED
// form, and the run view in each banner state for script and write runs. No QML warning; every control
// reaches assistive technology under the name a user sees.
#include "client/core/EngineHandle.h"
#include "design/kit/ScreenHost.h"
#include "features/reconciliations/model/ReconcileModel.h"
#include "tests/features/reconciliations/support/ReconcileEngine.h"
#include "tests/support/FakeClock.h"
#include "tests/support/WaitUntil.h"
#include "tests/support/view/AccessibleTree.h"
#include "tests/support/view/QmlFixture.h"
#include "tests/support/view/TabWalk.h"
#include "tests/support/view/ViewTesting.h"

#include <QtQml/QQmlExtensionPlugin>

#include <gtest/gtest.h>

#include <cmath>

// The design module comes with the view fixture.
Q_IMPORT_QML_PLUGIN(Pindrel_RunsPlugin)
Q_IMPORT_QML_PLUGIN(Pindrel_ReconciliationsPlugin)

namespace pindrel::test {
namespace {

using namespace std::chrono_literals;

const QByteArray screenQml = R"(
import QtQuick
import Pindrel.Design
import Pindrel.Runs
import Pindrel.Reconciliations
Item {
    id: root
    required property var engineHandle
    required property var screenHost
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
    // A window whose list ends halfway down a row: the row after it lies wholly below the view. The list
    // measures its room when the window's height changes.
    const auto shorten = [&](int by) {
        fixture.window().resize(fixture.window().width(), fixture.window().height() - by);
        fixture.settledGrab();
    };
    shorten(1);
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

TEST_F(ReconcileRenders, HistoryWithEveryPillAndRemovedForm)
{
    ASSERT_EQ(model->runs()->rowCount(), 9);
    render("history");
    AccessibleTree tree(fixture.window());
    EXPECT_TRUE(tree.contains(QAccessible::Button, "Refresh")) << tree.dump();
    EXPECT_EQ(tree.count("Stop this reconciliation"), 1) << tree.dump();
    EXPECT_EQ(tree.count("Delete this reconciliation from the history"), 8) << tree.dump();
    expectLeanRows(root, "ReconcileHistoryRow", 28);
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
