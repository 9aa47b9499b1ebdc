// Draws the Compare screen and its sheets offscreen against a fake engine, light and dark, at the widths a
// screen gets in the window, to <build>/comparisons-renders; checks that nothing logs a warning, that the
// controls carry their names, and that a started reconciliation is handed over exactly once.
#include "client/core/EngineHandle.h"
#include "design/kit/ScreenHost.h"
#include "features/comparisons/model/CompareModel.h"
#include "tests/features/comparisons/CompareFixtures.h"
#include "tests/support/FakeClock.h"
#include "tests/support/view/AccessibleTree.h"
#include "tests/support/view/QmlFixture.h"
#include "tests/support/view/TabWalk.h"
#include "tests/support/view/ViewTesting.h"
#include "tests/support/WaitUntil.h"

#include <QQmlProperty>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <gtest/gtest.h>

#include <vector>

// Loads the Compare page and its sheets as QML against canned engine answers, then drives them
// through their models, their accessible items, and key and mouse events. The fixture sets the
// default answers in SetUp, and page() builds the screen with an engine handle, a project and a
// host that records what it is handed. Answers can be replaced during a test, but one meant for
// the first load has to be in place before page() is called. Loads and requests finish
// asynchronously, so the tests wait for a model state, a request count or an item before they look
// at the result. The imports here link the static QML plugins.
Q_IMPORT_QML_PLUGIN(Pindrel_ComparisonsPlugin)
Q_IMPORT_QML_PLUGIN(Pindrel_RunsPlugin)

namespace pindrel::test {
namespace {

using namespace std::chrono_literals;

// Widths and heights are paired by index, so both arrays need the same length: index 1 is a page
// of 1184 by 880.
constexpr std::array kWidths{844, 1184, 1664};
constexpr std::array kHeights{720 - 60, 940 - 60, 1080 - 60};

// Appends each run id it is handed instead of keeping the last, so a run handed over twice shows
// up as two entries.
class HostDouble : public ScreenHost {
public:
    QStringList repairs;
    void openRepair(const QString& runID) override { repairs << runID; }
};

// The clock is cut to microseconds before the age is taken off. Each call reads the clock anew, so
// ago(3600s) and ago(3500s) lie 100 seconds apart only up to the time between the two calls.
Timestamp ago(std::chrono::seconds age)
{
    return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now()) - age;
}

/// One run per pill of the history.
std::vector<Comparison> everyPill()
{
    std::vector<Comparison> runs;
    // The edit runs after the shared values are set, so an entry states only what sets it apart
    // and can also clear a value, as r1 does with its completion time.
    const auto add = [&](const std::string& id, const std::string& state, auto&& edit) {
        Comparison c = comparisonRun(id, state);
        c.name = "shop nightly " + id;
        c.startedAt = ago(3600s);
        c.completedAt = ago(3500s);
        c.activeMs = 61'500;
        c.tablesTotal = 12;
        c.tablesCompared = 12;
        edit(c);
        runs.push_back(c);
    };
    add("r1", "running", [](Comparison& c) { c.completedAt.reset(); c.tablesCompared = 3; });
    add("r2", "running", [](Comparison& c) { c.liveHere = false; });
    add("r3", "succeeded", [](Comparison& c) { c.inSync = true; });
    add("r4", "succeeded", [](Comparison& c) { c.tablesSkipped = 2; });
    // The drift is the sum of its parts: 1000 missing, 200 differing and 34 extra rows make 1234.
    add("r5", "succeeded", [](Comparison& c) { c.drift = 1234; c.missing = 1000; c.differing = 200; c.extra = 34; });
    add("r6", "cancelled", [](Comparison& c) { c.drift = 5; });
    add("r7", "failed", [](Comparison& c) { c.tablesFailed = 1; c.planName.clear(); });
    add("r8", "orphaned", [](Comparison& c) { c.liveHere = false; });
    // A state no other entry has, together with no start time and no active time: the row has to
    // draw without any of the usual values.
    add("r9", "paused by admin", [](Comparison& c) { c.startedAt.reset(); c.activeMs = 0; });
    return runs;
}

// The detailed record behind the id r5, with its tables. The parts agree with the totals: orders
// brings 1 missing and 150 differing rows, users 49 extra ones, and together they are the drift of
// 200.
Comparison watchedRun()
{
    Comparison c = comparisonRun("r5", "succeeded");
    c.name = "shop nightly";
    c.startedAt = ago(3600s);
    c.completedAt = ago(3500s);
    c.activeMs = 95'000;
    c.tablesTotal = 4;
    c.tablesCompared = 3;
    c.tablesSkipped = 0;
    c.sourceRows = 120'400;
    c.targetRows = 120'350;
    c.missing = 1;
    c.differing = 150;
    c.extra = 49;
    c.drift = 200;
    // The width test looks for this number in the run view's sentence about excluded rows.
    c.excluded = 3;
    c.beforeSQL = "SET FOREIGN_KEY_CHECKS = 0;";
    // Two spaces make a text that is not empty and yet has nothing to show, next to a statement
    // before the run that does.
    c.afterSQL = "  ";
    ComparisonTable orders = comparedTable("orders", 1, 150, 0);
    orders.sourceRows = 100'000;
    orders.targetRows = 99'999;
    orders.activeMs = 40'000;
    ComparisonTable users = comparedTable("users", 0, 0, 49);
    // The only table here whose target is set to a different name. Its target count is the 20,000
    // source rows plus the 49 extra ones.
    users.targetTable = "app_users";
    users.sourceRows = 20'000;
    users.targetRows = 20'049;
    users.activeMs = 8'000;
    ComparisonTable audit = comparedTable("audit_log", 0, 0, 0, "skipped");
    ComparisonTable items = comparedTable("items", 0, 0, 0, "failed");
    items.error = "lost connection to the target";
    c.tables = std::vector{orders, users, audit, items};
    return c;
}

/// A page of update rows of orders; the row at `flipped` has its include state the other way.
std::string rowsPage(int flipped = -1)
{
    ComparisonRowPage page;
    page.table = "orders";
    page.kind = "update";
    page.keyColumns = {"id"};
    page.columns = {"id", "customer", "total", "note", "updated_at"};
    // 150 rows are kept but a page is limited to 100, so the hundred rows built below are the
    // first part of a longer result.
    page.kept = 150;
    page.found = 150;
    page.limit = 100;
    for (int i = 0; i < 100; ++i) {
        ComparisonRow row;
        row.key = {std::to_string(1000 + i)};
        row.source = RowValues{std::to_string(1000 + i), "ACME Ltd", "19.99", std::nullopt, "2026-12-01 10:00:00"};
        // The total differs in each third row, such as 1000 and 1003. The note differs in all of
        // them, NULL in the source and empty in the target, so the two kinds of nothing can be
        // told apart in the render.
        row.target = RowValues{std::to_string(1000 + i), "ACME Ltd", i % 3 == 0 ? "21.50" : "19.99", "",
                               "2026-12-01 10:00:00"};
        // Rows 1, 5, 9 and so on start excluded, the others included, and the second comparison
        // inverts one of them. With flipped = 5, row 5 gives false != true and becomes included;
        // with flipped = 2, row 2 becomes excluded. The default -1 matches no row.
        row.included = (i % 4 != 1) != (i == flipped);
        // The key as JSON text, [1005] for row 5. An include request sends this text back to name
        // the row.
        row.keyJSON = std::string("[").append(std::to_string(1000 + i)).append("]");
        page.rows.push_back(row);
    }
    return page.toJson().dump();
}

/// Turns accessibility on before any window of the fixture exists.
struct AccessibilityOn {
    AccessibilityOn() { AccessibleTree::activate(); }
};

// The order of the members matters: accessibility is turned on before the window exists, and the
// handle takes its client from the fake. The QML fixture comes last and so is destroyed first,
// while the handle and the host its page points to are still alive.
struct ComparisonsRender : ::testing::Test {
    AccessibilityOn accessibility;
    CompareEngine fake;
    EngineHandle handle{fake.routes.client()};
    HostDouble host;
    QmlFixture fixture;

    void SetUp() override
    {
        // These answers hold for a test unless it sets its own. The run answered in detail is r5,
        // which is why the tests watch that id.
        fake.runs(everyPill()).plans(2).run(watchedRun());
        fake.routes.route("GET /v1/comparisons/r5/rows", 200, rowsPage());
        fake.routes.route("GET /v1/exports/settings", 200,
                          R"({"root":"/tmp/pindrel-exports","default":"/tmp/pindrel-exports","chosen":false,"suggested":"/tmp/pindrel-exports/shop nightly"})");
    }

    // The handle and the host are passed as plain QObject pointers, a type QML can hold in a
    // property. Both stay owned by the test's fixture, not by the page.
    QQuickItem* page(int width, int height)
    {
        return fixture.load("import QtQuick\nimport Pindrel.Comparisons\nComparisonsPage {}\n", QSize(width, height),
                            {{QStringLiteral("engine"), QVariant::fromValue(static_cast<QObject*>(&handle))},
                             {QStringLiteral("project"), QStringLiteral("p1")},
                             {QStringLiteral("host"), QVariant::fromValue(static_cast<QObject*>(&host))}});
    }
    // Gives null when the page has no such property or it holds another type, so callers assert on
    // it before use.
    static CompareModel* modelOf(QQuickItem* page)
    {
        return qobject_cast<CompareModel*>(QQmlProperty::read(page, QStringLiteral("model")).value<QObject*>());
    }
};

// Each pass loads a new page at the next size and takes it from the history to the run view and on
// to the review. The accessibility checks run in the first pass only, since they look at names and
// not at the layout.
TEST_F(ComparisonsRender, HistoryAndRunViewDrawAtEveryWidthWithoutWarnings)
{
    WarningRecorder warnings;
    for (std::size_t i = 0; i < kWidths.size(); ++i) {
        QQuickItem* root = page(kWidths[i], kHeights[i]);
        ASSERT_TRUE(root);
        fixture.window().show();
        CompareModel* model = modelOf(root);
        ASSERT_TRUE(model);
        // Nine is the number of runs everyPill() makes. Waiting for loading to end too keeps a
        // half-loaded page out of the renders.
        ASSERT_TRUE(waitUntil([&] { return model->history()->count() == 9 && !model->loading(); }));
        fixture.saveInBothLooks(QStringLiteral("history-%1").arg(kWidths[i]));
        if (i == 0) {
            AccessibleTree tree(fixture.window());
            EXPECT_TRUE(tree.contains(QAccessible::Button, QStringLiteral("New Comparison"))) << tree.dump();
            EXPECT_TRUE(tree.contains(QAccessible::Button, QStringLiteral("Refresh"))) << tree.dump();
            EXPECT_TRUE(tree.contains(QAccessible::Button, QStringLiteral("Stop this comparison"))) << tree.dump();
            expectLeanRows(root, "pindrel::HistoryRunRow", 21);
        }

        model->watch(QStringLiteral("r5"));
        ASSERT_TRUE(waitUntil([&] { return model->watchingRun(); }));
        fixture.saveInBothLooks(QStringLiteral("run-%1").arg(kWidths[i]));
        if (i == 0) {
            // The figures leave out the rows excluded in review, and the run view says how many.
            AccessibleTree tree(fixture.window());
            EXPECT_TRUE(tree.contains(QAccessible::StaticText,
                                      QStringLiteral("3 row(s) you excluded are not counted above and will be left "
                                                     "exactly as they are.")))
                << tree.dump();
        }

        // The review pane for orders: update rows with marked differences, NULL and empty values.
        for (QQuickItem* item : descendants(root))
            if (item->property("reviewing").isValid() && item->property("review").isValid())
                item->setProperty("reviewing", QStringLiteral("orders"));
        // The fake lives through all passes and its counts add up, so the second pass has to see
        // at least two reads. A plain check for one would be met by the first pass.
        ASSERT_TRUE(waitUntil([&] { return fake.routes.count("GET /v1/comparisons/r5/rows?project=p1&table=orders&kind=update&offset=0&limit=100") >= static_cast<int>(i + 1); }));
        fixture.settledGrab();
        fixture.saveInBothLooks(QStringLiteral("run-review-%1").arg(kWidths[i]));
    }
    // The recorder was set up before the first load, so a warning from any width, look or view is
    // reported here.
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.warnings().join(u'\n').toStdString();
}

// Each run's delete button: Tab walks them down a history longer than the page shows, and Shift+Tab back.
TEST_F(ComparisonsRender, TabWalksTheHistorysRowButtonsDownALongListAndBack)
{
    // The forty runs replace the nine from SetUp and must be in place before page() is called,
    // because the page loads its history from the fake.
    WarningRecorder warnings;
    std::vector<Comparison> many;
    for (int i = 0; i < 40; ++i) {
        Comparison c = comparisonRun(std::string("r").append(std::to_string(i)), "succeeded");
        c.name = std::string("shop nightly ").append(std::to_string(i));
        c.startedAt = ago(3600s);
        c.completedAt = ago(3500s);
        many.push_back(c);
    }
    fake.runs(many);
    QQuickItem* root = page(kWidths[1], kHeights[1]);
    ASSERT_TRUE(root);
    fixture.window().show();
    CompareModel* model = modelOf(root);
    ASSERT_TRUE(model);
    ASSERT_TRUE(waitUntil([&] { return model->history()->count() == 40 && !model->loading(); }));
    fixture.settledGrab();
    QQuickItem* list = listOf(root, 40);
    ASSERT_TRUE(list);
    // A precondition of the walk: if all forty rows fitted, Tab would not have to bring hidden
    // rows into view and the test would show nothing about a long list.
    ASSERT_LT(list->height(), list->property("contentHeight").toReal()) << "the rows must not all show";
    // The walk returns a description of what went wrong, and an empty text when it went down and
    // back as expected.
    const QString fault = walkListWithTab(fixture.window(), list);
    EXPECT_TRUE(fault.isEmpty()) << fault.toStdString();
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.warnings().join(u'\n').toStdString();
}

// Opens the review of orders, compares what a screen reader is told with each row's state, then
// clicks the box of an excluded row and checks the request that results.
TEST_F(ComparisonsRender, ReviewBoxesSayWhatTheRowGetsAndSendItsKey)
{
    QQuickItem* root = page(kWidths[0], kHeights[0]);
    ASSERT_TRUE(root);
    fixture.window().show();
    CompareModel* model = modelOf(root);
    model->watch(QStringLiteral("r5"));
    ASSERT_TRUE(waitUntil([&] { return model->watchingRun(); }));
    for (QQuickItem* item : descendants(root))
        if (item->property("reviewing").isValid() && item->property("review").isValid())
            item->setProperty("reviewing", QStringLiteral("orders"));
    // Boxes are found by accessible role, not by class, and searched for anew on each call because
    // the grid creates items as they come into view. Items without an accessible interface are
    // skipped.
    const auto shownBoxes = [&] {
        std::vector<QQuickItem*> found;
        for (QQuickItem* item : descendants(root))
            if (QAccessibleInterface* box = QAccessible::queryAccessibleInterface(item);
                item->isVisible() && box && box->role() == QAccessible::CheckBox)
                found.push_back(item);
        return found;
    };
    // The page's rows land after the request: wait for the grid to draw them.
    ASSERT_TRUE(waitUntil([&] { return shownBoxes().size() > 2; }));
    fixture.settledGrab();
    EXPECT_TRUE(AccessibleTree(fixture.window()).contains(QAccessible::Table, QStringLiteral("Rows of orders")));
    // A screen reader starting now makes each control write its own class's role and state over what the
    // screen set: the boxes must still read as check boxes, checked as their rows are.
    const std::size_t before = shownBoxes().size();
    QAccessible::setActive(true);
    // shownBoxes() selects by role, so a box that lost its check box role would lower this count.
    EXPECT_EQ(shownBoxes().size(), before);
    // The pane's kinds of rows are the visible page tabs: there must be three, and exactly one may
    // report itself as the current one.
    int tabs = 0, current = 0;
    for (QQuickItem* item : descendants(root))
        if (QAccessibleInterface* tab = QAccessible::queryAccessibleInterface(item);
            item->isVisible() && tab && tab->role() == QAccessible::PageTab) {
            ++tabs;
            current += tab->state().checked ? 1 : 0;
        }
    EXPECT_EQ(tabs, 3) << "the kinds of rows read as tabs";
    EXPECT_EQ(current, 1);

    // Only the rows in view have boxes; each says what its row gets, as its checked state does.
    QQuickItem* excluded = nullptr;
    int boxes = 0;
    for (QQuickItem* item : shownBoxes()) {
        QAccessibleInterface* box = QAccessible::queryAccessibleInterface(item);
        ++boxes;
        // The name is held against the box's own state, so a box whose text and tick disagree
        // fails whichever of the two is wrong.
        const bool checked = box->state().checked;
        EXPECT_EQ(box->text(QAccessible::Name), checked ? QStringLiteral("This row will be written to the target.")
                                                        : QStringLiteral("This row will be left exactly as it is."));
        if (!checked && !excluded)
            excluded = item;
    }
    EXPECT_GT(boxes, 2);
    // The page holds 100 rows, so fewer boxes than that shows the grid makes them only for the
    // rows in view.
    EXPECT_LT(boxes, 100);
    ASSERT_TRUE(excluded);
    const int row = excluded->property("line").value<QQuickItem*>()->property("row").toInt();
    // rowsPage() excludes the rows whose number leaves 1 when divided by 4, so the unticked box
    // must belong to one of them.
    EXPECT_EQ(row % 4, 1);
    // The pane lies below the fold: scroll the page until the box is in the middle of the window.
    for (QQuickItem* up = excluded->parentItem(); up; up = up->parentItem())
        if (up->inherits("QQuickFlickable") && !up->inherits("QQuickTableView")) {
            // The distance from the window's middle to the box. In a window 660 high, a box at 900
            // gives 900 - 330 = 570, and scrolling that much further brings its top to the middle.
            // The grid is itself a flickable and is passed over, so the page around it moves.
            const qreal below = excluded->mapToScene(QPointF()).y() - fixture.window().height() / 2.0;
            up->setProperty("contentY", up->property("contentY").toReal() + below);
            break;
        }
    // The scroll has to take effect before the click position is worked out, or the pointer would
    // land where the box used to be.
    fixture.settledGrab();
    // A real pointer: it rests on the box, so the grid's tool tip shows, and then it clicks the box.
    const QPoint centre = excluded->mapToScene(QPointF(excluded->width() / 2, excluded->height() / 2)).toPoint();
    // Two moves to different points, so the pointer is seen moving within the box and not just
    // appearing there.
    QTest::mouseMove(&fixture.window(), centre + QPoint(1, 1));
    QTest::mouseMove(&fixture.window(), centre);
    fixture.settledGrab();
    // Searched from the window's content item and not from the page, because a popup is placed in
    // the window's overlay, outside the page's own items.
    const auto tipShown = [&] {
        for (QQuickItem* item : descendants(fixture.window().contentItem()))
            if (item->isVisible() && item->inherits("QQuickPopupItem"))
                return true;
        return false;
    };
    EXPECT_TRUE(tipShown()) << "the pointer rests on the box, so its tool tip shows";
    // The click comes while the tool tip is showing, so it also proves that the tip does not
    // swallow it.
    QTest::mouseClick(&fixture.window(), Qt::LeftButton, {}, centre);
    ASSERT_TRUE(waitUntil([&] { return fake.routes.count("POST /v1/comparisons/r5/rows/include?project=p1") == 1; }));
    // The box was unticked, so the click asks for included = true. The key travels as a string of
    // JSON: row 1 is sent as "[1001]", not as the number.
    EXPECT_EQ(fake.routes.lastBody("POST /v1/comparisons/r5/rows/include"),
              json::Json::parse("{\"table\":\"orders\",\"kind\":\"update\",\"keys\":[\"[" + std::to_string(1000 + row)
                                + "]\"],\"included\":true}"));
}

// Setting the value on the model makes the page call the host and then clear it. The cleared value
// leaves nothing to hand over again, and the second id shows that a later run still gets through,
// with rep-1 not repeated. The checks need no wait, as the handover happens within the setter
// call.
TEST_F(ComparisonsRender, AStartedReconciliationIsHandedOverOnce)
{
    QQuickItem* root = page(kWidths[1], kHeights[1]);
    ASSERT_TRUE(root);
    CompareModel* model = modelOf(root);
    model->setOpenedReconciliation(QStringLiteral("rep-1"));
    EXPECT_EQ(host.repairs, QStringList{QStringLiteral("rep-1")});
    EXPECT_TRUE(model->openedReconciliation().isEmpty());
    model->setOpenedReconciliation(QStringLiteral("rep-2"));
    EXPECT_EQ(host.repairs, (QStringList{QStringLiteral("rep-1"), QStringLiteral("rep-2")}));
}

/// The page's object of a QML type (its class name begins with the type's name), or null.
QObject* ofType(QObject* root, const char* type)
{
    // Matches the start of the class name because QML adds a generated suffix to it. The search
    // follows object ownership at any depth, so a type whose name merely begins the same way would
    // match too.
    for (QObject* child : root->findChildren<QObject*>())
        if (QByteArray(child->metaObject()->className()).startsWith(type))
            return child;
    return nullptr;
}

/// The sheet of the page that is made from `file`.
QObject* sheetOf(QObject* root, const QString& file)
{
    // Objects without a `sheet` property give an empty string, so they do not match as long as
    // `file` is not empty.
    for (QObject* child : root->findChildren<QObject*>())
        if (child->property("sheet").toString() == file)
            return child;
    return nullptr;
}

// Null means the sheet currently has no content, which is how the tests tell a closed sheet from
// an open one. The sheet itself must not be null.
QObject* contentOf(QObject* sheet) { return sheet->property("content").value<QObject*>(); }

TEST_F(ComparisonsRender, EachViewAndSheetIsMadeWhenShownAndDroppedWhenClosed)
{
    WarningRecorder warnings;
    QQuickItem* root = page(kWidths[1], kHeights[1]);
    ASSERT_TRUE(root);
    fixture.window().show();
    CompareModel* model = modelOf(root);
    // The wizard chooses among the plans, so they have to be loaded before it is opened.
    ASSERT_TRUE(waitUntil([&] { return model->plansLoaded() && !model->loading(); }));

    // The history's New Comparison opens the wizard; the wizard's dismiss closes it and drops its content.
    QObject* history = ofType(root, "ComparisonHistoryView");
    ASSERT_TRUE(history);
    QObject* wizard = sheetOf(root, QStringLiteral("NewComparisonSheet.qml"));
    ASSERT_TRUE(wizard);
    EXPECT_FALSE(contentOf(wizard));
    // Calls the view's member by name, without going through the button. A wrong name would only
    // make the call fail, and the wait that follows would then run out.
    QMetaObject::invokeMethod(history, "newComparison");
    ASSERT_TRUE(waitUntil([&] { return contentOf(wizard) != nullptr; }));
    EXPECT_EQ(contentOf(wizard)->property("model").value<QObject*>(), model);
    QMetaObject::invokeMethod(contentOf(wizard), "dismiss");
    // Hiding is not enough: the content must be gone as well, so that opening the wizard again
    // starts afresh.
    ASSERT_TRUE(waitUntil([&] { return !wizard->property("visible").toBool() && !contentOf(wizard); }));

    // A row's delete asks first.
    QMetaObject::invokeMethod(history, "deleteRequested", Q_ARG(QString, QStringLiteral("r3")));
    EXPECT_EQ(root->property("deleting").toString(), QStringLiteral("r3"));

    // The run view replaces the history; its sheets are made for the watched run.
    model->watch(QStringLiteral("r5"));
    ASSERT_TRUE(waitUntil([&] { return ofType(root, "ComparisonRunView") != nullptr; }));
    // An object marked for later deletion is still found by findChildren until that event is
    // handled. Delivering it here keeps the check below from finding the old history view.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(ofType(root, "ComparisonHistoryView"));
    QObject* exportSheet = sheetOf(root, QStringLiteral("ExportSheet.qml"));
    ASSERT_TRUE(exportSheet);
    QMetaObject::invokeMethod(exportSheet, "open");
    ASSERT_TRUE(waitUntil([&] { return contentOf(exportSheet) != nullptr; }));
    // The sheet must receive the id of the run being watched and the page's project, since the
    // export is made from these two.
    EXPECT_EQ(contentOf(exportSheet)->property("runID").toString(), QStringLiteral("r5"));
    EXPECT_EQ(contentOf(exportSheet)->property("project").toString(), QStringLiteral("p1"));
    EXPECT_TRUE(contentOf(exportSheet)->property("exporter").value<QObject*>());
    QMetaObject::invokeMethod(exportSheet, "close");
    ASSERT_TRUE(waitUntil([&] { return !contentOf(exportSheet); }));

    // A reconciliation started from the sheet is handed over.
    QObject* reconcileSheet = sheetOf(root, QStringLiteral("ReconcileSheet.qml"));
    ASSERT_TRUE(reconcileSheet);
    QMetaObject::invokeMethod(reconcileSheet, "open");
    ASSERT_TRUE(waitUntil([&] { return contentOf(reconcileSheet) != nullptr; }));
    // Raises the content's signal directly instead of running a reconciliation, so only the path
    // from the sheet to the host is tested.
    QMetaObject::invokeMethod(contentOf(reconcileSheet), "started", Q_ARG(QString, QStringLiteral("rep-9")));
    EXPECT_EQ(host.repairs, QStringList{QStringLiteral("rep-9")});

    model->stopWatching();
    ASSERT_TRUE(waitUntil([&] { return ofType(root, "ComparisonHistoryView") != nullptr; }));
    // As on the way in, the replaced view has to be deleted for real before its absence can be
    // checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(ofType(root, "ComparisonRunView"));
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.warnings().join(u'\n').toStdString();
}

/// The name a screen reader gives what holds the keyboard; empty when nothing named does.
QString focusedName(QQuickWindow& window)
{
    // Nothing focused and a focused item without an accessible interface both give an empty name,
    // so a caller can compare the result without checking for null.
    QQuickItem* item = window.activeFocusItem();
    QAccessibleInterface* accessible = item ? QAccessible::queryAccessibleInterface(item) : nullptr;
    return accessible ? accessible->text(QAccessible::Name) : QString();
}

// Opens each sheet and asks by accessible name where the keyboard is. The names come from the
// fake's plans and from the run's target.
TEST_F(ComparisonsRender, TheWizardAndTheReconcileSheetOpenWithTheKeyboardOnTheirFirstChoice)
{
    QQuickItem* root = page(kWidths[1], kHeights[1]);
    ASSERT_TRUE(root);
    fixture.window().show();
    // Qt gives an item active focus only in an active window, so the focus checks and key presses
    // below depend on this.
    fixture.window().requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fixture.window(), kWaitLimitMs));
    CompareModel* model = modelOf(root);
    ASSERT_TRUE(waitUntil([&] { return model->plansLoaded() && !model->loading(); }));

    // The first plan, not the header's Cancel; Tab goes on to the next plan.
    QObject* wizard = sheetOf(root, QStringLiteral("NewComparisonSheet.qml"));
    QMetaObject::invokeMethod(ofType(root, "ComparisonHistoryView"), "newComparison");
    EXPECT_TRUE(waitUntil([&] { return focusedName(fixture.window()) == QStringLiteral("Plan 1"); }))
        << focusedName(fixture.window()).toStdString();
    QTest::keyClick(&fixture.window(), Qt::Key_Tab);
    // No wait is needed here: the key click is handled before it returns, and focus has already
    // moved.
    EXPECT_EQ(focusedName(fixture.window()), QStringLiteral("Plan 2"));
    QTest::keyClick(&fixture.window(), Qt::Key_Escape);
    ASSERT_TRUE(waitUntil([&] { return !wizard->property("visible").toBool(); }));

    // The method's first card.
    model->watch(QStringLiteral("r5"));
    ASSERT_TRUE(waitUntil([&] { return sheetOf(root, QStringLiteral("ReconcileSheet.qml")) != nullptr; }));
    QMetaObject::invokeMethod(sheetOf(root, QStringLiteral("ReconcileSheet.qml")), "open");
    // The focus arrives some time after open() returns, so it is waited for. On failure the name
    // that does hold the keyboard is printed.
    EXPECT_TRUE(waitUntil([&] { return focusedName(fixture.window()) == QStringLiteral("Write to shop_copy"); }))
        << focusedName(fixture.window()).toStdString();
}

TEST_F(ComparisonsRender, SpaceOnAFocusedReviewBoxFlipsItsRowAndKeepsTheKeyboardThere)
{
    // The answer is fixed and does not depend on the row. What the box shows afterwards is checked
    // against the page read again, not against these numbers.
    fake.routes.route("POST /v1/comparisons/r5/rows/include", 200, R"({"changed":1,"excluded":4})");
    QQuickItem* root = page(kWidths[1], kHeights[1]);
    ASSERT_TRUE(root);
    fixture.window().show();
    fixture.window().requestActivate();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&fixture.window(), kWaitLimitMs));
    CompareModel* model = modelOf(root);
    model->watch(QStringLiteral("r5"));
    ASSERT_TRUE(waitUntil([&] { return model->watchingRun(); }));
    for (QQuickItem* item : descendants(root))
        if (item->property("reviewing").isValid() && item->property("review").isValid())
            item->setProperty("reviewing", QStringLiteral("orders"));
    // Here boxes are chosen by class and by having a `line`, the object that carries the row
    // number, so check boxes outside the grid's rows are left out.
    const auto boxes = [&] {
        std::vector<QQuickItem*> found;
        for (QQuickItem* item : descendants(root))
            if (item->isVisible() && item->inherits("QQuickCheckBox") && item->property("line").value<QObject*>())
                found.push_back(item);
        return found;
    };
    ASSERT_TRUE(waitUntil([&] { return boxes().size() > 2; }));
    fixture.settledGrab();
    QQuickItem* grid = nullptr;
    for (QQuickItem* up = boxes().front(); up && !grid; up = up->parentItem())
        if (up->inherits("QQuickTableView"))
            grid = up;
    // Found by walking up from the first box. It is kept for the last check, which needs to know
    // whether Tab stayed inside.
    ASSERT_TRUE(grid);

    QQuickItem* box = boxes()[1];
    // Row and tick are noted before the key press, because the box will show the changed state
    // afterwards.
    const int row = box->property("line").value<QObject*>()->property("row").toInt();
    const bool included = box->property("checked").toBool();
    // The engine's page read after the change holds the row the other way.
    fake.routes.route("GET /v1/comparisons/r5/rows", 200, rowsPage(row));
    // The Tab reason gives the box focus the way the keyboard would, so the test follows a user
    // who does not touch the mouse.
    box->forceActiveFocus(Qt::TabFocusReason);
    // Counted before the key press, so exactly one more read can be told apart from those made
    // while opening the pane.
    const int reads = fake.routes.count("GET /v1/comparisons/r5/rows?project=p1&table=orders&kind=update&offset=0&limit=100");
    QTest::keyClick(&fixture.window(), Qt::Key_Space);
    ASSERT_TRUE(waitUntil([&] { return fake.routes.count("POST /v1/comparisons/r5/rows/include?project=p1") == 1; }));
    // The page read again after the change has landed in the grid.
    ASSERT_TRUE(waitUntil([&] {
        return fake.routes.count("GET /v1/comparisons/r5/rows?project=p1&table=orders&kind=update&offset=0&limit=100") == reads + 1;
    }));
    // The count rises when the request is made, which is before its answer has reached the grid.
    // This waits for the remaining work.
    ASSERT_TRUE(waitForEngineWork());
    fixture.settledGrab();
    QQuickItem* focused = fixture.window().activeFocusItem();
    ASSERT_TRUE(focused);
    // The very same item must keep focus: had the grid rebuilt its rows for the new page, the
    // keyboard would have lost its place.
    EXPECT_EQ(focused, box) << focused->metaObject()->className();
    // A table view can reuse an item for another row, so the same item alone does not prove the
    // same row.
    EXPECT_EQ(box->property("line").value<QObject*>()->property("row").toInt(), row);
    EXPECT_EQ(box->property("checked").toBool(), !included) << "the box shows its row as the engine read it";

    // Tab goes on within the grid's rows, not out of the pane.
    QTest::keyClick(&fixture.window(), Qt::Key_Tab);
    focused = fixture.window().activeFocusItem();
    ASSERT_TRUE(focused);
    // The class and the ancestor are checked together: a check box elsewhere on the page would
    // pass the first test but not the second.
    EXPECT_TRUE(focused->inherits("QQuickCheckBox") && grid->isAncestorOf(focused)) << focused->metaObject()->className();
}

// Loads each sheet on its own, without the page around it, and sets its state through properties,
// so states that take several steps to reach can be drawn directly.
TEST_F(ComparisonsRender, SheetsDrawInEachStateWithoutWarnings)
{
    WarningRecorder warnings;
    CompareModel model;
    model.setClock(std::make_shared<FakeClock>());
    model.setClient(fake.routes.client());
    model.setProject(QStringLiteral("p1"));
    model.load();
    model.watch(QStringLiteral("r5"));
    // The sheet is built around the watched run, so the model has to hold it before the sheet is
    // loaded.
    ASSERT_TRUE(waitUntil([&] { return model.watchingRun() && !model.loading(); }));
    const QVariantMap withModel{{QStringLiteral("comparisons"), QVariant::fromValue(static_cast<QObject*>(&model))}};

    QQuickItem* sheet = fixture.load("import QtQuick\nimport Pindrel.Comparisons\nReconcileSheet {}\n", QSize(960, 720), withModel);
    ASSERT_TRUE(sheet);
    fixture.saveInBothLooks(QStringLiteral("reconcile-apply"));
    for (QObject* child : sheet->children())
        if (child->metaObject()->className() == QByteArray("pindrel::ReconcileSheetModel")) {
            // Sets up the removals: they are allowed, the target's name is typed in, and users,
            // the table with 49 extra rows, is toggled.
            child->setProperty("allowDeletes", true);
            child->setProperty("typed", QStringLiteral("shop_copy"));
            child->setProperty("narrowing", true);
            QMetaObject::invokeMethod(child, "toggle", Q_ARG(QString, QStringLiteral("users")));
            fixture.saveInBothLooks(QStringLiteral("reconcile-removals"));
            // Set on top of the choices made above, so the script state is drawn with the removals
            // still chosen.
            child->setProperty("writingScript", true);
            fixture.saveInBothLooks(QStringLiteral("reconcile-script"));
        }

    QQuickItem* wizard = fixture.load("import QtQuick\nimport Pindrel.Comparisons\nNewComparisonSheet {}\n",
                                      QSize(920, 640), {{QStringLiteral("model"), QVariant::fromValue(static_cast<QObject*>(&model))}});
    ASSERT_TRUE(wizard);
    fixture.saveInBothLooks(QStringLiteral("wizard-plan"));

    // The answer has to be in place before exportNow is called further down. Its path contains a
    // space and it carries a note, so the written state has both to draw.
    fake.routes.route("POST /v1/comparisons/r5/export", 200,
                      R"({"files":["/tmp/pindrel-exports/shop nightly/summary.html"],"format":"html","note":"Rows of skipped tables are not included."})");
    QQuickItem* exportSheet = fixture.load(
        "import QtQuick\nimport Pindrel.Comparisons\nExportSheet {}\n", QSize(900, 660),
        {{QStringLiteral("engine"), QVariant::fromValue(static_cast<QObject*>(&handle))},
         {QStringLiteral("project"), QStringLiteral("p1")},
         {QStringLiteral("runID"), QStringLiteral("r5")}});
    ASSERT_TRUE(exportSheet);
    QObject* exporter = QQmlProperty::read(exportSheet, QStringLiteral("exporter")).value<QObject*>();
    ASSERT_TRUE(exporter);
    // The exporter is not ready as soon as the sheet is loaded, so the wait comes before the first
    // render and before the export.
    ASSERT_TRUE(waitUntil([&] { return exporter->property("canExport").toBool(); }));
    exporter->setProperty("format", 0);
    fixture.saveInBothLooks(QStringLiteral("export-before"));
    // A different format from the render before, so the two pictures also cover two choices.
    exporter->setProperty("format", 3);
    QMetaObject::invokeMethod(exporter, "exportNow");
    // The render must come after the answer has arrived, or it would show the export still under
    // way.
    ASSERT_TRUE(waitUntil([&] { return exporter->property("hasWritten").toBool(); }));
    fixture.saveInBothLooks(QStringLiteral("export-written"));

    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.warnings().join(u'\n').toStdString();
}

} // namespace
} // namespace pindrel::test
