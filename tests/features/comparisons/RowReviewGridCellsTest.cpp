// The row review grid's cells as the view makes and hands them on: a value cell holds its text (and a fill
// only where the value differs), never an include box or a loader; a mark cell holds one box for its own
// row, whose symbol the cell writes. Checked on the first screen and again after the view has handed cells on
// by scrolling both ways. The grid's tool tip is made only once it has something to show. Handing a cell on
// touches only what changed: a page down leaves the header alone, a cell is handed its index alone and reads
// the rest itself, and a box hears only of its own row's include state.
#include "design/icons/Symbols.h"
#include "features/comparisons/review/ReviewCell.h"
#include "features/comparisons/review/RowReviewModel.h"
#include "tests/support/RouteEngine.h"
#include "tests/support/view/AccessibleTree.h"
#include "tests/support/view/QmlFixture.h"
#include "tests/support/view/ViewTesting.h"
#include "tests/support/WaitUntil.h"

#include <QAccessible>
#include <QIdentityProxyModel>
#include <QPointer>
#include <QQmlContext>
#include <QQmlProperty>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

constexpr int kRows = 60;

std::string gridPage()
{
    ComparisonRowPage page;
    page.table = "orders";
    page.kind = "update";
    page.keyColumns = {"id"};
    page.columns = {"id"};
    for (int c = 1; c <= 9; ++c)
        page.columns.push_back(std::string("col_").append(std::to_string(c)));
    page.kept = kRows;
    page.found = kRows;
    page.limit = 100;
    for (int r = 0; r < kRows; ++r) {
        ComparisonRow row;
        row.key = {std::to_string(500 + r)};
        row.source = RowValues{std::to_string(500 + r)};
        row.target = RowValues{std::to_string(500 + r)};
        for (int c = 1; c <= 9; ++c) {
            // Built by appending: GCC's -Wrestrict misfires on a literal + std::string in Release.
            std::optional<std::string> value =
                std::string("v").append(std::to_string(r)).append(".").append(std::to_string(c));
            if ((r + c) % 11 == 0)
                value = std::nullopt;
            row.source->push_back(value);
            const std::optional<std::string> changed = std::string("w").append(std::to_string(c));
            row.target->push_back((r + c) % 4 == 0 ? changed : value);
        }
        row.included = r % 3 != 0;
        row.keyJSON = std::string("[").append(std::to_string(500 + r)).append("]");
        page.rows.push_back(row);
    }
    return page.toJson().dump();
}

/// Turns accessibility on before the fixture's window exists.
struct ReaderOn {
    ReaderOn() { AccessibleTree::activate(); }
};

struct RowReviewGridCells : ::testing::Test {
    ReaderOn reader;
    RouteEngine fake;
    RowReviewModel model{fake.client(), "p1", "r1", "orders", {kRows, 0, 0}};
    QmlFixture fixture;
    QQuickItem* grid = nullptr;
    QQuickItem* table = nullptr;

    void SetUp() override
    {
        fake.route("GET /v1/comparisons/r1/rows", 200, gridPage());
        model.load();
        ASSERT_TRUE(waitUntil([&] { return model.hasPage(); }));
        grid = fixture.load("import QtQuick\nimport Pindrel.Comparisons\nRowReviewGrid {}\n", QSize(844, 340),
                            {{QStringLiteral("review"), QVariant::fromValue<QObject*>(&model)}});
        ASSERT_TRUE(grid);
        fixture.window().show();
        for (QQuickItem* item : descendants(grid))
            if (item->inherits("QQuickTableView")
                && item->property("model").value<QObject*>() == static_cast<QObject*>(model.rows()))
                table = item;
        ASSERT_TRUE(table);
        fixture.settledGrab();
    }

    /// The cells in the view's window; cells it has let go may wait hidden or deleted later, out of sight.
    std::vector<QQuickItem*> shownCells()
    {
        const QRectF window(table->property("contentX").toReal(), table->property("contentY").toReal(),
                            table->width(), table->height());
        std::vector<QQuickItem*> cells;
        for (QQuickItem* item : descendants(table))
            if (item->isVisible() && QByteArray(item->metaObject()->className()).contains("ReviewCell")
                && window.intersects(QRectF(item->position(), item->size())))
                cells.push_back(item);
        return cells;
    }

    /// What is wrong with the cells on screen, one line per fault.
    QStringList faults()
    {
        QStringList found;
        int marks = 0, values = 0;
        // Each row's rule is drawn once, by the cell under the view's left edge.
        std::map<int, int> rules;
        for (QQuickItem* cell : shownCells()) {
            auto* reviewCell = qobject_cast<ReviewCell*>(cell);
            const int row = cell->property("row").toInt();
            rules[row] += reviewCell && reviewCell->drawsRule() ? 1 : 0;
        }
        for (const auto& [row, drawn] : rules)
            if (drawn != 1)
                found << QStringLiteral("row %1: its rule drawn by %2 cells").arg(row).arg(drawn);
        for (QQuickItem* cell : shownCells()) {
            const int row = cell->property("row").toInt();
            const QString kind = cell->property("cell").toString();
            const QString where = QStringLiteral("row %1 %2: ").arg(row).arg(kind);
            const ComparisonRow* record = model.rows()->row(row);
            if (!record) {
                found << where + QStringLiteral("no such row");
                continue;
            }
            QList<QQuickItem*> boxes, texts, fills;
            for (QQuickItem* child : descendants(cell)) {
                if (!child->isVisible())
                    continue;
                if (child->inherits("QQuickLoader"))
                    found << where + QStringLiteral("holds a loader");
                else if (child->inherits("QQuickCheckBox"))
                    boxes << child;
                else if (child->inherits("QQuickText") && child->parentItem() == cell)
                    texts << child;
                else if (child->inherits("QQuickRectangle"))
                    fills << child;
            }
            if (kind == QLatin1String("mark")) {
                ++marks;
                if (boxes.size() != 1) {
                    found << where + QStringLiteral("%1 boxes").arg(boxes.size());
                    continue;
                }
                if (boxes.front()->property("line").value<QObject*>() != cell)
                    found << where + QStringLiteral("its box answers for another cell");
                if (boxes.front()->property("checked").toBool() != record->included)
                    found << where + QStringLiteral("its box's checked state is not the row's");
                // What a screen reader hears of the box, once one listens.
                QAccessibleInterface* box = QAccessible::queryAccessibleInterface(boxes.front());
                const QString help = cell->property("help").toString();
                if (QAccessible::isActive()
                    && (!box || box->role() != QAccessible::CheckBox || !box->state().checkable
                        || box->state().checked != record->included || box->text(QAccessible::Name) != help))
                    found << where + QStringLiteral("a reader hears its box as %1 \"%2\", %3checkable, %4checked")
                                         .arg(box ? int(box->role()) : -1)
                                         .arg(box ? box->text(QAccessible::Name) : QString())
                                         .arg(box && box->state().checkable ? "" : "not ")
                                         .arg(box && box->state().checked ? "" : "not ");
                // The box is the control and its symbol's one text, which the cell writes; both made from
                // their types, so no document runs and no context is made for each box.
                QStringList boxMade = objectsMade(boxes.front());
                boxMade.removeAll(QStringLiteral("QQuickAccessibleAttached"));
                if (boxMade != QStringList{QStringLiteral("QQuickCheckBox"), QStringLiteral("QQuickText")})
                    found << where + QStringLiteral("its box made ") + boxMade.join(u' ');
                for (QQuickItem* part : QList<QQuickItem*>{boxes.front()} + descendants(boxes.front()))
                    if (qmlContext(part) != qmlEngine(cell)->rootContext())
                        found << where + QStringLiteral("its box's %1 has a context of its own")
                                             .arg(QString::fromLatin1(part->metaObject()->className()));
                const QString symbol =
                    symbolGlyph(QString::fromLatin1(record->included ? "checkmark.square.fill" : "square"));
                const auto* shown = boxes.front()->property("contentItem").value<QQuickItem*>();
                if (!shown || shown->property("text").toString() != symbol)
                    found << where + QStringLiteral("its box does not show its row's symbol");
                continue;
            }
            ++values;
            if (!boxes.isEmpty())
                found << where + QStringLiteral("a value cell holds a box");
            const QString shown = texts.size() == 1 ? texts.front()->property("text").toString() : QString();
            if (texts.size() != 1 || shown != cell->property("display").toString())
                found << where + QStringLiteral("shows \"%1\" in %2 texts, not its value").arg(shown).arg(texts.size());
            if (fills.size() != (cell->property("differs").toBool() ? 1 : 0))
                found << where + QStringLiteral("%1 fills where it %2").arg(fills.size())
                                     .arg(cell->property("differs").toBool() ? "differs" : "does not differ");
            // The cell, its text and a fill it may keep for the values that differ: nothing per role or binding.
            QStringList made = objectsMade(cell);
            made.removeOne(QStringLiteral("QQuickTableViewAttached"));
            made.removeOne(QStringLiteral("QQuickRectangle"));
            made.removeAll(QStringLiteral("QQuickAccessibleAttached"));
            if (made != QStringList{QStringLiteral("ReviewCell"), QStringLiteral("QQuickText")})
                found << where + QStringLiteral("made ") + made.join(u' ');
        }
        // The mark column is on screen unless the view is scrolled sideways past it.
        const bool marksShown = table->property("contentX").toReal() < 1;
        if (values == 0 || (marks > 0) != marksShown)
            found << QStringLiteral("%1 mark and %2 value cells on screen").arg(marks).arg(values);

        return found;
    }

    void scrollTo(qreal x, qreal y)
    {
        table->setProperty("contentX", x);
        table->setProperty("contentY", y);
        fixture.settledGrab();
    }
};

TEST_F(RowReviewGridCells, ValueCellsHoldTheirTextAndMarkCellsTheirRowsBoxWhereverCellsAreHandedOn)
{
    // The tool tip waits for a pointer to rest on a cell.
    for (const QObject* object : grid->findChildren<QObject*>())
        EXPECT_FALSE(object->inherits("QQuickToolTip")) << "a tool tip made before any hover";
    EXPECT_EQ(faults(), QStringList());
    const qreal page = table->height();
    const qreal right = table->property("contentWidth").toReal() - table->width();
    const struct {
        const char* where;
        qreal x, y;
    } stops[] = {{"a page down", 0, page}, {"two pages down", 0, 2 * page}, {"far right", right, 2 * page},
                 {"back at the top left", 0, 0}, {"far right at the top", right, 0}, {"top left again", 0, 0}};
    QQuickItem* header = nullptr;
    for (QQuickItem* item : descendants(grid))
        if (item->inherits("QQuickTableView")
            && item->property("model").value<QObject*>() == static_cast<QObject*>(model.rows()->header()))
            header = item;
    ASSERT_TRUE(header);
    for (const auto& stop : stops) {
        scrollTo(stop.x, stop.y);
        EXPECT_EQ(faults(), QStringList()) << stop.where;
        EXPECT_EQ(header->property("contentX").toReal(), stop.x) << stop.where << ": the header did not follow";
    }
}

/// The same grid while no screen reader listens, as most users see it.
struct RowReviewGridCellsUnheard : RowReviewGridCells {
    void SetUp() override
    {
        QAccessible::setActive(false);
        RowReviewGridCells::SetUp();
    }
    void TearDown() override { QAccessible::setActive(true); }

    /// The parts of the cells on screen made apart from them, from a document of their own: a cell's text is
    /// made with the cell, and its fill, its box and the box's symbol from their types.
    QStringList partsMadeApart()
    {
        QStringList found;
        for (QQuickItem* cell : shownCells())
            for (QQuickItem* part : descendants(cell))
                if (qmlContext(part) != qmlContext(cell) && qmlContext(part) != qmlEngine(cell)->rootContext())
                    found << QStringLiteral("row %1 %2: %3").arg(cell->property("row").toInt())
                                 .arg(cell->property("cell").toString(),
                                      QString::fromLatin1(part->metaObject()->className()));
        return found;
    }
};

TEST_F(RowReviewGridCellsUnheard, EachCellsPartsAreMadeWithTheCellOrFromTheirTypesAndHandedOnWithIt)
{
    EXPECT_EQ(faults(), QStringList());
    EXPECT_EQ(partsMadeApart(), QStringList());
    const qreal right = table->property("contentWidth").toReal() - table->width();
    for (const QPointF stop : {QPointF(0, table->height()), QPointF(right, table->height()), QPointF(0, 0)}) {
        scrollTo(stop.x(), stop.y());
        EXPECT_EQ(faults(), QStringList()) << stop.x() << "," << stop.y();
        EXPECT_EQ(partsMadeApart(), QStringList()) << stop.x() << "," << stop.y();
    }
}

TEST_F(RowReviewGridCellsUnheard, AScreenReaderStartingHearsEachBoxAsItsRowsCheckBox)
{
    const ScreenReaderListening listening;
    fixture.settledGrab();
    EXPECT_EQ(faults(), QStringList());
    // Boxes handed on while it listens.
    scrollTo(0, table->height());
    EXPECT_EQ(faults(), QStringList());
}

TEST_F(RowReviewGridCells, APointerClickOrSpaceOnABoxAsksToFlipItsRow)
{
    fake.route("POST /v1/comparisons/r1/rows/include", 200, R"({"changed":1,"excluded":1})");
    // Found again before each press and held weakly: a read of the page may hand the cells on.
    const auto boxOf = [&](int row) -> QPointer<QQuickItem> {
        for (QQuickItem* cell : shownCells())
            if (cell->property("cell").toString() == QLatin1String("mark") && cell->property("row").toInt() == row)
                for (QQuickItem* child : cell->childItems())
                    if (child->isVisible() && child->inherits("QQuickCheckBox"))
                        return child;
        return nullptr;
    };
    std::vector<int> rows;
    for (QQuickItem* cell : shownCells())
        if (cell->property("cell").toString() == QLatin1String("mark") && boxOf(cell->property("row").toInt()))
            rows.push_back(cell->property("row").toInt());
    std::sort(rows.begin(), rows.end());
    ASSERT_GE(rows.size(), 2u);
    const struct {
        const char* how;
        std::function<void(QQuickItem*)> press;
    } presses[] = {
        {"a pointer click",
         [&](QQuickItem* box) {
             const QPoint centre = box->mapToScene(QPointF(box->width() / 2, box->height() / 2)).toPoint();
             QTest::mouseClick(&fixture.window(), Qt::LeftButton, {}, centre);
         }},
        {"Space on the focused box",
         [&](QQuickItem* box) {
             box->forceActiveFocus(Qt::TabFocusReason);
             QTest::keyClick(&fixture.window(), Qt::Key_Space);
         }},
    };
    int sent = 0;
    for (std::size_t i = 0; i < std::size(presses); ++i) {
        const int row = rows[i];
        const QPointer<QQuickItem> box = boxOf(row);
        ASSERT_TRUE(box) << presses[i].how;
        const bool included = model.rows()->row(row)->included;
        const std::size_t before = fake.sent().size();
        presses[i].press(box);
        ASSERT_TRUE(waitUntil([&] { return fake.count("POST /v1/comparisons/r1/rows/include?project=p1") == sent + 1; }))
            << presses[i].how;
        ++sent;
        EXPECT_EQ(fake.lastBody("POST /v1/comparisons/r1/rows/include"),
                  json::Json::parse("{\"table\":\"orders\",\"kind\":\"update\",\"keys\":[\"[" + std::to_string(500 + row)
                                    + "]\"],\"included\":" + (included ? "false" : "true") + "}"))
            << presses[i].how;
        // The model owns the state: the box shows the row's until the engine's page says otherwise.
        if (box) {
            EXPECT_EQ(box->property("checked").toBool(), included) << presses[i].how;
        }
        // The change, then the page read again.
        ASSERT_TRUE(waitUntil([&] { return fake.sent().size() == before + 2 && !model.loading(); }));
    }
}

/// A spy on what notifies `property` of `object`.
std::unique_ptr<QSignalSpy> notifySpy(QObject* object, const char* property)
{
    const QMetaObject* type = object->metaObject();
    const QMetaMethod notify = type->property(type->indexOfProperty(property)).notifySignal();
    return std::make_unique<QSignalSpy>(object, ("2" + notify.methodSignature()).constData());
}

TEST_F(RowReviewGridCells, APageDownHandsNoHeaderLabelOn)
{
    std::vector<std::pair<QQuickItem*, QString>> labels;
    std::vector<std::unique_ptr<QSignalSpy>> spies;
    for (QQuickItem* item : descendants(grid))
        if (QByteArray(item->metaObject()->className()).contains("ReviewHeaderCell") && item->isVisible()) {
            labels.emplace_back(item, item->property("display").toString());
            spies.push_back(notifySpy(item, "display"));
        }
    ASSERT_FALSE(labels.empty());
    scrollTo(0, table->height());
    scrollTo(0, 2 * table->height());
    for (std::size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(spies[i]->count(), 0) << "header cell " << i << " was handed on";
        EXPECT_EQ(labels[i].first->property("display").toString(), labels[i].second);
    }
}

TEST_F(RowReviewGridCells, ASidewaysDragOnTheHeaderScrollsTheRows)
{
    QQuickItem* header = nullptr;
    for (QQuickItem* item : descendants(grid))
        if (item->inherits("QQuickTableView")
            && item->property("model").value<QObject*>() == static_cast<QObject*>(model.rows()->header()))
            header = item;
    ASSERT_TRUE(header);
    QPoint at = header->mapToScene(QPointF(header->width() / 2, header->height() / 2)).toPoint();
    QTest::mousePress(&fixture.window(), Qt::LeftButton, {}, at);
    for (int step = 0; step < 12; ++step) {
        at.rx() -= 20;
        QTest::mouseMove(&fixture.window(), at, 16);
    }
    QTest::mouseRelease(&fixture.window(), Qt::LeftButton, {}, at, 16);
    fixture.settledGrab();
    EXPECT_GT(table->property("contentX").toReal(), 0);
    EXPECT_EQ(table->property("contentX").toReal(), header->property("contentX").toReal());
}

TEST_F(RowReviewGridCells, AMarkCellHandedAnotherRowTellsItsBoxOnlyOfAChangedIncludeState)
{
    QQuickItem* mark = nullptr;
    for (QQuickItem* cell : shownCells())
        if (cell->property("cell").toString() == QLatin1String("mark") && cell->property("included").toBool())
            mark = cell;
    ASSERT_TRUE(mark);
    QQuickItem* box = nullptr;
    for (QQuickItem* child : descendants(mark))
        if (child->inherits("QQuickCheckBox"))
            box = child;
    ASSERT_TRUE(box);
    const auto help = notifySpy(mark, "help");
    const auto included = notifySpy(mark, "included");
    const auto boxText = notifySpy(box, "text");

    // As the view hands it on: a new row whose include state is the same.
    const QModelIndex at = mark->property("at").toModelIndex();
    int same = at.row() + 1;
    while (model.rows()->row(same) && !model.rows()->row(same)->included)
        ++same;
    ASSERT_TRUE(model.rows()->row(same));
    mark->setProperty("at", model.rows()->index(same, 0));
    fixture.settledGrab();
    EXPECT_EQ(mark->property("row").toInt(), same);
    EXPECT_EQ(help->count(), 0);
    EXPECT_EQ(included->count(), 0);
    EXPECT_EQ(boxText->count(), 0);

    // Handed a row that is left out: the box hears of it once.
    int excluded = same + 1;
    while (model.rows()->row(excluded) && model.rows()->row(excluded)->included)
        ++excluded;
    ASSERT_TRUE(model.rows()->row(excluded));
    mark->setProperty("at", model.rows()->index(excluded, 0));
    fixture.settledGrab();
    EXPECT_EQ(included->count(), 1);
    EXPECT_EQ(help->count(), 1);
    EXPECT_EQ(boxText->count(), 1);
    EXPECT_FALSE(box->property("checked").toBool());
    EXPECT_EQ(box->property("text").toString(), mark->property("help").toString());
}

TEST_F(RowReviewGridCells, AScreenReaderStartingReadsTheValuesTheHeaderAndTheBoxes)
{
    const ScreenReaderListening listening;
    fixture.settledGrab();
    const AccessibleTree tree(fixture.window());
    EXPECT_TRUE(tree.contains(QAccessible::StaticText, QStringLiteral("v0.1"))) << tree.dump();
    EXPECT_TRUE(tree.contains(QAccessible::StaticText, QStringLiteral("KEY"))) << tree.dump();
    EXPECT_TRUE(tree.contains(QAccessible::CheckBox, QStringLiteral("This row will be left exactly as it is.")))
        << tree.dump();
    EXPECT_TRUE(tree.contains(QAccessible::Table, QStringLiteral("Rows of orders"))) << tree.dump();
}

/// What a view reads of the rows it shows, by role name.
class RoleReads : public QIdentityProxyModel {
public:
    QVariant data(const QModelIndex& index, int role) const override
    {
        read.insert(roleNames().value(role));
        return QIdentityProxyModel::data(index, role);
    }
    mutable std::set<QByteArray> read;
};

TEST(RowReviewGridHandOn, AViewHandsACellItsIndexAloneAndTheCellReadsTheRestItself)
{
    RouteEngine fake;
    fake.route("GET /v1/comparisons/r1/rows", 200, gridPage());
    RowReviewModel model{fake.client(), "p1", "r1", "orders", {kRows, 0, 0}};
    model.load();
    ASSERT_TRUE(waitUntil([&] { return model.hasPage(); }));
    RoleReads reads;
    reads.setSourceModel(model.rows());
    QmlFixture fixture;
    QQuickItem* table = fixture.load("import QtQuick\nimport Pindrel.Comparisons\nTableView {\n"
                                     "    required property QtObject rows\n    model: rows\n"
                                     "    columnWidthProvider: (column) => 120\n"
                                     "    delegate: ReviewCell { look: cellLook }\n"
                                     "    ReviewGridLook { id: cellLook }\n}\n",
                                     QSize(600, 300), {{QStringLiteral("rows"), QVariant::fromValue<QObject*>(&reads)}});
    ASSERT_TRUE(table);
    fixture.window().show();
    fixture.settledGrab();
    EXPECT_EQ(reads.read, std::set<QByteArray>{"at"}) << "as the cells were made";

    reads.read.clear();
    table->setProperty("contentY", table->height());
    fixture.settledGrab();
    EXPECT_EQ(reads.read, std::set<QByteArray>{"at"}) << "as the cells were handed on";
    // The cells handed on show their new rows.
    for (QQuickItem* cell : table->property("contentItem").value<QQuickItem*>()->childItems()) {
        if (!cell->isVisible() || !qobject_cast<ReviewCell*>(cell))
            continue;
        const QModelIndex at = cell->property("at").toModelIndex();
        EXPECT_EQ(cell->property("display").toString(), model.rows()->data(model.rows()->index(at.row(), at.column()), Qt::DisplayRole).toString())
            << at.row() << "," << at.column();
        EXPECT_EQ(cell->property("included").toBool(), model.rows()->row(at.row())->included) << at.row();
    }
}

} // namespace
} // namespace pindrel::test
