// The data table kit's rules (column widths, middle truncation, fonts and colours) and its views'
// behaviour: rows' hover and clicks, the table's recycling of rows over a large model, accessible names.
#include "tests/support/view/QmlFixture.h"
#include "tests/support/view/ViewTesting.h"

#include "design/kit/ColumnWidths.h"
#include "design/kit/MiddleTruncation.h"
#include "design/kit/RecordRow.h"
#include "design/kit/TableKit.h"
#include "design/kit/TableStyle.h"

#include <QAbstractListModel>
#include <QAccessible>
#include <QFontMetricsF>
#include <QQmlProperty>
#include <QStandardItemModel>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace pindrel;
using namespace pindrel::test;

namespace {

// One unit per UTF-16 code unit, so that the expected texts can be counted by eye.
double units(QStringView text) { return double(text.size()); }

// One elision case. `width` is counted in the units of the function above, so a width of 10 has
// room for ten UTF-16 code units, the ellipsis being one of them.
struct ElideCase {
    const char* name;
    QString text;
    double width;
    QString expected;
};

} // namespace

TEST(MiddleTruncation, KeepsBothEndsAndWholeCharacters)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Sixteen letters. At width 10 the ellipsis takes one unit and leaves nine, split five and
    // four in favour of the beginning. At width 9 the eight left over split four and four.
    const QString alphabet = QStringLiteral("abcdefghijklmnop");
    // Eight characters in ten units, as each emoji is a surrogate pair. Keeping three characters
    // in front and two behind costs 4 + 1 + 2 = 7 units, so width 7 shows the first emoji. Width 6
    // falls back to two and two, which uses five units and leaves one unused.
    const QString emoji = QStringLiteral("ab\U0001F600cd\U0001F600ef");
    // Two cases turn on counting. The text with line breaks has 12 units but fits in 11, because
    // "\r\n" becomes a single space. In the accented text the letter and its mark take two units,
    // so "cafe" with its accent is five, and 5 + 1 + 3 fills the width of 9.
    const std::vector<ElideCase> cases{
        {"fits exactly", QStringLiteral("abcdef"), 6, QStringLiteral("abcdef")},
        {"odd count keeps more of the beginning", alphabet, 10, QStringLiteral("abcde\u2026mnop")},
        {"even count splits evenly", alphabet, 9, QStringLiteral("abcd\u2026mnop")},
        {"only the ellipsis fits", alphabet, 1, QStringLiteral("\u2026")},
        {"not even the ellipsis fits", alphabet, 0.5, QString()},
        {"negative width", alphabet, -4, QString()},
        {"width not a number", alphabet, nan, QString()},
        {"infinite width", alphabet, inf, alphabet},
        {"empty text", QString(), 0, QString()},
        {"line breaks and tabs become spaces", QStringLiteral("ab\r\ncd\tef\ngh"), 11, QStringLiteral("ab cd ef gh")},
        {"a surrogate pair is never split", emoji, 6, QStringLiteral("ab\u2026ef")},
        {"a surrogate pair is kept whole", emoji, 7, QStringLiteral("ab\U0001F600\u2026ef")},
        {"a combining mark stays with its letter", QStringLiteral("cafe\u0301 au lait"), 9, QStringLiteral("cafe\u0301\u2026ait")},
    };
    for (const ElideCase& c : cases)
        EXPECT_EQ(elideMiddle(c.text, c.width, units), c.expected) << c.name;
}

// Uses real font metrics instead of counted units, so the checks are on properties of the result
// and not on an exact text, which would depend on the font installed.
TEST(MiddleTruncation, LongIdentifierInANarrowColumnKeepsItsEnds)
{
    const QFontMetricsF metrics(Typography::standard().mono);
    const QString table = QStringLiteral("customer_order_line_items_archive_2023_q4");
    // Pins the sample's length: 41 characters in a width of 120 would leave less than 3 for each,
    // so the text has to be shortened below.
    ASSERT_EQ(table.size(), 41);
    const QString shown = elideMiddle(table, 120, metrics);
    EXPECT_TRUE(shown.startsWith('c')) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith('4')) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026)));
    EXPECT_LE(metrics.horizontalAdvance(shown), 120);
    // The limit is inclusive: a width equal to the text's own advance leaves it whole. A strict
    // comparison in the rule would shorten text in a column that exactly fits it.
    EXPECT_EQ(elideMiddle(table, metrics.horizontalAdvance(table), metrics), table);
}

// Widths are worked out from the table's width less margins, gaps, inset and fixed columns, and
// what is left is divided among the flexible columns.
TEST(ColumnWidthRule, FixedColumnsKeepTheirWidthAndFlexibleOnesShareTheRest)
{
    const Metrics& m = Metrics::standard();
    struct Case {
        const char* name;
        std::vector<ColumnSpec> columns;
        double width;
        double inset;
        std::vector<double> expected;
    };
    const auto fixed = [](double w) { return ColumnSpec(QStringLiteral("Rows"), w, ColumnKind::numeric); };
    // A column without a width is what makes it flexible.
    const auto flexible = [] { return ColumnSpec(QStringLiteral("Table"), std::nullopt, ColumnKind::identifier); };
    // 600 wide: 24 of margins, then gaps of 12 between columns.
    const std::vector<Case> cases{
        {"no columns", {}, 600, 0, {}},
        {"one flexible column takes all", {flexible()}, 600, 0, {576}},
        {"two flexible columns share", {flexible(), fixed(100), flexible()}, 600, 0, {(576 - 100 - 24) / 2.0, 100, (576 - 100 - 24) / 2.0}},
        {"a positive inset and its gap come off the flexible share", {flexible(), fixed(100)}, 600, 40, {576 - 52 - 100 - 12, 100}},
        {"a zero or negative inset takes nothing", {flexible(), fixed(100)}, 600, -40, {576 - 100 - 12, 100}},
        {"a fixed column keeps its width when nothing is left", {fixed(500), fixed(300), flexible()}, 600, 0, {500, 300, 0}},
        {"a width that is not a number leaves no flexible share", {flexible()}, std::numeric_limits<double>::quiet_NaN(), 0, {0}},
    };
    for (const Case& c : cases) {
        const std::vector<double> widths = columnWidths(c.columns, c.width, c.inset, m);
        // Fatal because the loop below indexes the expected widths by the positions of the actual
        // ones.
        ASSERT_EQ(widths.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < widths.size(); ++i)
            EXPECT_DOUBLE_EQ(widths[i], c.expected[i]) << c.name << " column " << i;
    }
}

// Shows the order in which columns give way as the table narrows: the flexible column shrinks to
// its least, then the narrowing column shrinks to 60 % of its width, and after that the flexible
// column goes below its least.
TEST(ColumnWidthRule, NarrowingColumnsGiveWayBeforeActionsAndStatesAndTheTableScrollsPastTheirLeast)
{
    const Metrics& m = Metrics::standard();
    TableKit kit;
    // One column of each behaviour: a width of 200 that may narrow to 120, a fixed 100, and a
    // flexible column that asks for at least 60.
    const std::vector<ColumnSpec> columns{
        kit.column({{"title", "Name"}, {"width", 200}, {"narrows", true}}),
        kit.column({{"title", "State"}, {"width", 100}}),
        kit.column({{"title", ""}, {"least", 60}}),
    };
    // 24 of margins and two gaps of 12 leave the columns width - 48.
    EXPECT_DOUBLE_EQ(narrowestTableWidth(columns, 0, m), 48 + 200 * 0.6 + 100 + 60);
    struct Case {
        const char* name;
        double width;
        std::vector<double> expected;
    };
    // At 600 the columns have 552, so the flexible one gets 552 - 300 = 252. At 388 they have 340,
    // and the name drops to 340 - 100 - 60 = 180 to protect the least of 60. At 328, which is the
    // narrowest width computed above, the name reaches 120. At 300 just 252 is left, so the last
    // column gets 32, less than it asks for.
    const std::vector<Case> cases{
        {"room for all: nothing narrows, the flexible column takes the rest", 600, {200, 100, 252}},
        {"short of room: the name gives up what the actions' least needs", 388, {180, 100, 60}},
        {"at the narrowest: the name keeps 60 %", 328, {120, 100, 60}},
        {"narrower still: the name keeps 60 % and the table must scroll", 300, {120, 100, 32}},
    };
    for (const Case& c : cases) {
        const std::vector<double> widths = columnWidths(columns, c.width, 0, m);
        ASSERT_EQ(widths.size(), c.expected.size()) << c.name;
        for (size_t i = 0; i < widths.size(); ++i)
            EXPECT_DOUBLE_EQ(widths[i], c.expected[i]) << c.name << " column " << i;
    }
    // The same columns reach QML through the kit.
    QVariantList list;
    // QML passes columns as a list of variants, so the specs are wrapped the same way before they
    // go through the kit.
    for (const ColumnSpec& column : columns)
        list.push_back(QVariant::fromValue(column));
    EXPECT_DOUBLE_EQ(kit.narrowest(list, 0, m), narrowestTableWidth(columns, 0, m));
    // 388 is the width at which narrowing is partly used, so a kit that dropped `narrows` or
    // `least` on the way would give other numbers here.
    EXPECT_EQ(kit.widths(list, 388, 0, m), (QVariantList{180.0, 100.0, 60.0}));
}

TEST(ColumnSpecValue, IdentityKindAndTheQmlForm)
{
    const ColumnSpec a(QStringLiteral("Table"), 120.0, ColumnKind::identifier);
    const ColumnSpec b(QStringLiteral("Table"), 120.0, ColumnKind::identifier);
    // Two columns built from the same title, width and kind still have different ids. Identity
    // therefore comes from the construction of a column and not from its contents.
    EXPECT_NE(a.id, b.id);
    EXPECT_EQ(titleAlignment(ColumnKind::numeric), Qt::AlignRight);
    // Numeric titles go to the right to stand over right-aligned figures. The three other kinds,
    // controls included, go to the left.
    for (ColumnKind kind : {ColumnKind::text, ColumnKind::identifier, ColumnKind::control})
        EXPECT_EQ(titleAlignment(kind), Qt::AlignLeft);

    TableKit kit;
    // Gives neither width, kind nor emphasis, which pins the defaults: a flexible column of
    // primary text.
    const ColumnSpec flexible = kit.column({{"title", "Notes"}, {"role", "notes"}});
    EXPECT_FALSE(flexible.hasWidth());
    EXPECT_EQ(flexible.kind, ColumnKind::text);
    EXPECT_EQ(flexible.emphasis, CellEmphasis::primary);
    // A null width coming from QML means no width. Read as a number it would become 0, and the
    // column would be fixed at nothing.
    EXPECT_FALSE(kit.column({{"title", "Notes"}, {"width", QVariant::fromValue(nullptr)}}).hasWidth());
    // Kind and emphasis are passed as plain integers and must come back as the enum values.
    const ColumnSpec rows = kit.column({{"title", "Rows"}, {"width", 90}, {"kind", int(ColumnKind::numeric)},
                                        {"emphasis", int(CellEmphasis::secondary)}});
    EXPECT_EQ(rows.width, 90.0);
    EXPECT_EQ(rows.kind, ColumnKind::numeric);
    EXPECT_EQ(rows.emphasis, CellEmphasis::secondary);
    // Entries that hold no column are skipped, so three entries yield two columns and a stray
    // value in a QML list does not produce an empty one.
    EXPECT_EQ(columnsFrom({QVariant::fromValue(rows), QStringLiteral("not a column"), QVariant::fromValue(flexible)}).size(), 2u);
}

TEST(TableStyleRules, FontsColoursAndBackgrounds)
{
    const Palette p = Palette::resolve(Accent::violet, Appearance::dark);
    const Typography& t = Typography::standard();
    EXPECT_EQ(cellFont(ColumnKind::identifier, t), t.mono);
    EXPECT_EQ(cellFont(ColumnKind::numeric, t), t.numeric);
    EXPECT_EQ(cellFont(ColumnKind::text, t), t.body);
    // Control columns share the body font with text columns, though their cells are drawn by a
    // component.
    EXPECT_EQ(cellFont(ColumnKind::control, t), t.body);

    EXPECT_EQ(cellColor(CellEmphasis::primary, std::nullopt, p), p.textPrimary);
    EXPECT_EQ(cellColor(CellEmphasis::secondary, std::nullopt, p), p.textSecondary);
    EXPECT_EQ(cellColor(CellEmphasis::tertiary, std::nullopt, p), p.textTertiary);
    // A tint replaces the colour that the emphasis would give.
    EXPECT_EQ(cellColor(CellEmphasis::tertiary, p.danger.solid, p), p.danger.solid);
    TableKit kit;
    // The QML form takes a flag beside the colour in place of an optional. With the flag false the
    // colour passed is ignored, which is why a real colour is given here and not an empty one.
    EXPECT_EQ(kit.cellColor(CellEmphasis::tertiary, false, p.ok.solid, p), p.textTertiary);
    EXPECT_EQ(kit.cellColor(CellEmphasis::tertiary, true, p.ok.solid, p), p.ok.solid);

    struct Case {
        bool selected, hovering, striped;
        QColor expected;
    };
    // Fields are in the order selected, hovering, striped, which is also their precedence. A
    // selected row keeps its colour under the pointer, and hovering hides the stripe. With none of
    // them set the row is transparent and shows whatever lies behind it.
    const std::vector<Case> cases{
        {true, true, true, p.rowSelected},   {true, false, true, p.rowSelected}, {true, false, false, p.rowSelected},
        {false, true, true, p.rowHover},     {false, true, false, p.rowHover},   {false, false, true, p.rowStripe},
        {false, false, false, QColor(Qt::transparent)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(rowBackground(c.selected, c.hovering, c.striped, p), c.expected)
            << c.selected << c.hovering << c.striped;

    // Empty and blank cells are left out of the spoken name, so no bare separators are read. The
    // comma inside "1,204" belongs to the cell's text and stays.
    EXPECT_EQ(rowAccessibleName({"orders", "", "  ", "1,204"}), "orders, 1,204");
    // A role without a value arrives as an invalid variant and has to draw as an empty cell.
    EXPECT_EQ(kit.cellText(QVariant()), "");
    EXPECT_EQ(kit.cellText(42), "42");
}

namespace {

/// Records with six roles: the shape of the comparison and event lists.
class RecordsModel : public QAbstractListModel {
public:
    // Holds nothing but a row count. Values are computed from the row when asked for, so a model
    // of 100,000 rows costs no more to make than one of 20.
    explicit RecordsModel(int rows) : rows_(rows) {}
    // A list has no rows below its items, so a valid parent gets 0, as Qt expects of a flat model.
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : rows_; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Row 4, for example, gives "public.table_4", 28 and "same", while row 6 gives "changed"
        // because 6 is a multiple of 3. The tests rebuild their expected texts from a row's index
        // with these same formulas, so the two must be changed together.
        const int r = index.row();
        switch (role - Qt::UserRole) {
        case 0: return QStringLiteral("public.table_%1").arg(r);
        case 1: return r * 7;
        case 2: return r % 3 == 0 ? QStringLiteral("changed") : QStringLiteral("same");
        default: return QVariant();
        }
    }
    QHash<int, QByteArray> roleNames() const override
    {
        // These are the names that the columns' `role` entries refer to. The numbers must match
        // the cases in `data`.
        return {{Qt::UserRole, "name"}, {Qt::UserRole + 1, "rows"}, {Qt::UserRole + 2, "state"}};
    }

private:
    int rows_;
};

// The handler both records the row and moves the selection, so one click can be checked in two
// places. The starting value of -1 cannot be mistaken for a row. At the usual width of 700 the
// first column gets 700 - 24 - 24 - 90 - 110 = 452.
const QByteArray tableQml = R"qml(
import QtQuick
import Pindrel.Design
DataTable {
    property int lastActivated: -1
    columns: [
        TableKit.column({ title: "Table", kind: ColumnKind.Identifier, role: "name" }),
        TableKit.column({ title: "Rows", width: 90, kind: ColumnKind.Numeric, role: "rows" }),
        TableKit.column({ title: "State", width: 110, kind: ColumnKind.Text, role: "state", emphasis: CellEmphasis.Secondary })
    ]
    accessibleName: "Tables"
    onActivated: (row) => { lastActivated = row; selectedRow = row }
}
)qml";

// The rows in sight, from top to bottom. A row is recognised by its `isStriped` property and
// counts if it overlaps the part of the content now in view; one that merely touches an edge does
// not. Call it again after a scroll or a model change, since rows are reused and an older list may
// be out of date.
QList<QQuickItem*> rowsOf(QQuickItem* table)
{
    auto* view = table->property("view").value<QQuickItem*>();
    auto* content = view->property("contentItem").value<QQuickItem*>();
    const double top = view->property("contentY").toDouble();
    const double bottom = top + view->height();
    // Rows handed back for reuse stay children of the view, out of its sight.
    QList<QQuickItem*> rows;
    for (QQuickItem* child : content->childItems())
        if (child->property("isStriped").isValid() && child->y() + child->height() > top && child->y() < bottom)
            rows << child;
    // The order of child items is not the order on screen once rows have been reused, so they are
    // sorted by position. Tests rely on `rowsOf(table)[1]` being the second row in view.
    std::sort(rows.begin(), rows.end(), [](QQuickItem* a, QQuickItem* b) { return a->y() < b->y(); });
    return rows;
}

} // namespace

TEST(DataTableView, HundredThousandRowsCreateOnlyTheVisibleOnes)
{
    QmlFixture fixture;
    RecordsModel model(100'000);
    QQuickItem* table = fixture.load(tableQml, {700, 400});
    ASSERT_NE(table, nullptr);
    // Must come before the spoken names are read below, because a row composes its name only while
    // a reader listens.
    ScreenReaderListening listening;
    table->setProperty("model", QVariant::fromValue(static_cast<QObject*>(&model)));
    fixture.grab();
    auto* view = table->property("view").value<QQuickItem*>();
    EXPECT_EQ(view->property("count").toInt(), 100'000);
    // The header takes 28 and a row 30, so the view of 372 shows 12.4 rows, which rounds up to 13.
    const int visibleRows = int(std::ceil((400 - 28) / 30.0));
    // Four rows of slack, so that a partly shown row at either end does not fail the test, while
    // building far more than a screenful does.
    EXPECT_LE(rowsOf(table).size(), visibleRows + 4);

    // Scroll far down: the rows that exist show the records now under the view, still only a screenful.
    view->setProperty("contentY", 50'000 * 30.0);
    fixture.grab();
    const QList<QQuickItem*> rows = rowsOf(table);
    EXPECT_LE(rows.size(), visibleRows + 4);
    ASSERT_FALSE(rows.isEmpty());
    const int first = rows.first()->property("index").toInt();
    // Ten rows of tolerance below 50,000, the row at the top of the view after the scroll. The
    // exact one is taken from the row itself, and its contents are then checked against that
    // index.
    EXPECT_GE(first, 49'990);
    EXPECT_EQ(rows.first()->property("accessibleName").toString(),
              QStringLiteral("public.table_%1, %2, %3").arg(first).arg(first * 7).arg(first % 3 == 0 ? "changed" : "same"));
    // Stripes follow the record's index and not the row's place on screen. Otherwise they would
    // swap as the table scrolls and rows are reused.
    EXPECT_EQ(rows.first()->property("isStriped").toBool(), first % 2 == 1);
}

// Also checks how hovering and selection combine in the row's colour once the pointer moves on.
TEST(DataTableView, ClickAnywhereOnARowActivatesItAndSelectsIt)
{
    QmlFixture fixture;
    RecordsModel model(20);
    QQuickItem* table = fixture.load(tableQml, {700, 400});
    ASSERT_NE(table, nullptr);
    table->setProperty("model", QVariant::fromValue(static_cast<QObject*>(&model)));
    // The window is shown before the mouse events are sent to it.
    fixture.window().show();
    fixture.grab();
    // The gap between the first two cells of the third row.
    const std::vector<double> widths = columnWidths(columnsFrom(table->property("columns").toList()), 700, 0, Metrics::standard());
    // With a first column of 452 the point is x = 12 + 452 + 6 = 470, halfway across the gap, and
    // y = 28 + 60 + 15 = 103, the middle of the third row. No cell lies there, so the click has to
    // be taken by the row itself.
    const QPoint gap(int(12 + widths[0] + 6), int(28 + 2 * 30 + 15));
    QTest::mouseClick(&fixture.window(), Qt::LeftButton, {}, gap);
    EXPECT_EQ(table->property("lastActivated").toInt(), 2);
    const QList<QQuickItem*> rows = rowsOf(table);
    ASSERT_GE(rows.size(), 3);
    // Selected through the `onActivated` handler of the QML above, which sets `selectedRow`.
    EXPECT_TRUE(rows[2]->property("isSelected").toBool());
    EXPECT_FALSE(rows[1]->property("isSelected").toBool());

    // Same column, middle of the second row: 28 + 30 + 15 = 73.
    QTest::mouseMove(&fixture.window(), QPoint(300, 28 + 30 + 15));
    EXPECT_TRUE(rows[1]->property("hovering").toBool());
    QTest::mouseMove(&fixture.window(), QPoint(300, 28 + 2 * 30 + 15));
    EXPECT_FALSE(rows[1]->property("hovering").toBool());
    EXPECT_TRUE(rows[2]->property("hovering").toBool());
    const Palette p = fixture.theme().palette();
    // This row is both selected and under the pointer, and selection wins.
    EXPECT_EQ(rows[2]->property("color").value<QColor>(), p.rowSelected);
    // Row 1 has an odd index, so its stripe returns once the pointer has left it.
    EXPECT_EQ(rows[1]->property("color").value<QColor>(), p.rowStripe);
}

// Rows of a long list make no accessibility object while no screen reader listens; once
// one does, each reads as a selectable row named by its cells, selected as the table shows it, and follows the
// records it is handed.
TEST(DataTableView, RowsNameThemselvesToReadersOnlyOnceOneListens)
{
    // Accessibility is switched off for the process first; left on by an earlier test, it would
    // let the rows make their objects at once.
    QAccessible::setActive(false);
    QmlFixture fixture;
    RecordsModel model(200);
    QQuickItem* table = fixture.load(tableQml, {700, 400});
    ASSERT_NE(table, nullptr);
    table->setProperty("model", QVariant::fromValue(static_cast<QObject*>(&model)));
    table->setProperty("selectedRow", 1);
    fixture.window().show();
    fixture.grab();
    QList<QQuickItem*> rows = rowsOf(table);
    ASSERT_GE(rows.size(), 3);
    for (QQuickItem* row : rows)
        EXPECT_FALSE(objectsMade(row).contains(QStringLiteral("QQuickAccessibleAttached"))) << objectsMade(row).join(u' ').toStdString();

    // Fetches the rows anew on each call, because scrolling changes which rows are in view and
    // what they hold. A fatal failure inside the lambda ends the lambda alone, and the test goes
    // on to its next step.
    const auto expectRead = [&](const char* when) {
        for (QQuickItem* row : rowsOf(table)) {
            const int r = row->property("index").toInt();
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(row);
            ASSERT_NE(a, nullptr) << when;
            EXPECT_EQ(a->role(), QAccessible::Row) << when << " " << r;
            EXPECT_EQ(a->text(QAccessible::Name),
                      QStringLiteral("public.table_%1, %2, %3").arg(r).arg(r * 7).arg(r % 3 == 0 ? "changed" : "same"))
                << when << " " << r;
            EXPECT_TRUE(a->state().selectable) << when << " " << r;
            // `selected` is a bit field, hence the cast before it is compared.
            EXPECT_EQ(bool(a->state().selected), r == table->property("selectedRow").toInt()) << when << " " << r;
        }
    };
    // The rows were built before this point, so the next check proves that existing rows gain
    // their names and states without being made again.
    ScreenReaderListening listening;
    expectRead("when a reader starts");
    table->setProperty("selectedRow", 2);
    expectRead("after the selection moved");
    auto* view = table->property("view").value<QQuickItem*>();
    // Moves the selected row out of sight, so the rows now in view must report themselves
    // unselected even if one of them showed the selection before.
    view->setProperty("contentY", 120 * 30.0);
    fixture.grab();
    rows = rowsOf(table);
    // Confirms that the scroll took effect before names are checked. Row 120 should be on top, and
    // 100 leaves some tolerance.
    ASSERT_GE(rows.first()->property("index").toInt(), 100);
    expectRead("on rows handed other records");
}

// The header's titles stand over their columns in the header's font and colour; they are made without a model
// of titles, and name themselves to readers (column headers) only once one listens.
TEST(DataTableView, HeaderTitlesStandOverTheirColumnsAndNameThemselvesOnlyOnceAReaderListens)
{
    QAccessible::setActive(false);
    QmlFixture fixture;
    RecordsModel model(20);
    // The inset shifts titles and cells alike, so each title is compared with the cell below it at
    // both values.
    for (const double inset : {0.0, 20.0}) {
        SCOPED_TRACE(inset);
        QQuickItem* table = fixture.load(tableQml, {700, 400});
        ASSERT_NE(table, nullptr);
        table->setProperty("model", QVariant::fromValue(static_cast<QObject*>(&model)));
        table->setProperty("leadingInset", inset);
        fixture.grab();
        // The header is the table's first child item, so a change to the order of the table's
        // children breaks this lookup.
        QQuickItem* header = table->childItems().value(0);
        ASSERT_NE(header, nullptr);
        QList<QQuickItem*> titles;
        // Titles are found by their text, as the header may contain items that show none.
        for (QQuickItem* item : descendants(header))
            if (!item->property("text").toString().isEmpty())
                titles << item;
        std::sort(titles.begin(), titles.end(), [](QQuickItem* a, QQuickItem* b) { return a->x() < b->x(); });
        const QStringList names{"Table", "Rows", "State"};
        ASSERT_EQ(titles.size(), names.size());
        const QList<qreal> widths = table->property("columnWidths").value<QList<qreal>>();
        // The cells of a real row serve as the reference. Titles placed by a calculation of their
        // own that drifted from the rows' layout would be caught here.
        const QList<QQuickItem*> cells = qobject_cast<RecordRow*>(rowsOf(table).first())->cellItems();
        for (int i = 0; i < titles.size(); ++i) {
            QQuickItem* title = titles[i];
            EXPECT_EQ(title->property("text").toString(), names[i]);
            // Title and cell have different parents, so both positions are mapped to the table
            // before they are compared.
            EXPECT_DOUBLE_EQ(title->mapToItem(table, QPointF()).x(), cells[i]->mapToItem(table, QPointF()).x()) << i;
            EXPECT_DOUBLE_EQ(title->width(), widths[i]) << i;
            // Half a pixel is allowed, since centring a line of odd height may round.
            EXPECT_NEAR(title->mapToItem(header, QPointF(0, title->height() / 2)).y(), header->height() / 2, 0.5) << i;
            EXPECT_EQ(title->property("font").value<QFont>(), fixture.theme().type().micro) << i;
            EXPECT_EQ(title->property("color").value<QColor>(), fixture.theme().palette().textTertiary) << i;
            EXPECT_EQ(title->property("horizontalAlignment").toInt(), i == 1 ? Qt::AlignRight : Qt::AlignLeft) << i;
            EXPECT_EQ(title->property("elide").toInt(), int(Qt::ElideRight)) << i;
        }
        // Has to be read before the reader starts below, because the accessibility objects are
        // expected from then on.
        const QStringList made = objectsMade(header);
        EXPECT_FALSE(made.contains(QStringLiteral("QQuickRepeater"))) << made.join(u' ').toStdString();
        EXPECT_FALSE(made.contains(QStringLiteral("QQuickAccessibleAttached"))) << made.join(u' ').toStdString();

        // Declared inside the loop so that it is destroyed before the table for the next inset is
        // loaded.
        ScreenReaderListening listening;
        for (int i = 0; i < titles.size(); ++i) {
            QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(titles[i]);
            ASSERT_NE(spoken, nullptr) << i;
            EXPECT_EQ(spoken->role(), QAccessible::ColumnHeader) << i;
            EXPECT_EQ(spoken->text(QAccessible::Name), names[i]) << i;
        }
    }
}

namespace {

QStringList cellTexts(QQuickItem* row)
{
    QStringList texts;
    for (QQuickItem* cell : qobject_cast<RecordRow*>(row)->cellItems())
        texts << (cell ? cell->property("text").toString() : QStringLiteral("<none>"));
    return texts;
}

// Makes one item carrying the three roles of the table. The caller owns it until it is appended to
// a model, which then takes ownership.
QStandardItem* record(const QString& name, int rows, const QString& state)
{
    auto* item = new QStandardItem;
    item->setData(name, Qt::UserRole);
    item->setData(rows, Qt::UserRole + 1);
    item->setData(state, Qt::UserRole + 2);
    return item;
}

} // namespace

// Takes one table through successive changes of record, model, columns and theme, each step
// starting from the state the last one left.
TEST(DataTableView, CellsFollowTheModelTheColumnsAndTheTheme)
{
    QmlFixture fixture;
    QStandardItemModel model;
    // The default role names of a standard item model do not include these, so without this line
    // the columns would find no role to show.
    model.setItemRoleNames({{Qt::UserRole, "name"}, {Qt::UserRole + 1, "rows"}, {Qt::UserRole + 2, "state"}});
    for (int r = 0; r < 3; ++r)
        model.appendRow(record(QStringLiteral("public.table_%1").arg(r), r * 7, QStringLiteral("same")));
    QQuickItem* table = fixture.load(tableQml, {700, 400});
    ASSERT_NE(table, nullptr);
    table->setProperty("model", QVariant::fromValue(static_cast<QObject*>(&model)));
    fixture.grab();
    ASSERT_EQ(rowsOf(table).size(), 3);
    EXPECT_EQ(cellTexts(rowsOf(table)[1]), QStringList({"public.table_1", "7", "same"}));

    // An edited record shows at once; a long value keeps both ends.
    const QString longName = QStringLiteral("archive.") + QString(200, u'x') + QStringLiteral("_2023_q4");
    // `setData` announces the change at once, and the texts are read below without a frame in
    // between, so the row has to update its cells as the signal arrives. The name is 8 + 200 + 8 =
    // 216 characters long, too many for the column of 452.
    model.item(1)->setData(longName, Qt::UserRole);
    model.item(1)->setData(QStringLiteral("changed"), Qt::UserRole + 2);
    const QStringList edited = cellTexts(rowsOf(table)[1]);
    EXPECT_TRUE(edited[0].startsWith("archive.") && edited[0].endsWith("_2023_q4") && edited[0].contains(QChar(0x2026)))
        << edited[0].toStdString();
    EXPECT_EQ(edited[2], "changed");

    // A model made anew, and rows taken away.
    model.clear();
    model.appendRow(record(QStringLiteral("audit.events"), 12, QStringLiteral("drift")));
    // After a reset the list has to build its rows again, so a frame is taken before they are
    // counted.
    fixture.grab();
    ASSERT_EQ(rowsOf(table).size(), 1);
    EXPECT_EQ(cellTexts(rowsOf(table)[0]), QStringList({"audit.events", "12", "drift"}));

    // Other columns: the rows make their cells again, for the new roles. A role the model lacks (a misspelt
    // name) draws empty cells and is reported once, naming the column and the role, however often the
    // table lays out again.
    TableKit kit;
    {
        // Scoped to this block so that it gathers the warnings of the column change alone.
        const WarningRecorder warnings;
        table->setProperty("columns", QVariantList{QVariant::fromValue(kit.column({{"title", "State"}, {"role", "state"}})),
                                                   QVariant::fromValue(kit.column({{"title", "Missing"}, {"role", "nothing"}}))});
        fixture.grab();
        // A narrower table lays out its cells again with the role still missing. This is what
        // would bring a second warning if the report were made at each layout.
        table->setWidth(table->width() - 40);
        fixture.grab();
        EXPECT_EQ(cellTexts(rowsOf(table)[0]), QStringList({"drift", ""}));
        // Fatal because the next line reads the first warning.
        ASSERT_EQ(warnings.warnings().size(), 1) << warnings.warnings().join(u'\n').toStdString();
        EXPECT_TRUE(warnings.warnings()[0].contains(QStringLiteral("\"Missing\" shows the role \"nothing\"")))
            << warnings.warnings()[0].toStdString();
    }

    // Another appearance restyles the cells that exist.
    fixture.theme().setSelection({Accent::amber, AppearancePreference::light, Ambience::flare});
    // The columns were replaced above, so the first cell is now the state. It was given no
    // emphasis and has the primary text colour.
    QQuickItem* cell = qobject_cast<RecordRow*>(rowsOf(table)[0])->cellItems()[0];
    EXPECT_EQ(cell->property("color").value<QColor>(), fixture.theme().palette().textPrimary);
}

// A control column's component receives the record's `value` and `row`, and can supply the text
// spoken for its cell.
TEST(DataTableView, ControlColumnsGetTheirValueAndRowAndAreReadOut)
{
    QmlFixture fixture;
    RecordsModel model(1'000);
    const QByteArray qml = R"qml(
import QtQuick
import Pindrel.Design
DataTable {
    columns: [
        TableKit.column({ title: "Table", kind: ColumnKind.Identifier, role: "name" }),
        TableKit.column({ title: "State", width: 110, kind: ColumnKind.Control, role: "state" })
    ]
    controls: ({ state: stateCell })
    Component {
        id: stateCell
        StatusPill {
            property var value
            property int row: -1
            property string accessibleText: value + " at " + row
            title: value
        }
    }
}
)qml";
    QQuickItem* table = fixture.load(qml, {600, 300});
    ASSERT_NE(table, nullptr);
    // Started before the model is set, since the check below reads the row's spoken name.
    ScreenReaderListening listening;
    table->setProperty("model", QVariant::fromValue(static_cast<QObject*>(&model)));
    fixture.grab();
    // Compares a control with the record its row claims to show. The index comes from the row, so
    // the same check works before and after scrolling.
    const auto check = [&](QQuickItem* row) {
        const int index = row->property("index").toInt();
        QQuickItem* pill = qobject_cast<RecordRow*>(row)->cellItems()[1];
        ASSERT_NE(pill, nullptr);
        const QString state = index % 3 == 0 ? "changed" : "same";
        EXPECT_EQ(pill->property("title").toString(), state);
        EXPECT_EQ(pill->property("row").toInt(), index);
        // Centred in the row, at the leading edge of its column.
        EXPECT_DOUBLE_EQ(pill->y(), (row->height() - pill->height()) / 2);
        // Row 0 reads "public.table_0, changed at 0", with the control's own `accessibleText` in
        // place of its title. The first `arg` fills both places marked %1, and the state then goes
        // to %2.
        EXPECT_EQ(row->property("accessibleName").toString(),
                  QStringLiteral("public.table_%1, %2 at %1").arg(index).arg(state));
    };
    check(rowsOf(table)[0]);
    // Rows handed to other records refill their controls.
    table->property("view").value<QQuickItem*>()->setProperty("contentY", 500 * 30.0);
    fixture.grab();
    ASSERT_FALSE(rowsOf(table).isEmpty());
    // Row 500 should be on top, with ten rows of tolerance. If the view had not moved, the checks
    // below would merely repeat the first one.
    EXPECT_GE(rowsOf(table)[0]->property("index").toInt(), 490);
    check(rowsOf(table)[0]);
    check(rowsOf(table)[1]);
}

namespace {

/// Three records of a name, a count and a state, counting what the table reads of each role.
class CountedReads : public QAbstractListModel {
public:
    // The values follow on from `Qt::UserRole`, so `Count` and `State` are the next two numbers.
    enum { Name = Qt::UserRole, Count, State };
    QStringList states{QStringLiteral("same"), QStringLiteral("same"), QStringLiteral("same")};
    // Mutable because `data`, which counts the reads, is const.
    mutable QHash<int, int> reads;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : 3; }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // Counted before the role is examined, so reads of roles this model does not know are
        // counted too.
        ++reads[role];
        switch (role) {
        case Name: return QStringLiteral("table_%1").arg(index.row());
        case Count: return index.row() * 7;
        case State: return states[index.row()];
        default: return {};
        }
    }
    QHash<int, QByteArray> roleNames() const override { return {{Name, "name"}, {Count, "count"}, {State, "state"}}; }
    // Sends the change signal and alters nothing itself, so a test must store the new value first.
    // By Qt's convention an empty list of roles means that any role may have changed.
    void announce(int row, const QList<int>& roles) { emit dataChanged(index(row), index(row), roles); }
};

} // namespace

// A live model tells the table which roles of a record moved: the row reads those alone, and a control handed
// a value it already shows is left as it is.
TEST(DataTableView, ARecordReReadsOnlyTheRolesThatMoved)
{
    QmlFixture fixture;
    CountedReads model;
    const QByteArray qml = R"qml(
import QtQuick
import Pindrel.Design
DataTable {
    columns: [
        TableKit.column({ title: "Table", kind: ColumnKind.Identifier, role: "name" }),
        TableKit.column({ title: "Rows", width: 90, kind: ColumnKind.Numeric, role: "count" }),
        TableKit.column({ title: "State", width: 110, kind: ColumnKind.Control, role: "state" })
    ]
    controls: ({ state: stateCell })
    Component {
        id: stateCell
        StatusPill {
            property var value
            property int handed: 0
            onValueChanged: ++handed
            title: value
        }
    }
}
)qml";
    QQuickItem* table = fixture.load(qml, {600, 300});
    ASSERT_NE(table, nullptr);
    table->setProperty("model", QVariant::fromValue(static_cast<QObject*>(&model)));
    fixture.grab();
    ASSERT_EQ(rowsOf(table).size(), 3);
    QQuickItem* pill = qobject_cast<RecordRow*>(rowsOf(table)[1])->cellItems()[2];
    ASSERT_NE(pill, nullptr);
    // The value was already handed over when the cell was made, so later checks count from here
    // instead of from zero.
    const int handed = pill->property("handed").toInt();

    // Drops the reads made while the rows were built, leaving those caused by the announcement.
    model.reads.clear();
    // Stored before it is announced, because the row reads the model while the signal is being
    // delivered.
    model.states[1] = QStringLiteral("changed");
    model.announce(1, {CountedReads::State});
    EXPECT_EQ(pill->property("title").toString(), "changed");
    // Neither of the other two roles may be read for a change that names `State` alone.
    EXPECT_EQ(model.reads.value(CountedReads::Name), 0);
    EXPECT_EQ(model.reads.value(CountedReads::Count), 0);
    EXPECT_EQ(pill->property("handed").toInt(), handed + 1);

    // A change of no named role reads the whole record; the control's value is the same and is not handed again.
    model.announce(1, {});
    // Proves that the record really was read again, so the unchanged count on the next line comes
    // from comparing values and not from ignoring the signal.
    EXPECT_GT(model.reads.value(CountedReads::Name), 0);
    EXPECT_EQ(pill->property("handed").toInt(), handed + 1);
    // Compares the two text columns and leaves out the control, which was checked through its
    // pill.
    EXPECT_EQ(cellTexts(rowsOf(table)[1]).mid(0, 2), QStringList({"table_1", "7"}));
}

namespace {

/// Notes of a row, in one text column of a fixed width and one that takes the rest.
class Notes : public QAbstractListModel {
public:
    QStringList notes;
    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(notes.size()); }
    QVariant data(const QModelIndex& index, int role) const override
    {
        // An index past the end gives an empty string, as `QStringList::value` does not fail on a
        // bad position.
        return role == Qt::UserRole ? notes.value(index.row()) : QVariant();
    }
    QHash<int, QByteArray> roleNames() const override { return {{Qt::UserRole, "note"}}; }
    void reset(const QStringList& to)
    {
        // The notes must be replaced between these two calls, so that views let go of the old rows
        // before the data changes and read the new ones after it.
        beginResetModel();
        notes = to;
        endResetModel();
    }
};

/// `text` cut or grown by whole letters to just over `width` in `metrics` (or just within it).
QString nearWidth(const QFontMetricsF& metrics, double width, bool over)
{
    QString text = QStringLiteral("a");
    // Stops at the longest text that still fits, so one more letter would overrun the width. The
    // first letter is taken without measuring, which means `width` must have room for at least
    // that one.
    while (metrics.horizontalAdvance(text + u'n') <= width)
        text += u'n';
    return over ? text + u'n' : text;
}

} // namespace

// A text cell is shortened exactly as the middle truncation rule says, yet a text that fits is laid out by its
// cell alone, never measured apart, whether the row is made, handed another record or given another width.
TEST(DataTableView, ATextThatFitsIsNotMeasuredApart)
{
    QmlFixture fixture;
    const QByteArray qml = R"qml(
import QtQuick
import Pindrel.Design
DataTable {
    columns: [
        TableKit.column({ title: "Note", kind: ColumnKind.Text, role: "note" }),
        TableKit.column({ title: "Again", width: 110, kind: ColumnKind.Text, role: "note" })
    ]
}
)qml";
    QQuickItem* table = fixture.load(qml, {500, 328});
    ASSERT_NE(table, nullptr);
    // The same font as the cells use. Another one would put the texts near the edge at the wrong
    // lengths.
    const QFontMetricsF body(fixture.theme().type().body);
    Notes model;
    // Narrow enough for a fixed column to measure them, wide enough to fit; some not Latin.
    model.notes = QStringList{"same", "changed", "Zürich", "日本語", "عربي", "à l'écart"};
    // Fills the list up to 40 records, 1,200 in height, so that the view of 300 can be scrolled to
    // rows holding other records.
    for (int i = 0; model.notes.size() < 40; ++i)
        model.notes << QStringLiteral("note %1").arg(i);
    // The counter runs on across tests, so differences from this value are what is checked.
    const quint64 before = textsMeasured();
    table->setProperty("model", QVariant::fromValue(static_cast<QObject*>(&model)));
    fixture.grab();
    EXPECT_EQ(textsMeasured() - before, 0u);
    // Handed other records, and a narrower table (whose wide column still fits them).
    table->property("view").value<QQuickItem*>()->setProperty("contentY", 300.0);
    fixture.grab();
    // Takes the wide column from 500 - 24 - 12 - 110 = 354 down to 254. The short notes still fit,
    // so the new width must not cause any measuring.
    table->setWidth(400);
    fixture.grab();
    EXPECT_EQ(textsMeasured() - before, 0u);

    // Texts at the edge of the column, and far over it: as the rule says.
    const QList<qreal> widths = table->property("columnWidths").value<QList<qreal>>();
    ASSERT_EQ(widths.size(), 2);
    // Each width gets a text that just fits and one a letter too long, where an error of a pixel
    // would show. The others cover a text far too long, a line break and a script with wide
    // characters. Seven rows need 210 of the 300 in view, so the rows can be matched with the
    // texts one to one.
    const QStringList texts{nearWidth(body, 110, false), nearWidth(body, 110, true),
                            nearWidth(body, widths[0], false), nearWidth(body, widths[0], true),
                            QString(120, u'w') + "_end", "two\nlines", "日本語のテキストが長すぎる場合の表示"};
    model.reset(texts);
    table->property("view").value<QQuickItem*>()->setProperty("contentY", 0.0);
    fixture.grab();
    const QList<QQuickItem*> rows = rowsOf(table);
    // Fatal because rows are indexed by the position of their text below.
    ASSERT_EQ(rows.size(), texts.size());
    for (int r = 0; r < texts.size(); ++r) {
        const QStringList cells = cellTexts(rows[r]);
        // The rule applied directly gives the expected text, so the cells have to agree with it
        // even though they leave out the measuring for texts that fit.
        EXPECT_EQ(cells[0], elideMiddle(texts[r], widths[0], body)) << r;
        EXPECT_EQ(cells[1], elideMiddle(texts[r], 110, body)) << r;
    }
}

// A table laid out by a layout has its width only once the layout is polished: a row the list made before
// then takes its cells at that width, not first at the table's own narrow width (its texts shortened to fit
// it, measured apart) and then again.
TEST(DataTableView, RowsMadeBeforeALayoutSizesTheTableTakeTheirCellsAtItsWidth)
{
    QmlFixture fixture;
    RecordsModel model(20);
    const QByteArray qml = R"qml(
import QtQuick
import QtQuick.Layouts
import Pindrel.Design
ColumnLayout {
    property var records
    DataTable {
        Layout.fillWidth: true
        Layout.preferredHeight: 300
        model: parent.records
        columns: [
            TableKit.column({ title: "Table", narrows: true, kind: ColumnKind.Text, role: "name" }),
            TableKit.column({ title: "State", width: 110, kind: ColumnKind.Text, role: "state" })
        ]
    }
}
)qml";
    // Taken before loading, because the rows at risk are those made while the scene loads and
    // before the layout has run.
    const quint64 before = textsMeasured();
    QQuickItem* root = fixture.load(qml, {700, 340}, {{"records", QVariant::fromValue(static_cast<QObject*>(&model))}});
    ASSERT_NE(root, nullptr);
    fixture.grab();
    auto* table = qobject_cast<QQuickItem*>(root->childItems().value(0));
    ASSERT_NE(table, nullptr);
    // Makes sure the layout did stretch the table. At a smaller width the texts below could be
    // shortened for a valid reason.
    ASSERT_EQ(table->width(), 700);
    const QList<QQuickItem*> rows = rowsOf(table);
    ASSERT_FALSE(rows.isEmpty());
    // At 700 the first column has 700 - 24 - 12 - 110 = 554, ample for its text.
    EXPECT_EQ(cellTexts(rows.first()), (QStringList{"public.table_0", "changed"}));
    EXPECT_EQ(textsMeasured() - before, 0u) << "a text was shortened to a width the table only passed through";
}

// Keyboard walking needs the row after the last in view built only where a row's controls take Tab, and only
// once the keyboard comes to the table: a table of buttons makes a screenful of rows until the focus enters it
// or Tab is pressed in its window, then one row more; a table of pills never does.
TEST(DataTableView, ARowBeyondTheViewIsBuiltOnlyOnceTheKeyboardComesToControlsThatTakeTab)
{
    // The two ways the keyboard can arrive: a Tab pressed in the window, or focus given straight
    // to a control in a row.
    enum class Keyboard { tabPressed, focusGiven };
    struct Case {
        const char* control;
        Keyboard comes;
        bool takesTab;
    };
    // The pill is the counter-example, as it takes no Tab and so calls for no additional row. The
    // button is tried with both arrivals.
    const Case cases[] = {
        {"StatusPill { property var value; title: value }", Keyboard::tabPressed, false},
        {"IconButton { property var value; systemImage: \"pencil\"; help: value }", Keyboard::tabPressed, true},
        {"IconButton { property var value; systemImage: \"pencil\"; help: value }", Keyboard::focusGiven, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        QmlFixture fixture;
        RecordsModel model(1'000);
        const QByteArray qml = R"qml(
import QtQuick
import Pindrel.Design
DataTable {
    columns: [
        TableKit.column({ title: "Table", kind: ColumnKind.Identifier, role: "name" }),
        TableKit.column({ title: "State", width: 110, kind: ColumnKind.Control, role: "state" })
    ]
    controls: ({ state: stateCell })
    Component { id: stateCell; @CONTROL@ }
}
)qml";
        // `replace` works in place, so it is applied to a copy of the constant text.
        QQuickItem* table = fixture.load(QByteArray(qml).replace("@CONTROL@", c.control), {600, 300});
        ASSERT_NE(table, nullptr);
        table->setProperty("model", QVariant::fromValue(static_cast<QObject*>(&model)));
        fixture.grab();
        auto* view = table->property("view").value<QQuickItem*>();
        // Counts rows wherever they lie, unlike `rowsOf`, which would drop the one built beyond
        // the edge of the view.
        const auto built = [&] {
            QList<QQuickItem*> rows;
            for (QQuickItem* child : view->property("contentItem").value<QQuickItem*>()->childItems())
                if (child->property("isStriped").isValid() && child->isVisible())
                    rows << child;
            return rows;
        };
        // The 300 high table leaves 272 below its header. That is a little over nine rows, so ten
        // are in view.
        const int inView = int(std::ceil(view->height() / 30.0));
        // False for buttons as well at this stage, since no key was pressed and no control has the
        // focus.
        EXPECT_FALSE(table->property("rowsTakeTab").toBool());
        EXPECT_EQ(built().size(), inView) << "no keyboard yet";

        if (c.comes == Keyboard::tabPressed) {
            QTest::keyClick(&fixture.window(), Qt::Key_Tab);
        } else {
            QQuickItem* button = nullptr;
            // Looks for an item that accepts Tab inside the first row. Fatal below if there is
            // none, as the focus could not be given.
            for (QQuickItem* item : descendants(built().first()))
                if (item->activeFocusOnTab())
                    button = item;
            ASSERT_NE(button, nullptr);
            // Given with a reason other than Tab, so that the arrival of focus is tested apart
            // from the key press.
            button->forceActiveFocus(Qt::OtherFocusReason);
        }
        fixture.grab();
        EXPECT_EQ(table->property("rowsTakeTab").toBool(), c.takesTab);
        // One row more and not several: enough for Tab to have somewhere to go from the last row
        // in view.
        EXPECT_EQ(built().size(), inView + (c.takesTab ? 1 : 0));
    }
}

// The row is hovered and clickable as a whole, yet a click on a control inside it must reach the
// control and leave the row alone.
TEST(DataTableRowView, ControlsInARowKeepItHovered)
{
    QmlFixture fixture;
    const QByteArray qml = R"qml(
import QtQuick
import Pindrel.Design
DataTableRow {
    property int clicks: 0
    property int buttonClicks: 0
    onActivated: clicks++
    TableCellText { width: 120; text: "orders" }
    IconButton { anchors.verticalCenter: parent.verticalCenter; systemImage: "pencil"; help: "Edit"; onClicked: buttonClicks++ }
}
)qml";
    QQuickItem* row = fixture.load(qml, {400, 30});
    ASSERT_NE(row, nullptr);
    row->setWidth(400);
    fixture.window().show();
    fixture.grab();
    QQuickItem* button = nullptr;
    // The icon button is recognised by its `systemImage` property, which the text cell does not
    // have.
    for (QQuickItem* item : descendants(row))
        if (item->property("systemImage").isValid())
            button = item;
    ASSERT_NE(button, nullptr);
    // The button's middle in scene coordinates, which are those of the window that the mouse
    // events are sent to.
    const QPoint onButton = button->mapToScene(QPointF(button->width() / 2, button->height() / 2)).toPoint();
    QTest::mouseMove(&fixture.window(), QPoint(60, 15));
    EXPECT_TRUE(row->property("hovering").toBool());
    QTest::mouseMove(&fixture.window(), onButton);
    // The pointer is now over the button, which handles hovering too. If it took the hover from
    // the row, the row's highlight would flicker as the pointer crossed its controls.
    EXPECT_TRUE(row->property("hovering").toBool());
    QTest::mouseClick(&fixture.window(), Qt::LeftButton, {}, onButton);
    EXPECT_EQ(row->property("buttonClicks").toInt(), 1);
    // The row did not count the press on its button. Without this, editing a record would also
    // activate it.
    EXPECT_EQ(row->property("clicks").toInt(), 0);
    // Far to the right of the text cell and the button, so the row itself takes this click.
    QTest::mouseClick(&fixture.window(), Qt::LeftButton, {}, QPoint(350, 15));
    EXPECT_EQ(row->property("clicks").toInt(), 1);
}

// Sets a striped row that can be activated beside a plain one without a handler, and follows the
// pointer from one to the other.
TEST(DataTableRowView, HoverClickAndAccessibleName)
{
    QmlFixture fixture;
    const QByteArray qml = R"qml(
import QtQuick
import Pindrel.Design
Item {
    property alias withAction: withAction
    property alias withoutAction: withoutAction
    property int clicks: 0
    Column {
        width: parent.width
        DataTableRow {
            id: withAction
            width: parent.width
            isStriped: true
            onActivated: clicks++
            TableCellText { width: 120; text: "orders"; kind: ColumnKind.Identifier }
            TableCellText { width: 80; text: "1,204"; kind: ColumnKind.Numeric; horizontalAlignment: Text.AlignRight }
            ColumnCell { width: 120; name: "created_at"; type: "timestamptz" }
        }
        DataTableRow {
            id: withoutAction
            width: parent.width
            TableCellText { width: 120; text: "customers" }
        }
    }
}
)qml";
    QQuickItem* root = fixture.load(qml, {500, 80});
    ASSERT_NE(root, nullptr);
    // Needed for the spoken names below, which stay empty while no reader listens.
    ScreenReaderListening listening;
    fixture.window().show();
    fixture.grab();
    auto* striped = root->property("withAction").value<QQuickItem*>();
    auto* plain = root->property("withoutAction").value<QQuickItem*>();
    const Palette p = fixture.theme().palette();

    // The cells are joined in order, and the column cell adds two parts, its name and its type.
    EXPECT_EQ(striped->property("accessibleName").toString(), "orders, 1,204, created_at, timestamptz");
    EXPECT_EQ(striped->property("color").value<QColor>(), p.rowStripe);
    EXPECT_EQ(plain->property("color").value<QColor>(), QColor(Qt::transparent));

    // The cells end at 12 + 120 + 12 + 80 + 12 + 120 = 356, so x = 450 is bare row. The rows are
    // 30 high, which puts y = 15 in the first and y = 45 in the second.
    QTest::mouseMove(&fixture.window(), QPoint(450, 15));
    EXPECT_EQ(striped->property("color").value<QColor>(), p.rowHover);
    QTest::mouseClick(&fixture.window(), Qt::LeftButton, {}, QPoint(450, 15));
    EXPECT_EQ(root->property("clicks").toInt(), 1);
    QTest::mouseMove(&fixture.window(), QPoint(450, 45));
    // Leaving the row restores its stripe, not transparency.
    EXPECT_EQ(striped->property("color").value<QColor>(), p.rowStripe);
    EXPECT_EQ(plain->property("color").value<QColor>(), p.rowHover);
    QTest::mouseClick(&fixture.window(), Qt::LeftButton, {}, QPoint(450, 45));
    // Still 1: a click on the second row does not reach the handler of the first.
    EXPECT_EQ(root->property("clicks").toInt(), 1);

    // The pointer is over the other row now, so this compares selection with the stripe alone.
    striped->setProperty("isSelected", true);
    EXPECT_EQ(striped->property("color").value<QColor>(), p.rowSelected);

    // What a screen reader finds: the row by its cell texts.
    QAccessibleInterface* row = QAccessible::queryAccessibleInterface(striped);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->role(), QAccessible::Row);
    EXPECT_EQ(row->text(QAccessible::Name), "orders, 1,204, created_at, timestamptz");
}

// Composing a name means reading the cells' texts, a cost that long lists avoid until someone
// listens.
TEST(DataTableRowView, NoSpokenNameIsComposedWhileNoScreenReaderListens)
{
    QmlFixture fixture;
    QQuickItem* row = fixture.load("import QtQuick\nimport Pindrel.Design\nDataTableRow { TableCellText { width: 80; text: \"orders\" } }\n", {300, 30});
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->property("accessibleName").toString(), "");
    ScreenReaderListening listening;
    // The same row answers with its name as soon as a reader listens, so the name must not stay at
    // the empty text read before.
    EXPECT_EQ(row->property("accessibleName").toString(), "orders");
}

// A row made while a reader already listens (one running before the window opened) reads by its cells too:
// its name was first read while its cells came in, before the row knew a reader listens.
TEST(DataTableRowView, ARowMadeWhileAReaderListensReadsByItsCells)
{
    // Comes before the fixture, so the reader is there when the row is made. Being declared first,
    // it is also destroyed last, after the scene.
    ScreenReaderListening listening;
    QmlFixture fixture;
    QQuickItem* row = fixture.load("import QtQuick\nimport Pindrel.Design\nDataTableRow { TableCellText { width: 80; text: \"orders\" } }\n", {300, 30});
    ASSERT_NE(row, nullptr);
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(row);
    ASSERT_NE(spoken, nullptr);
    EXPECT_EQ(spoken->text(QAccessible::Name), "orders");
}

namespace {

/// The title texts below `header`, left to right.
QList<QQuickItem*> titlesOf(QQuickItem* header)
{
    QList<QQuickItem*> titles;
    // Matches any text item by class name, even one with an empty text, so the counts in the tests
    // below also notice a leftover title.
    for (QQuickItem* item : descendants(header))
        if (item->inherits("QQuickText"))
            titles << item;
    std::sort(titles.begin(), titles.end(), [](QQuickItem* a, QQuickItem* b) { return a->x() < b->x(); });
    return titles;
}

} // namespace

// The bar's titles stand where the rows' cells framed to `columnWidths` fall, behind any leading inset, made
// with no repeater or per-title accessibility object until a screen reader listens.
TEST(DataTableHeaderView, TitlesStandOverTheirColumnsAtEveryInsetAndNameThemselvesOnlyOnceAReaderListens)
{
    // Cleared for the process, because the check for accessibility objects below assumes that none
    // has been asked for.
    QAccessible::setActive(false);
    QmlFixture fixture;
    const QByteArray qml = R"qml(
import QtQuick
import Pindrel.Design
DataTableHeader {
    columns: [
        TableKit.column({ title: "Table" }),
        TableKit.column({ title: "Rows", width: 90, kind: ColumnKind.Numeric })
    ]
}
)qml";
    struct Case {
        double inset;
        double firstX; // the first title's left edge in the bar
    };
    // The first title starts after the margin of 12. An inset of 30 adds itself and a gap, giving
    // 54, while a negative inset adds nothing.
    for (const Case& c : {Case{0, 12}, Case{30, 12 + 30 + 12}, Case{-30, 12}}) {
        SCOPED_TRACE(c.inset);
        QQuickItem* header = fixture.load(qml, {600, 28});
        ASSERT_NE(header, nullptr);
        header->setProperty("leadingInset", c.inset);
        fixture.grab();
        const QList<QQuickItem*> titles = titlesOf(header);
        ASSERT_EQ(titles.size(), 2);
        const QVariantList widths = header->property("columnWidths").toList();
        ASSERT_EQ(widths.size(), 2);
        // Without an inset the first column gets 600 - 24 - 12 - 90 = 474, and with an inset of 30
        // it gets 42 less, 432.
        EXPECT_DOUBLE_EQ(widths[0].toDouble(), 600 - 12 - 90 - 12 - 12 - (c.inset > 0 ? c.inset + 12 : 0));
        EXPECT_DOUBLE_EQ(titles[0]->mapToItem(header, QPointF()).x(), c.firstX);
        // Comes to 498 in each case, as 12 + 474 + 12 and 54 + 432 + 12 are equal: the inset is
        // paid for by the flexible column, and the fixed one stays where it is.
        EXPECT_DOUBLE_EQ(titles[1]->mapToItem(header, QPointF()).x(), c.firstX + widths[0].toDouble() + 12);
        // The flexible column takes up whatever is left, so margins, inset, gaps and columns add
        // up to the width of the bar.
        EXPECT_DOUBLE_EQ(header->implicitWidth(), 600);
        const QStringList names{"Table", "Rows"};
        for (int i = 0; i < 2; ++i) {
            QQuickItem* title = titles[i];
            EXPECT_EQ(title->property("text").toString(), names[i]) << i;
            EXPECT_DOUBLE_EQ(title->width(), widths[i].toDouble()) << i;
            EXPECT_NEAR(title->mapToItem(header, QPointF(0, title->height() / 2)).y(), 14, 0.5) << i;
            EXPECT_EQ(title->property("font").value<QFont>(), fixture.theme().type().micro) << i;
            EXPECT_EQ(title->property("color").value<QColor>(), fixture.theme().palette().textTertiary) << i;
            EXPECT_EQ(title->property("horizontalAlignment").toInt(), i == 1 ? Qt::AlignRight : Qt::AlignLeft) << i;
            EXPECT_EQ(title->property("elide").toInt(), int(Qt::ElideRight)) << i;
            EXPECT_EQ(title->property("maximumLineCount").toInt(), 1) << i;
            // Plain text keeps a title that contains markup characters from being read as
            // formatting.
            EXPECT_EQ(title->property("textFormat").toInt(), int(Qt::PlainText)) << i;
        }
        const QStringList made = objectsMade(header);
        EXPECT_FALSE(made.contains(QStringLiteral("QQuickRepeater"))) << made.join(u' ').toStdString();
        EXPECT_FALSE(made.contains(QStringLiteral("QQuickAccessibleAttached"))) << made.join(u' ').toStdString();

        // Starts after the search for objects above, and ends with this round of the loop.
        ScreenReaderListening listening;
        for (int i = 0; i < 2; ++i) {
            QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(titles[i]);
            ASSERT_NE(spoken, nullptr) << i;
            EXPECT_EQ(spoken->role(), QAccessible::ColumnHeader) << i;
            EXPECT_EQ(spoken->text(QAccessible::Name), names[i]) << i;
        }
    }
}

// Titles follow their columns (renamed in place and read out anew) and the theme; a bar with no columns has none.
TEST(DataTableHeaderView, TitlesFollowTheColumnsAndTheThemeAndAnEmptyBarHasNone)
{
    QmlFixture fixture;
    const QByteArray qml = R"qml(
import QtQuick
import Pindrel.Design
DataTableHeader {
    function retitle() {
        columns = [TableKit.column({ title: "Name", width: 200 }), TableKit.column({ title: "Rows", width: 90 })]
    }
    columns: [
        TableKit.column({ title: "Table" }),
        TableKit.column({ title: "Rows", width: 90, kind: ColumnKind.Numeric })
    ]
}
)qml";
    QQuickItem* header = fixture.load(qml, {600, 28});
    ASSERT_NE(header, nullptr);
    fixture.grab();
    // Listening before the columns change, so a title that was already exposed has to update its
    // spoken name.
    ScreenReaderListening listening;
    // Both columns change: the first gets a new title and a fixed width, and the second keeps its
    // title but loses its numeric kind.
    QMetaObject::invokeMethod(header, "retitle");
    fixture.grab();
    QList<QQuickItem*> titles = titlesOf(header);
    ASSERT_EQ(titles.size(), 2);
    EXPECT_EQ(titles[0]->property("text").toString(), "Name");
    EXPECT_DOUBLE_EQ(titles[0]->width(), 200);
    EXPECT_DOUBLE_EQ(titles[1]->mapToItem(header, QPointF()).x(), 12 + 200 + 12);
    // The second title was aligned right before, so this proves that a title in place also takes
    // the new column's alignment.
    EXPECT_EQ(titles[1]->property("horizontalAlignment").toInt(), int(Qt::AlignLeft));
    // With no flexible column left, the width asked for is the sum of 326, less than the 600 of
    // the bar.
    EXPECT_DOUBLE_EQ(header->implicitWidth(), 12 + 200 + 12 + 90 + 12);
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(titles[0]);
    ASSERT_NE(spoken, nullptr);
    EXPECT_EQ(spoken->text(QAccessible::Name), "Name");

    QList<QColor> tertiary;
    // Both looks are set explicitly, so the result does not depend on the appearance the fixture
    // starts with.
    for (AppearancePreference look : {AppearancePreference::light, AppearancePreference::dark}) {
        fixture.theme().setSelection({Accent::violet, look, Ambience::aurora});
        fixture.grab();
        tertiary << fixture.theme().palette().textTertiary;
        for (QQuickItem* title : titlesOf(header))
            EXPECT_EQ(title->property("color").value<QColor>(), tertiary.last()) << rawValue(look).toStdString();
    }
    // If the two palettes shared this colour, titles that never followed the theme would pass the
    // loop above.
    EXPECT_NE(tertiary[0], tertiary[1]);

    header->setProperty("columns", QVariantList());
    fixture.grab();
    EXPECT_TRUE(titlesOf(header).isEmpty());
    // Just the two margins of 12 remain, and no gap is counted for columns that are not there.
    EXPECT_DOUBLE_EQ(header->implicitWidth(), 24);
    EXPECT_EQ(header->height(), 28);
    EXPECT_EQ(header->property("color").value<QColor>(), fixture.theme().palette().panelRaised);
}

// Reads the properties of the cell itself, so its own font, colour and shown text are checked
// apart from any table.
TEST(TableCellTextView, FontColourAndMiddleTruncation)
{
    QmlFixture fixture;
    const QByteArray qml = R"qml(
import QtQuick
import Pindrel.Design
TableCellText {
    width: 110; height: 30
    text: "customer_order_line_items_archive_2023_q4"
    kind: ColumnKind.Identifier
    emphasis: CellEmphasis.Tertiary
}
)qml";
    QQuickItem* cell = fixture.load(qml, {110, 30});
    ASSERT_NE(cell, nullptr);
    const QString shown = cell->property("shownText").toString();
    EXPECT_TRUE(shown.startsWith('c') && shown.endsWith('4') && shown.contains(QChar(0x2026))) << shown.toStdString();
    // An identifier column uses the monospaced font, and the same font is what the shortened text
    // was measured in.
    EXPECT_EQ(cell->property("font").value<QFont>(), Typography::standard().mono);
    EXPECT_EQ(cell->property("color").value<QColor>(), fixture.theme().palette().textTertiary);
    cell->setProperty("tint", QVariant::fromValue(QColor(Qt::red)));
    cell->setProperty("tinted", true);
    // The tint wins over the tertiary emphasis the cell was made with.
    EXPECT_EQ(cell->property("color").value<QColor>(), QColor(Qt::red));
    // Far wider than the text needs, so the whole text must come back. The cell therefore has to
    // keep the original and not shorten what it last showed.
    cell->setProperty("width", 2000);
    EXPECT_EQ(cell->property("shownText").toString(), "customer_order_line_items_archive_2023_q4");
}
