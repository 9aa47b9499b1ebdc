// The run view's per-table grid drawn offscreen over its own model: what a table's row shows in each state,
// what a screenful of a long run's rows is made of, and a fresher record of the run refilling the rows in place.
#include "features/runs/format/RunFormat.h"
#include "features/snapshots/model/SnapshotsModel.h"
#include "design/kit/RecordRow.h"
#include "design/kit/RecordTable.h"
#include "features/snapshots/text/SnapshotText.h"
#include "features/snapshots/text/SnapshotsWords.h"
#include "tests/support/view/QmlFixture.h"
#include "tests/support/view/ViewTesting.h"

#include <QAccessible>
#include <QPointer>
#include <QQmlComponent>
#include <QQuickItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numeric>

namespace pindrel::test::rungrid {
namespace {

SnapshotRunTable table(std::string name, std::string state, std::int64_t copied, std::int64_t estimate,
                       std::string error = {})
{
    SnapshotRunTable t;
    t.sourceTable = std::move(name);
    t.targetTable = t.sourceTable;
    t.state = std::move(state);
    t.rowsCopied = copied;
    t.rowsEstimated = estimate;
    t.cleared = "truncated";
    t.activeMs = copied > 0 ? 4000 : 0;
    if (!error.empty())
        t.error = std::move(error);
    return t;
}

SnapshotRun runOf(std::vector<SnapshotRunTable> tables)
{
    SnapshotRun r;
    r.runID = "r1";
    r.name = "shop \u2192 shop_copy";
    r.state = "running";
    r.liveHere = true;
    r.tablesTotal = static_cast<std::int64_t>(tables.size());
    r.tables = std::move(tables);
    return r;
}

/// Whether `object` is of the type whose class name starts with `type`, or derives from it.
bool isA(const QObject* object, const char* type)
{
    for (const QMetaObject* m = object->metaObject(); m; m = m->superClass())
        if (QString::fromLatin1(m->className()).startsWith(QLatin1String(type)))
            return true;
    return false;
}

/// A table's progress bar.
constexpr const char* kBar = "pindrel::SnapshotTableBar";

class RunGrid : public ::testing::Test {
protected:
    WarningRecorder warnings;
    SnapshotsModel model;
    QmlFixture fixture;

    QQuickItem* show(const SnapshotRun& run, QSize size = {1184, 800})
    {
        model.watchedFigures()->show(run);
        QQuickItem* page = fixture.load("import QtQuick\nimport Pindrel.Snapshots\nSnapshotRunPage {}\n", size,
                                        {{"model", QVariant::fromValue<QObject*>(&model)}});
        fixture.window().show();
        fixture.settledGrab();
        return page;
    }

    /// The list that draws the tables' rows.
    QQuickItem* list(QQuickItem* page)
    {
        for (QQuickItem* item : descendants(page))
            if (isA(item, "QQuickListView") && item->property("model").value<QObject*>() == model.watchedFigures()->tables())
                return item;
        return nullptr;
    }

    /// The rows on screen, top to bottom.
    QList<QQuickItem*> rows(QQuickItem* page)
    {
        QList<QQuickItem*> out;
        if (QQuickItem* view = list(page))
            for (QQuickItem* item : view->property("contentItem").value<QQuickItem*>()->childItems())
                if (item->isVisible() && item->property("accessibleName").isValid())
                    out << item;
        std::sort(out.begin(), out.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
        return out;
    }

    static QList<QQuickItem*> visibleOfType(QQuickItem* row, const char* type)
    {
        QList<QQuickItem*> out;
        for (QQuickItem* item : descendants(row))
            if (item->isVisible() && isA(item, type))
                out << item;
        return out;
    }

    void expectNoWarnings() { EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.warnings().join(u'\n').toStdString(); }
};

/// What a row of the grid is made of at most: its text cells, the state's pill and the progress cell, whose
/// bar and error are made only for a table that shows them.
constexpr int kGridRowObjects = 23;

// A run of 2,000 tables: only the rows in view are made (nothing in a row takes Tab, so no row beyond them is
// kept for the keyboard), each of few objects, and a bar or an error only where one shows.
TEST_F(RunGrid, AScreenfulOfLeanRows)
{
    std::vector<SnapshotRunTable> tables;
    const char* states[] = {"succeeded", "copying", "pending", "failed", "skipped"};
    for (int i = 0; i < 2000; ++i)
        tables.push_back(table("order_line_items_" + std::to_string(i), states[i % 5], i % 5 == 1 ? 300 : 0, 1000,
                               i % 5 == 3 ? "Duplicate entry for key 'PRIMARY'" : ""));
    QQuickItem* page = show(runOf(tables));
    ASSERT_TRUE(page);
    QQuickItem* view = list(page);
    ASSERT_TRUE(view);
    const QList<QQuickItem*> shown = rows(page);
    ASSERT_FALSE(shown.isEmpty());
    // The list makes the rows that begin in its view, the one that begins just at its end included.
    EXPECT_FALSE(view->parentItem()->property("rowsTakeTab").toBool());
    EXPECT_EQ(shown.size(), static_cast<int>(std::floor(view->height() / shown[0]->height())) + 1);

    int bars = 0;
    int withFraction = 0;
    for (QQuickItem* row : shown) {
        EXPECT_LE(objectsMade(row).size(), kGridRowObjects) << objectsMade(row).join(u' ').toStdString();
        EXPECT_EQ(chromeMadeAhead(row), QStringList());
        bars += static_cast<int>(visibleOfType(row, kBar).size());
        const int index = row->property("index").toInt();
        const SnapshotRunTable& shownTable = tables[static_cast<std::size_t>(index)];
        const bool hasFraction = snapshottext::tableProgress(shownTable).fraction.has_value();
        withFraction += hasFraction;
        // The state's and the progress's cells are C++ items with no QML document (and its bindings) of their own.
        const QList<QQuickItem*> cells = static_cast<RecordRow*>(row)->cellItems();
        for (const int control : {3, 6}) {
            ASSERT_TRUE(cells.value(control)) << index;
            EXPECT_FALSE(QString::fromLatin1(cells[control]->metaObject()->className()).contains(QLatin1String("_QML")))
                << cells[control]->metaObject()->className();
        }
        // The progress cell's parts: its label, and the bar and the error only where they show.
        QQuickItem* progress = cells[6];
        const QList<QQuickItem*> parts = descendants(progress);
        const auto madeOf = [&](const char* type) {
            return std::count_if(parts.begin(), parts.end(), [&](QQuickItem* item) { return isA(item, type); });
        };
        EXPECT_EQ(madeOf(kBar), hasFraction ? 1 : 0) << index;
        EXPECT_EQ(madeOf("QQuickText"), shownTable.error ? 2 : 1) << index;
    }
    EXPECT_EQ(bars, withFraction);
    expectNoWarnings();
}

// Each state of a table draws its own row: the texts, the state's pill, the bar or the progress in words, and
// the error after the progress without covering it. The row reads out its texts, as its cells show them.
TEST_F(RunGrid, EachStateDrawsItsRow)
{
    struct Case {
        SnapshotRunTable table;
        const char* pill;
        bool bar;
        const char* label;
    };
    const Case cases[] = {
        {table("orders", "succeeded", 800000, 800000), "Copied", true, "done"},
        {table("order_items", "copying", 450000, 900000), "Copying", true, "\u224850%"},
        {table("customers", "failed", 0, 300000, "Lost connection to the target during the write of chunk 12."),
         "Failed", true, "\u22480%"},
        {table("audit_log", "skipped", 0, 0), "Skipped", false, "not copied"},
        {table("sessions", "queued", 0, 0, "The table has no primary key."), "Queued", false, "no estimate"},
    };
    std::vector<SnapshotRunTable> tables;
    for (const Case& c : cases)
        tables.push_back(c.table);
    for (const int width : {1100, 1440, 1920}) {
        QQuickItem* page = show(runOf(tables), {width, 900});
        ASSERT_TRUE(page);
        ScreenReaderListening listening;
        const QList<QQuickItem*> shown = rows(page);
        ASSERT_EQ(shown.size(), static_cast<qsizetype>(std::size(cases))) << width;
        for (std::size_t i = 0; i < std::size(cases); ++i) {
            const Case& c = cases[i];
            QQuickItem* row = shown[static_cast<qsizetype>(i)];
            const std::string name = c.table.sourceTable + " at " + std::to_string(width);
            EXPECT_TRUE(findVisibleText(row, QString::fromStdString(c.table.sourceTable))) << name;
            const QList<QQuickItem*> pills = visibleOfType(row, "pindrel::StatusCapsule");
            ASSERT_EQ(pills.size(), 1) << name;
            EXPECT_EQ(pills[0]->property("title").toString(), c.pill) << name;
            EXPECT_EQ(pills[0]->property("role").toInt(), static_cast<int>(snapshottext::tableState(c.table).role)) << name;

            const QList<QQuickItem*> bars = visibleOfType(row, kBar);
            ASSERT_EQ(bars.size(), c.bar ? 1 : 0) << name;
            QQuickItem* label = findVisibleText(row, QString::fromUtf8(c.label));
            ASSERT_TRUE(label) << name;
            QRectF progress = label->mapRectToItem(row, label->boundingRect());
            if (c.bar) {
                EXPECT_DOUBLE_EQ(bars[0]->property("fraction").toDouble(),
                                 *snapshottext::tableProgress(c.table).fraction) << name;
                progress |= bars[0]->mapRectToItem(row, bars[0]->boundingRect());
            }
            // The progress starts after the pill's column and stays in the row.
            EXPECT_GT(progress.left(), pills[0]->mapRectToItem(row, pills[0]->boundingRect()).right()) << name;
            EXPECT_LE(progress.right(), row->width()) << name;

            QQuickItem* error = c.table.error ? findVisibleText(row, QString::fromStdString(*c.table.error)) : nullptr;
            EXPECT_EQ(error != nullptr, c.table.error.has_value()) << name;
            if (error) {
                const QRectF at = error->mapRectToItem(row, error->boundingRect());
                EXPECT_GE(at.left(), progress.right()) << name;
                EXPECT_NEAR(at.center().y(), row->height() / 2, 1) << name;
            }
            const SnapshotRunTable& t = c.table;
            const QStringList texts = {QString::fromStdString(t.sourceTable), runformat::decimal(t.rowsCopied),
                                       snapshottext::cleared(t),
                                       runformat::elapsed(static_cast<double>(t.activeMs) / 1000.0),
                                       snapshottext::tableRate(t)};
            EXPECT_EQ(row->property("accessibleName").toString(), texts.join(QStringLiteral(", "))) << name;
        }
    }
    expectNoWarnings();
}

// A failed table's long error stays inside the progress column where the grid is narrow, shortened with an
// ellipsis after the progress; a screen reader, started after the rows were made, still gets the whole of it.
TEST_F(RunGrid, ALongErrorStaysInsideItsColumn)
{
    const std::string error = "Lost connection to the target during the write of chunk 12 of the table, after "
                              "the server closed the session for being idle too long.";
    const std::vector<SnapshotRunTable> tables = {table("customers", "failed", 0, 300000, error),
                                                  table("sessions", "queued", 0, 0, error)};
    for (const QSize size : {QSize(1100, 720), QSize(1184, 800), QSize(844, 640)}) {
        QQuickItem* page = show(runOf(tables), size);
        ASSERT_TRUE(page);
        // A reader that starts once the rows are made.
        ScreenReaderListening listening;
        QQuickItem* view = list(page);
        ASSERT_TRUE(view);
        QQuickItem* grid = view->parentItem();
        const QList<qreal> widths = grid->property("columnWidths").value<QList<qreal>>();
        ASSERT_EQ(widths.size(), 7);
        const QList<QQuickItem*> shown = rows(page);
        ASSERT_EQ(shown.size(), 2);
        for (QQuickItem* row : shown) {
            const std::string name = row->property("index").toString().toStdString() + " at "
                + std::to_string(size.width());
            QQuickItem* cell = static_cast<RecordRow*>(row)->cellItems().value(6);
            ASSERT_TRUE(cell) << name;
            const QRectF column(cell->x(), 0, widths[6], row->height());
            QQuickItem* text = nullptr;
            for (QQuickItem* item : descendants(cell))
                if (item->isVisible() && item->property("text").toString() == QString::fromStdString(error))
                    text = item;
            ASSERT_TRUE(text) << name;
            const QRectF at = text->mapRectToItem(row, text->boundingRect());
            EXPECT_GE(at.left(), column.left()) << name;
            EXPECT_LE(at.right(), column.right() + 0.5) << name;
            EXPECT_LE(text->mapRectToItem(grid, text->boundingRect()).right(), grid->width() + 0.5) << name;
            EXPECT_GT(at.width(), 0) << name;
            EXPECT_TRUE(text->property("truncated").toBool()) << name;
            QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(text);
            ASSERT_TRUE(spoken) << name;
            EXPECT_EQ(spoken->text(QAccessible::Name), QString::fromStdString(error)) << name;
        }
    }
    expectNoWarnings();
}

// A table's progress cell lays each of its texts out once as a row makes it: its label, and an error that fills the
// room the column leaves it, take their font, colour, alignment and width while they are made. Styled once made,
// each text was laid out anew for its font and again for its width, three layouts a row where one shows.
TEST_F(RunGrid, TheProgressTextsAreLaidOutOnce)
{
    struct Case {
        const char* name;
        SnapshotRunTable table;
        std::size_t texts;
    };
    const Case cases[] = {
        {"bar", table("order_items", "copying", 450000, 900000), 1},
        {"in words", table("audit_log", "skipped", 0, 0), 1},
        {"bar and error", table("customers", "failed", 0, 300000, "Lost connection to the target during the write."), 2},
        {"words and error", table("sessions", "queued", 0, 0, "The table has no primary key to copy it by in chunks."), 2},
    };
    std::vector<SnapshotRunTable> tables;
    for (const Case& c : cases)
        tables.push_back(c.table);
    // What a row hands each cell, and again from a fresher record whose errors are short.
    const auto progressOf = [&](const std::vector<SnapshotRunTable>& shown) {
        model.watchedFigures()->show(runOf(shown));
        SnapshotTableRows* rows = model.watchedFigures()->tables();
        QVariantList out;
        for (int row = 0; row < rows->count(); ++row)
            out << rows->data(rows->index(row), SnapshotTableRows::ProgressRole);
        return out;
    };
    const QVariantList values = progressOf(tables);
    for (SnapshotRunTable& t : tables)
        if (t.error)
            t.error = "Gone.";
    const QVariantList shorter = progressOf(tables);
    ASSERT_NE(fixture.load("import QtQuick\nItem {}\n", {400, 100}), nullptr);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(cases[i].name);
        QQmlComponent component(&fixture.engine());
        component.setData("import Pindrel.Snapshots\nSnapshotTableProgress { columnWidth: 360 }\n", QUrl());
        auto* cell = qobject_cast<QQuickItem*>(component.beginCreate(fixture.engine().rootContext()));
        ASSERT_NE(cell, nullptr) << component.errorString().toStdString();
        // Each layout tells of its lines; a text is watched from when it is put in the cell, before it lays out.
        // Declared before the cell, which tells of its children leaving as it is deleted.
        std::vector<std::unique_ptr<QSignalSpy>> layouts;
        QList<QQuickItem*> watched;
        std::unique_ptr<QQuickItem> owned(cell);
        // As a row hands a control its value: before it completes.
        cell->setProperty("value", values[static_cast<qsizetype>(i)]);
        QObject::connect(cell, &QQuickItem::childrenChanged, cell, [&] {
            for (QQuickItem* child : cell->childItems())
                if (isA(child, "QQuickText") && !watched.contains(child)) {
                    watched << child;
                    layouts.push_back(std::make_unique<QSignalSpy>(child, SIGNAL(lineLaidOut(QQuickTextLine*))));
                }
        });
        component.completeCreate();
        ASSERT_EQ(layouts.size(), cases[i].texts);
        // One layout tells of each line once.
        for (std::size_t t = 0; t < layouts.size(); ++t) {
            const QQuickItem* text = watched[static_cast<qsizetype>(t)];
            EXPECT_EQ(layouts[t]->count(), text->property("lineCount").toInt()) << text->property("text").toString().toStdString();
        }
        if (cases[i].texts < 2)
            continue;
        // A fresher record with a shorter error: the error takes its own width, just after the progress.
        cell->setProperty("value", shorter[static_cast<qsizetype>(i)]);
        QQuickItem* error = findVisibleText(cell, QStringLiteral("Gone."));
        ASSERT_TRUE(error);
        EXPECT_DOUBLE_EQ(error->width(), error->implicitWidth());
        EXPECT_GT(error->x(), cell->width());
        EXPECT_LE(error->x() + error->width(), 360);
    }
    expectNoWarnings();
}

// A fresher record of the run refills the rows on screen in place: the moved figures show, the bar follows the
// table's state, and no row or cell is made again.
TEST_F(RunGrid, AFresherRecordRefillsTheRowsInPlace)
{
    std::vector<SnapshotRunTable> tables = {table("orders", "succeeded", 1000, 1000),
                                            table("order_items", "copying", 500, 1000),
                                            table("customers", "pending", 0, 1000)};
    QQuickItem* page = show(runOf(tables));
    ASSERT_TRUE(page);
    QList<QQuickItem*> before = rows(page);
    ASSERT_EQ(before.size(), 3);
    // The first two rows keep their bars throughout.
    QList<QPointer<QQuickItem>> made;
    for (QQuickItem* row : before.mid(0, 2))
        for (QQuickItem* item : descendants(row))
            made << item;

    tables[1].rowsCopied = 900;
    model.watchedFigures()->show(runOf(tables));
    fixture.settledGrab();
    QQuickItem* moving = rows(page)[1];
    EXPECT_TRUE(findVisibleText(moving, QStringLiteral("900")));
    EXPECT_TRUE(findVisibleText(moving, QStringLiteral("\u224890%")));
    ASSERT_EQ(visibleOfType(moving, kBar).size(), 1);
    EXPECT_DOUBLE_EQ(visibleOfType(moving, kBar)[0]->property("fraction").toDouble(), 0.9);

    tables[1].state = "succeeded";
    tables[1].rowsCopied = 1000;
    tables[2].state = "skipped";
    model.watchedFigures()->show(runOf(tables));
    fixture.settledGrab();
    const QList<QQuickItem*> after = rows(page);
    EXPECT_EQ(after, before);
    EXPECT_EQ(visibleOfType(after[1], "pindrel::StatusCapsule")[0]->property("title").toString(), "Copied");
    EXPECT_TRUE(findVisibleText(after[1], QStringLiteral("done")));
    EXPECT_EQ(visibleOfType(after[2], "pindrel::StatusCapsule")[0]->property("title").toString(), "Skipped");
    EXPECT_TRUE(visibleOfType(after[2], kBar).isEmpty());
    EXPECT_TRUE(findVisibleText(after[2], QStringLiteral("not copied")));
    for (const QPointer<QQuickItem>& item : made)
        EXPECT_FALSE(item.isNull()) << "a cell of a row on screen was made again";
    expectNoWarnings();
}

// The parts a run seldom shows (what to try, the change-capture note, the progress in words, the empty grid's
// line, the grid's sideways scroll bar) are not made for a run without them, and show once a fresher record of
// the run, or a narrower page, has them.
TEST_F(RunGrid, SeldomShownPartsAreMadeOnlyOnceShown)
{
    // A copy under way with an estimate: its banner, its timing note and its bar show.
    SnapshotRun run = runOf({table("orders", "copying", 10, 100)});
    run.activeMs = 4000;
    run.readMs = 1000;
    run.writeMs = 2000;
    run.rowsEstimated = 100;
    run.rowsCopied = 10;
    QQuickItem* page = show(run);
    ASSERT_TRUE(page);
    const auto made = [&](const char* type) {
        const QList<QQuickItem*> items = descendants(page);
        return std::count_if(items.begin(), items.end(), [&](QQuickItem* item) { return isA(item, type); });
    };
    const auto madeSaying = [&](const QString& text) {
        const QList<QQuickItem*> items = descendants(page);
        return std::count_if(items.begin(), items.end(),
                             [&](QQuickItem* item) { return item->property("text").toString() == text; });
    };
    const auto sidewaysBars = [&] {
        const QList<QQuickItem*> items = descendants(page);
        return std::count_if(items.begin(), items.end(), [&](QQuickItem* item) {
            return isA(item, "QQuickScrollBar") && item->property("orientation").toInt() == Qt::Horizontal;
        });
    };
    const SnapshotsWords words;
    EXPECT_EQ(madeSaying(words.noEstimate), 0);
    EXPECT_EQ(madeSaying(words.noTables), 0);
    EXPECT_EQ(sidewaysBars(), 0) << "the grid fits the page";
    const auto madeAsShown = [&](const char* type) {
        EXPECT_EQ(made(type), static_cast<qsizetype>(visibleOfType(page, type).size())) << type;
    };
    EXPECT_EQ(made("QQuickTextEdit"), 0);
    madeAsShown("Callout");
    // The header's buttons (back, and Stop here; Resume not offered).
    madeAsShown("QQuickButton");
    // The figures' and the grid's panels have no title: none makes a header.
    EXPECT_EQ(made("PanelIcon"), 0);

    // Failed before any estimate or table was recorded.
    run.state = "failed";
    run.liveHere = false;
    run.rowsEstimated = 0;
    run.tables.emplace();
    run.remedy = "Check that the target server is reachable, then resume.";
    run.followable = true;
    run.binlogFile = "binlog.000042";
    model.watchedFigures()->show(run);
    fixture.settledGrab();
    EXPECT_TRUE(findVisibleText(page, QString::fromStdString(*run.remedy)));
    EXPECT_TRUE(findVisibleText(page, snapshottext::followNote(run).text));
    EXPECT_EQ(made("QQuickTextEdit"), 1);
    EXPECT_EQ(made("PanelIcon"), 1) << "the remedy's panel has its title and icon";
    // Back and Resume; Stop no longer offered.
    madeAsShown("QQuickButton");
    EXPECT_EQ(made("QQuickButton"), 2);
    EXPECT_TRUE(findVisibleText(page, words.noEstimate));
    EXPECT_TRUE(findVisibleText(page, words.noTables));

    // Narrower than the grid's narrowest columns, the grid scrolls sideways.
    page->setWidth(560);
    fixture.settledGrab();
    EXPECT_EQ(sidewaysBars(), 1);
    expectNoWarnings();
}

// Opened as the snapshots screen opens it, sized as it is made, the grid lays its columns and rows out once, at
// the page's width: laid out first at its narrowest columns, every row in view was styled and its texts laid
// out again.
TEST_F(RunGrid, TheGridIsLaidOutOnceAtItsWidth)
{
    std::vector<SnapshotRunTable> tables;
    for (int i = 0; i < 40; ++i)
        tables.push_back(table("order_line_items_" + std::to_string(i), i % 3 ? "done" : "copying", 300, 1000));
    model.watchedFigures()->show(runOf(tables));
    const QSize size(1184, 800);
    QQuickItem* page = fixture.load("import QtQuick\nimport Pindrel.Snapshots\nSnapshotRunPage {}\n", size,
                                    {{"model", QVariant::fromValue<QObject*>(&model)},
                                     {"width", size.width()},
                                     {"height", size.height()}});
    ASSERT_TRUE(page);
    QQuickItem* view = list(page);
    ASSERT_TRUE(view);
    auto* grid = qobject_cast<RecordTable*>(view->parentItem());
    ASSERT_TRUE(grid);
    // The columns' total width at each layout.
    QList<qreal> layouts;
    QObject::connect(grid, &RecordTable::layoutChanged, grid, [&] {
        const QList<qreal> widths = grid->columnWidths();
        layouts << std::accumulate(widths.begin(), widths.end(), 0.0);
    });
    fixture.window().show();
    fixture.settledGrab();
    EXPECT_EQ(layouts.size(), 1) << QDebug::toString(layouts).toStdString();
    EXPECT_EQ(grid->width(), size.width());
    expectNoWarnings();
}

} // namespace
} // namespace pindrel::test::rungrid
