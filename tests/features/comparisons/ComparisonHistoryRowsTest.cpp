// The history against a fake engine: its rows take their cells' places from one layout the table works out
// and line up under the header's titles at every width; a click on a row, its stop or its delete does what it
// says; a name too long for its column shortens in the middle and shows whole when the table widens; the drift
// and took cells explain themselves when the pointer rests on them, and only a run that warns
// makes its warning symbol; a callout is made only while it has something to say.
#include "design/icons/Symbols.h"
#include "design/kit/GlyphButton.h"
#include "design/kit/StatusCapsule.h"
#include "design/kit/TableStyle.h"
#include "features/comparisons/history/HistoryRunRow.h"
#include "features/comparisons/model/CompareModel.h"
#include "features/comparisons/text/CompareText.h"
#include "features/comparisons/text/ComparisonsWords.h"
#include "tests/features/comparisons/CompareFixtures.h"
#include "tests/support/FakeClock.h"
#include "tests/support/view/QmlFixture.h"
#include "tests/support/view/ViewTesting.h"
#include "tests/support/WaitUntil.h"

#include <QAccessible>
#include <QQmlContext>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

// The QML module is imported once for this test program (ComparisonsRenderTest.cpp).

namespace pindrel::test {
namespace {

bool isRow(const QQuickItem* item) { return qobject_cast<const HistoryRunRow*>(item) && item->isVisible(); }

std::vector<QQuickItem*> rowsBelow(QQuickItem* root)
{
    std::vector<QQuickItem*> rows;
    for (QQuickItem* item : descendants(root))
        if (isRow(item))
            rows.push_back(item);
    return rows;
}

QQuickItem* rowOf(QQuickItem* root, const QString& runID)
{
    for (QQuickItem* row : rowsBelow(root))
        if (row->property("runID").toString() == runID)
            return row;
    return nullptr;
}

/// The scene's left and right edge of each column title of the history's header, in order.
std::vector<std::pair<double, double>> titleEdges(QQuickItem* root)
{
    std::vector<std::pair<double, double>> edges;
    for (QQuickItem* item : descendants(root)) {
        if (!QByteArray(item->metaObject()->className()).startsWith("HistoryTableHeader"))
            continue;
        for (QQuickItem* title : descendants(item))
            if (title->inherits("QQuickText")) {
                const QPointF left = title->mapToScene(QPointF());
                edges.emplace_back(left.x(), left.x() + title->width());
            }
    }
    return edges;
}

/// Whether an item shown in `row` starts (or, with `byRight`, ends) at scene x `edge`.
bool somethingAt(QQuickItem* row, double edge, bool byRight = false)
{
    for (QQuickItem* item : descendants(row)) {
        if (!item->isVisible() || item->width() <= 0)
            continue;
        const double x = item->mapToScene(QPointF(byRight ? item->width() : 0, 0)).x();
        if (std::abs(x - edge) < 0.5)
            return true;
    }
    return false;
}

struct ComparisonHistoryRows : ::testing::Test {
    CompareEngine fake;
    // The model outlives the view that shows it.
    CompareModel model;
    ComparisonHistoryRows()
    {
        model.setClock(std::make_shared<FakeClock>());
        model.setClient(fake.routes.client());
        model.setProject(QStringLiteral("p1"));
    }
    QmlFixture fixture;

    void SetUp() override
    {
        Comparison running = comparisonRun("r1", "running");
        Comparison drifted = comparisonRun("r2", "succeeded");
        drifted.drift = 1234;
        drifted.missing = 1000;
        drifted.differing = 234;
        drifted.tablesTotal = 3;
        drifted.tablesCompared = 2;
        drifted.tablesFailed = 1;
        Comparison inSync = comparisonRun("r3", "succeeded");
        inSync.inSync = true;
        fake.runs({running, drifted, inSync}).plans(1).run(drifted);
        fake.routes.route("POST /v1/comparisons/r1/cancel", 200, "{}");
    }

    /// The history drawn once the model has answered; null when it did not build. The root's `tip` is the
    /// window's shared tool tip.
    QQuickItem* history(int width)
    {
        model.load();
        QQuickItem* root = fixture.load("import QtQuick\nimport QtQuick.Controls\nimport Pindrel.Comparisons\n"
                                        "ComparisonHistoryView { readonly property QtObject tip: ToolTip.toolTip }\n",
                                        QSize(width, 600),
                                        {{QStringLiteral("model"), QVariant::fromValue(static_cast<QObject*>(&model))}});
        if (root) {
            fixture.window().show();
            waitUntil([&] { return !model.loading() && model.plansLoaded(); });
            fixture.settledGrab();
        }
        return root;
    }
};

TEST_F(ComparisonHistoryRows, ShareTheTablesLayoutAndLineUpUnderTheTitlesAtEveryWidth)
{
    // 700 is narrower than the columns want: the figures narrow, then the table scrolls sideways.
    for (const int width : {500, 700, 844, 1184, 1664}) {
        SCOPED_TRACE(width);
        QQuickItem* root = history(width);
        ASSERT_TRUE(root);
        ASSERT_TRUE(waitUntil([&] { return rowsBelow(root).size() == 3; }));
        const std::vector<QQuickItem*> rows = rowsBelow(root);
        // One layout for the whole table, not one worked out by each row.
        QObject* layout = rows.front()->property("layout").value<QObject*>();
        ASSERT_TRUE(layout) << "a row works its cells' places out itself";
        for (QQuickItem* row : rows)
            EXPECT_EQ(row->property("layout").value<QObject*>(), layout);

        const auto edges = titleEdges(root);
        ASSERT_EQ(edges.size(), 7u);
        for (QQuickItem* row : rows) {
            // Name, plan, tables, drift, took and status start at their titles; stop or delete ends at its own.
            for (std::size_t column = 0; column + 1 < edges.size(); ++column)
                EXPECT_TRUE(somethingAt(row, edges[column].first)) << "column " << column;
            EXPECT_TRUE(somethingAt(row, edges.back().second, true)) << "the row's action";
            // The name over its second line, the pair centred in the row by the line's own height.
            const Comparison* run = nullptr;
            for (const Comparison& each : model.history()->runs())
                if (QString::fromStdString(each.runID) == row->property("runID").toString())
                    run = &each;
            ASSERT_TRUE(run);
            QQuickItem* name = nullptr;
            QQuickItem* second = nullptr;
            for (QQuickItem* item : descendants(row)) {
                const QString text = item->property("text").toString();
                if (text == QString::fromStdString(run->name))
                    name = item;
                else if (text == comparetext::secondLine(*run))
                    second = item;
            }
            ASSERT_TRUE(name && second);
            EXPECT_NEAR(name->y() + (second->y() + second->implicitHeight() - name->y()) / 2, row->height() / 2, 1);
        }
    }
}

TEST_F(ComparisonHistoryRows, AClickOpensTheRunAndTheActionStopsOrAsksToDelete)
{
    QQuickItem* root = history(1184);
    ASSERT_TRUE(root);
    ASSERT_TRUE(waitUntil([&] { return rowsBelow(root).size() == 3; }));
    QSignalSpy deleteRequested(root, SIGNAL(deleteRequested(QString)));
    const auto actionOf = [&](QQuickItem* row) -> QQuickItem* {
        for (QQuickItem* item : descendants(row))
            if (item->inherits("QQuickAbstractButton") || item->inherits("pindrel::GlyphButton"))
                return item;
        return nullptr;
    };
    const auto click = [&](QQuickItem* item, QPointF at) {
        QTest::mouseClick(&fixture.window(), Qt::LeftButton, {}, item->mapToScene(at).toPoint());
    };

    QQuickItem* stop = actionOf(rowOf(root, QStringLiteral("r1")));
    ASSERT_TRUE(stop);
    EXPECT_EQ(stop->property("help").toString(), QStringLiteral("Stop this comparison"));
    click(stop, QPointF(stop->width() / 2, stop->height() / 2));
    EXPECT_TRUE(waitUntil([&] { return fake.routes.count("POST /v1/comparisons/r1/cancel?project=p1") == 1; }));

    QQuickItem* remove = actionOf(rowOf(root, QStringLiteral("r3")));
    ASSERT_TRUE(remove);
    click(remove, QPointF(remove->width() / 2, remove->height() / 2));
    ASSERT_EQ(deleteRequested.size(), 1);
    EXPECT_EQ(deleteRequested.front().front().toString(), QStringLiteral("r3"));
    EXPECT_EQ(fake.routes.count("POST /v1/comparisons/r3/cancel?project=p1"), 0);

    // Anywhere else on the row, the drift's help included, opens the run.
    QQuickItem* drifted = rowOf(root, QStringLiteral("r2"));
    ASSERT_TRUE(drifted);
    const auto edges = titleEdges(root);
    ASSERT_EQ(edges.size(), 7u);
    click(drifted, QPointF(edges[3].first + 4 - drifted->mapToScene(QPointF()).x(), drifted->height() / 2));
    EXPECT_TRUE(waitUntil([&] { return model.watchingRun(); }));
    EXPECT_EQ(deleteRequested.size(), 1);
}

TEST_F(ComparisonHistoryRows, ANameThatDoesNotFitShortensInTheMiddleAndShowsWholeOnceThereIsRoom)
{
    Comparison run = comparisonRun("r4", "succeeded");
    const QString name = QStringLiteral("orders_archive to warehouse_01");
    run.name = name.toStdString();
    fake.runs({run});
    // 700 narrows the name's column to 168 px, 1664 gives it its 280.
    QQuickItem* root = history(700);
    ASSERT_TRUE(root);
    ASSERT_TRUE(waitUntil([&] { return rowsBelow(root).size() == 1; }));
    const auto shownName = [&] {
        for (QQuickItem* item : descendants(rowsBelow(root).front()))
            if (item->property("text").toString().startsWith(QStringLiteral("orders")))
                return item->property("text").toString();
        return QString();
    };
    const QString shortened = shownName();
    EXPECT_NE(shortened, name);
    EXPECT_TRUE(shortened.startsWith(QStringLiteral("orders_")) && shortened.endsWith(QStringLiteral("_01"))
                && shortened.contains(QChar(0x2026)))
        << shortened.toStdString();

    fixture.window().resize(1664, 600);
    root->setWidth(1664);
    EXPECT_TRUE(waitUntil([&] { return shownName() == name; })) << shownName().toStdString();
    fixture.window().resize(700, 600);
    root->setWidth(700);
    EXPECT_TRUE(waitUntil([&] { return shownName() == shortened; })) << shownName().toStdString();
}

TEST_F(ComparisonHistoryRows, TheDriftAndTookExplainThemselvesWhereThePointerRests)
{
    QQuickItem* root = history(1184);
    ASSERT_TRUE(root);
    ASSERT_TRUE(waitUntil([&] { return rowsBelow(root).size() == 3; }));
    QObject* tip = root->property("tip").value<QObject*>();
    ASSERT_TRUE(tip);
    QQuickItem* drifted = rowOf(root, QStringLiteral("r2"));
    ASSERT_TRUE(drifted);
    const Comparison& run = model.history()->runs()[1];
    const auto edges = titleEdges(root);
    ASSERT_EQ(edges.size(), 7u);
    const auto pointTo = [&](double sceneX) {
        const QPoint at = QPointF(sceneX, drifted->mapToScene(QPointF(0, drifted->height() / 2)).y()).toPoint();
        // The first move into a window only enters it.
        QTest::mouseMove(&fixture.window(), at + QPoint(1, 0));
        QTest::mouseMove(&fixture.window(), at);
    };

    pointTo(edges[3].first + 30);
    ASSERT_TRUE(waitUntil([&] { return tip->property("visible").toBool(); }));
    EXPECT_EQ(tip->property("text").toString(), comparetext::driftDescription(run));
    // Straight on to the next cell: its own help.
    pointTo(edges[4].first + 10);
    ASSERT_TRUE(waitUntil([&] { return tip->property("text").toString() == comparetext::tookHelp(run); }));
    pointTo(edges[1].first + 10);
    EXPECT_TRUE(waitUntil([&] { return !tip->property("visible").toBool(); }));
}

TEST_F(ComparisonHistoryRows, OnlyARunThatWarnsMakesItsWarningSymbol)
{
    QQuickItem* root = history(1184);
    ASSERT_TRUE(root);
    ASSERT_TRUE(waitUntil([&] { return rowsBelow(root).size() == 3; }));
    const QString glyph = Symbols().glyph(QStringLiteral("exclamationmark.triangle.fill"));
    const auto symbolsIn = [&](QQuickItem* row) {
        std::vector<QQuickItem*> found;
        for (QQuickItem* item : descendants(row))
            if (item->property("text").toString() == glyph)
                found.push_back(item);
        return found;
    };
    const auto edges = titleEdges(root);
    ASSERT_EQ(edges.size(), 7u);
    for (const char* quiet : {"r1", "r3"})
        EXPECT_TRUE(symbolsIn(rowOf(root, QString::fromLatin1(quiet))).empty()) << quiet;
    const std::vector<QQuickItem*> warning = symbolsIn(rowOf(root, QStringLiteral("r2")));
    ASSERT_EQ(warning.size(), 1u);
    EXPECT_TRUE(warning.front()->isVisible());
    // A plain text is not read on its own: the symbol needs no accessibility object to say so.
    for (const QObject* child : warning.front()->children())
        EXPECT_STRNE(child->metaObject()->className(), "QQuickAccessibleAttached");
    // After the figure, inside the drift column.
    const double left = warning.front()->mapToScene(QPointF()).x();
    EXPECT_GT(left, edges[3].first);
    EXPECT_LT(left + warning.front()->width(), edges[4].first);
}

TEST_F(ComparisonHistoryRows, ARowMadeWithItsPageWaitsForThePagesWidthBeforeItLaysOutItsTexts)
{
    // The runs are there before the page: the list hands out rows while the page is still being built, at a
    // width the table does not keep (its narrowest, with the names shortened to fit).
    Comparison longName = comparisonRun("r4", "succeeded");
    longName.name = "orders_archive to warehouse_01";
    fake.runs({comparisonRun("r1", "running"), longName});
    model.load();
    ASSERT_TRUE(waitUntil([&] { return model.history()->count() == 2; }));
    QQuickItem* root = fixture.load("import QtQuick\nimport Pindrel.Comparisons\nComparisonHistoryView {}\n", QSize(1664, 600),
                                    {{QStringLiteral("model"), QVariant::fromValue(static_cast<QObject*>(&model))}});
    ASSERT_TRUE(root);
    const std::vector<QQuickItem*> early = rowsBelow(root);
    ASSERT_FALSE(early.empty()) << "the list made no row with its page";
    for (QQuickItem* row : early)
        EXPECT_TRUE(descendants(row).isEmpty()) << "a row made its parts before the page had its width";

    fixture.settledGrab();
    ASSERT_EQ(rowsBelow(root).size(), 2u);
    QQuickItem* row = rowOf(root, QStringLiteral("r4"));
    ASSERT_TRUE(row);
    QStringList texts;
    for (QQuickItem* item : descendants(row))
        texts << item->property("text").toString();
    // At the page's own width the name fits whole.
    EXPECT_TRUE(texts.contains(QString::fromStdString(longName.name))) << texts.join(u'|').toStdString();
}

TEST_F(ComparisonHistoryRows, ARowsPillAndActionAreTheKitsOwnItemsWithNoDocumentOfTheirOwn)
{
    QQuickItem* root = history(1184);
    ASSERT_TRUE(root);
    ASSERT_TRUE(waitUntil([&] { return rowsBelow(root).size() == 3; }));
    for (QQuickItem* row : rowsBelow(root)) {
        SCOPED_TRACE(row->property("runID").toString().toStdString());
        QQuickItem* pill = nullptr;
        QQuickItem* action = nullptr;
        for (QQuickItem* item : descendants(row)) {
            if (qobject_cast<StatusCapsule*>(item))
                pill = item;
            else if (qobject_cast<GlyphButton*>(item))
                action = item;
        }
        ASSERT_TRUE(pill && action);
        // Made straight in the engine's own context: a part made from a document has a context of its own and
        // compiles, creates and completes that document on every row.
        for (QQuickItem* part : {pill, action})
            EXPECT_EQ(qmlContext(part), fixture.engine().rootContext()) << part->metaObject()->className();
        const Comparison* run = model.history()->run(row->property("index").toInt());
        ASSERT_TRUE(run);
        EXPECT_EQ(pill->property("title").toString(), comparetext::statusPill(*run).title);
        EXPECT_EQ(action->property("help").toString(), ComparisonsWords::rowActionHelp(comparetext::canStop(*run)));
    }
}

TEST_F(ComparisonHistoryRows, TheHeadersTitlesAreMadeOnceThePageHasItsWidth)
{
    // Made with its page, the header is handed the table's narrowest width before the page is laid out: a title
    // made then lays its text out at a width it does not keep.
    fake.runs({comparisonRun("r1", "running")});
    model.load();
    ASSERT_TRUE(waitUntil([&] { return model.history()->count() == 1; }));
    QQuickItem* root = fixture.load("import QtQuick\nimport Pindrel.Comparisons\nComparisonHistoryView {}\n", QSize(1664, 600),
                                    {{QStringLiteral("model"), QVariant::fromValue(static_cast<QObject*>(&model))}});
    ASSERT_TRUE(root);
    EXPECT_TRUE(titleEdges(root).empty()) << "the header made its titles before the page had its width";

    fixture.settledGrab();
    const auto edges = titleEdges(root);
    ASSERT_EQ(edges.size(), 7u);
    QObject* layout = rowsBelow(root).front()->property("layout").value<QObject*>();
    ASSERT_TRUE(layout);
    const QVariantList widths = layout->property("widths").toList();
    ASSERT_EQ(widths.size(), 7);
    for (std::size_t i = 0; i < edges.size(); ++i)
        EXPECT_DOUBLE_EQ(edges[i].second - edges[i].first, widths[int(i)].toDouble()) << i;
}

// A row and a column title make no accessibility object while no screen reader listens; one that starts later
// hears a selectable row named by its cells and the titles as column headers, and a run whose texts change is
// read out anew.
TEST_F(ComparisonHistoryRows, ARowAndTheTitlesAreNamedOnlyOnceAScreenReaderListens)
{
    QAccessible::setActive(false);
    QQuickItem* root = history(1184);
    ASSERT_TRUE(root);
    ASSERT_TRUE(waitUntil([&] { return rowsBelow(root).size() == 3; }));
    const auto attachedTo = [](QQuickItem* row) {
        const QObjectList children = row->children();
        return std::any_of(children.begin(), children.end(),
                           [](QObject* child) { return child->inherits("QQuickAccessibleAttached"); });
    };
    for (QQuickItem* row : rowsBelow(root))
        EXPECT_FALSE(attachedTo(row)) << row->property("runID").toString().toStdString();
    const auto titles = [&] {
        std::vector<QQuickItem*> found;
        for (QQuickItem* item : descendants(root))
            if (QByteArray(item->metaObject()->className()).startsWith("HistoryTableHeader"))
                for (QQuickItem* title : descendants(item))
                    if (title->inherits("QQuickText"))
                        found.push_back(title);
        return found;
    };
    ASSERT_EQ(titles().size(), 7u);
    for (QQuickItem* title : titles())
        EXPECT_FALSE(attachedTo(title)) << title->property("text").toString().toStdString();

    QAccessible::setActive(true);
    const auto namedAsShown = [&]() -> ::testing::AssertionResult {
        for (QQuickItem* row : rowsBelow(root)) {
            const Comparison* run = model.history()->run(row->property("index").toInt());
            QAccessibleInterface* named = QAccessible::queryAccessibleInterface(row);
            if (!run || !named)
                return ::testing::AssertionFailure() << "no run or no accessible row";
            const HistoryRowTexts texts = historyRowTexts(*run);
            const QString expected = rowAccessibleName(
                {texts.name, texts.plan, texts.tables, texts.drift.text, texts.took, texts.pill.title});
            if (named->role() != QAccessible::Row || !named->state().selectable || named->state().selected
                || named->text(QAccessible::Name) != expected)
                return ::testing::AssertionFailure() << named->text(QAccessible::Name).toStdString() << " for "
                                                     << expected.toStdString();
        }
        return ::testing::AssertionSuccess();
    };
    EXPECT_TRUE(namedAsShown());
    for (QQuickItem* title : titles()) {
        QAccessibleInterface* header = QAccessible::queryAccessibleInterface(title);
        ASSERT_TRUE(header);
        EXPECT_EQ(header->role(), QAccessible::ColumnHeader);
        EXPECT_EQ(header->text(QAccessible::Name), title->property("text").toString());
    }

    Comparison renamed = comparisonRun("r3", "succeeded");
    renamed.name = "nightly orders check";
    renamed.inSync = true;
    Comparison running = comparisonRun("r1", "running");
    Comparison drifted = model.history()->runs()[1];
    fake.runs({running, drifted, renamed});
    model.load();
    ASSERT_TRUE(waitUntil([&] { return model.history()->runs()[2].name == renamed.name; }));
    EXPECT_TRUE(namedAsShown());
    QAccessible::setActive(false);
}

/// The sideways scroll bars below `root`.
std::vector<QQuickItem*> sidewaysBars(QQuickItem* root)
{
    std::vector<QQuickItem*> bars;
    for (QQuickItem* item : descendants(root))
        if (item->inherits("QQuickScrollBar") && item->property("orientation").toInt() == Qt::Horizontal)
            bars.push_back(item);
    return bars;
}

// The page makes what it may not show only once it shows it: the placeholder while the list is empty, the
// sideways scroll bar while the table is wider than the page (then along the list's foot, over its rows).
TEST_F(ComparisonHistoryRows, ThePlaceholderAndTheSidewaysScrollBarAreMadeOnlyWhileShown)
{
    const QString nothingYet = ComparisonsWords::historyPlaceholder(false, true);
    struct Case {
        const char* name;
        int runs;
        int width;
        bool placeholder;
        bool sideways;
    };
    for (const Case& c : {Case{"fitting", 3, 1184, false, false}, Case{"empty", 0, 1184, true, false},
                          Case{"wide", 3, 560, false, true}}) {
        SCOPED_TRACE(c.name);
        std::vector<Comparison> runs;
        for (int i = 0; i < c.runs; ++i)
            runs.push_back(comparisonRun(std::string("r").append(std::to_string(i + 1)), "succeeded"));
        fake.runs(runs);
        QQuickItem* root = history(c.width);
        ASSERT_TRUE(root);
        ASSERT_TRUE(waitUntil([&] { return model.runsLoaded() && model.history()->count() == c.runs; }));
        fixture.settledGrab();
        fixture.saveInBothLooks(QStringLiteral("history-made-when-shown-%1").arg(QLatin1String(c.name)));

        QStringList placeholders;
        for (QQuickItem* item : descendants(root))
            if (item->inherits("QQuickText") && item->property("text").toString() == nothingYet)
                placeholders << (item->isVisible() ? QStringLiteral("shown") : QStringLiteral("made, hidden"));
        EXPECT_EQ(placeholders, c.placeholder ? QStringList{QStringLiteral("shown")} : QStringList());
        const std::vector<QQuickItem*> bars = sidewaysBars(root);
        EXPECT_EQ(bars.size(), c.sideways ? 1u : 0u);
        if (!c.sideways || bars.size() != 1)
            continue;
        QQuickItem* list = listOf(root, c.runs);
        ASSERT_TRUE(list);
        QQuickItem* bar = bars.front();
        EXPECT_TRUE(bar->isVisible());
        const QRectF shown = bar->mapRectToItem(list, QRectF(QPointF(), bar->size()));
        EXPECT_DOUBLE_EQ(shown.left(), 0);
        EXPECT_DOUBLE_EQ(shown.width(), list->width());
        EXPECT_DOUBLE_EQ(shown.bottom(), list->height());
        // Not among the rows, which would carry it away as they scroll.
        EXPECT_FALSE(list->property("contentItem").value<QQuickItem*>()->isAncestorOf(bar));

        // Once the page is wide enough, the bar goes, and the list lives on without it.
        root->setWidth(1184);
        fixture.settledGrab();
        EXPECT_TRUE(sidewaysBars(root).empty());
        list->setProperty("contentY", 10.0);
        fixture.settledGrab();
    }
}

// The row after the last in view is there for Tab: it is built once the keyboard is in the list, not with the
// first screen nor with each page scrolled.
TEST_F(ComparisonHistoryRows, TheRowAfterThoseInViewIsBuiltOnlyOnceTheKeyboardIsInTheList)
{
    std::vector<Comparison> runs;
    for (int i = 0; i < 200; ++i)
        runs.push_back(comparisonRun(std::string("r").append(std::to_string(i + 1)), "succeeded"));
    fake.runs(runs);
    QQuickItem* root = history(1184);
    ASSERT_TRUE(root);
    ASSERT_TRUE(waitUntil([&] { return model.runsLoaded() && model.history()->count() == 200; }));
    fixture.settledGrab();
    QQuickItem* list = listOf(root, 200);
    ASSERT_TRUE(list);
    const auto rows = [&] {
        std::vector<HistoryRunRow*> made;
        for (QQuickItem* item : list->property("contentItem").value<QQuickItem*>()->childItems())
            if (auto* row = qobject_cast<HistoryRunRow*>(item); row && row->isVisible())
                made.push_back(row);
        return made;
    };
    const auto outOfView = [&] { return rowsOutOfView(list, rows()); };
    ASSERT_FALSE(rows().empty());
    EXPECT_EQ(outOfView(), 0) << rows().size() << " rows built for a list " << list->height() << " high";
    list->setProperty("contentY", 40 * rows().front()->height());
    fixture.settledGrab();
    EXPECT_EQ(outOfView(), 0) << "after a page scrolled";

    QQuickItem* first = nullptr;
    for (QQuickItem* row : rows())
        if (!first)
            first = firstTabStop(row);
    ASSERT_TRUE(first);
    first->forceActiveFocus(Qt::TabFocusReason);
    fixture.settledGrab();
    int below = 0;
    for (QQuickItem* row : rows())
        below += row->y() >= list->property("contentY").toDouble() + list->height();
    EXPECT_EQ(below, 1) << rows().size() << " rows built for a list " << list->height() << " high";

    // Tab walks on past the last row in view, which brings the next row into view.
    int lastInView = -1;
    for (HistoryRunRow* row : rows())
        if (row->y() < list->property("contentY").toDouble() + list->height())
            lastInView = std::max(lastInView, row->index());
    const auto focusedRow = [&]() -> HistoryRunRow* {
        for (QQuickItem* item = fixture.window().activeFocusItem(); item; item = item->parentItem())
            if (auto* row = qobject_cast<HistoryRunRow*>(item))
                return row;
        return nullptr;
    };
    for (int press = 0; press < 200 && (!focusedRow() || focusedRow()->index() <= lastInView); ++press)
        QTest::keyClick(&fixture.window(), Qt::Key_Tab);
    HistoryRunRow* reached = focusedRow();
    ASSERT_TRUE(reached);
    EXPECT_EQ(reached->index(), lastInView + 1);
    fixture.settledGrab();
    const QRectF shown = reached->mapRectToItem(list, QRectF(QPointF(), reached->size()));
    EXPECT_LE(shown.bottom(), list->height() + 0.5) << "the row Tab reached is in view";
}

/// The callouts shown below `root` (any item of the kit's Callout type), by their texts.
QStringList calloutTexts(QQuickItem* root)
{
    QStringList texts;
    for (QQuickItem* item : descendants(root))
        for (const QMetaObject* type = item->metaObject(); type; type = type->superClass())
            if (QByteArray(type->className()).startsWith("Callout_QML")) {
                if (item->isVisible())
                    texts << item->property("text").toString();
                else
                    texts << QStringLiteral("(made, hidden)");
                break;
            }
    return texts;
}

TEST_F(ComparisonHistoryRows, ACalloutIsMadeOnlyWhileItHasSomethingToSay)
{
    QQuickItem* root = history(1184);
    ASSERT_TRUE(root);
    EXPECT_EQ(calloutTexts(root), QStringList());

    fake.runs({}, 500);
    root = history(1184);
    ASSERT_TRUE(root);
    ASSERT_TRUE(waitUntil([&] { return !model.errorText().isEmpty(); }));
    fixture.settledGrab();
    EXPECT_EQ(calloutTexts(root), QStringList{model.errorText()});

    fake.runs({}).plans(0);
    root = history(1184);
    ASSERT_TRUE(root);
    ASSERT_TRUE(waitUntil([&] { return model.plansLoaded() && !model.hasPlans() && model.errorText().isEmpty(); }));
    fixture.settledGrab();
    EXPECT_EQ(calloutTexts(root), QStringList{ComparisonsWords().noPlans});
}

} // namespace
} // namespace pindrel::test
