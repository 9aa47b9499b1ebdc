// The table cell text: what it shows as its inputs, its width and the theme change, how it takes its height,
// and that its text item is written from C++ rather than bound per cell.
#include "tests/support/view/QmlFixture.h"
#include "tests/support/view/ViewTesting.h"

#include "design/kit/MiddleTruncation.h"
#include "design/kit/TableStyle.h"

#include <QQmlComponent>
#include <QQmlProperty>
#include <QQuickItem>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

namespace {

const QByteArray cellQml = R"qml(
import QtQuick
import Pindrel.Design
Item {
    property alias cell: cell
    width: 300; height: 30
    TableCellText { id: cell; width: 300; text: "customer_order_line_items_archive_2023_q4" }
}
)qml";

QQuickItem* textOf(QQuickItem* cell)
{
    const QList<QQuickItem*> children = cell->childItems();
    return children.isEmpty() ? nullptr : children.first();
}

} // namespace

TEST(TableCellTextView, FollowsItsInputsItsWidthAndTheTheme)
{
    QmlFixture fixture;
    QQuickItem* root = fixture.load(cellQml, {300, 30});
    ASSERT_NE(root, nullptr);
    auto* cell = root->property("cell").value<QQuickItem*>();
    QQuickItem* text = textOf(cell);
    ASSERT_NE(text, nullptr);
    const QString whole = "customer_order_line_items_archive_2023_q4";
    EXPECT_EQ(text->property("text").toString(), whole);

    // Narrower: shortened in the middle; wider again: whole.
    cell->setWidth(90);
    const QString shortened = text->property("text").toString();
    EXPECT_TRUE(shortened.startsWith('c') && shortened.endsWith('4') && shortened.contains(QChar(0x2026)))
        << shortened.toStdString();
    EXPECT_EQ(cell->property("shownText").toString(), shortened);
    EXPECT_DOUBLE_EQ(text->width(), 90);

    // Another font: shortened again to fit in it.
    cell->setProperty("kind", int(ColumnKind::identifier));
    const QFont mono = fixture.theme().type().mono;
    EXPECT_EQ(text->property("font").value<QFont>(), mono);
    EXPECT_EQ(text->property("text").toString(), elideMiddle(whole, 90, QFontMetricsF(mono)));
    cell->setWidth(1000);
    EXPECT_EQ(text->property("text").toString(), whole);

    // The colour follows the theme, and a tint wins over it until it is taken away.
    fixture.theme().setSystemAppearance(Appearance::light);
    EXPECT_EQ(text->property("color").value<QColor>(), fixture.theme().palette().textPrimary);
    fixture.theme().setSystemAppearance(Appearance::dark);
    EXPECT_EQ(text->property("color").value<QColor>(), fixture.theme().palette().textPrimary);
    cell->setProperty("tint", QVariant::fromValue(QColor(Qt::red)));
    cell->setProperty("tinted", true);
    EXPECT_EQ(text->property("color").value<QColor>(), QColor(Qt::red));
    cell->setProperty("tinted", false);
    EXPECT_EQ(text->property("color").value<QColor>(), fixture.theme().palette().textPrimary);

    // Hidden, the cell shows nothing; a row still reads its text, or the text it is given to read.
    cell->setProperty("shows", false);
    EXPECT_FALSE(text->isVisible());
    EXPECT_EQ(text->property("text").toString(), "");
    EXPECT_EQ(cell->property("accessibleText").toString(), whole);
    cell->setProperty("accessibleText", "orders archive");
    cell->setProperty("text", "other");
    EXPECT_EQ(cell->property("accessibleText").toString(), "orders archive");
}

TEST(TableCellTextView, TakesItsParentsHeightUnlessGivenOne)
{
    struct Case {
        const char* name;
        const char* cell;
        double before;  // in a parent 30 high
        double after;   // once the parent is 44 high
    };
    const double natural = -1; // the text's own height
    const Case cases[] = {
        {"no height", "TableCellText { id: cell; width: 80; text: \"orders\" }", 30, 44},
        {"a height", "TableCellText { id: cell; width: 80; height: 18; text: \"orders\" }", 18, 18},
        {"a bound height", "TableCellText { id: cell; width: 80; height: implicitHeight; text: \"orders\" }", natural,
         natural},
        {"a height equal to the parent's", "TableCellText { id: cell; width: 80; height: 30; text: \"orders\" }", 30, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QmlFixture fixture;
        const QByteArray qml = QByteArray("import QtQuick\nimport Pindrel.Design\nItem {\n property alias cell: cell\n")
                               + " width: 200; height: 30\n " + c.cell + "\n}\n";
        QQuickItem* root = fixture.load(qml, {200, 30});
        ASSERT_NE(root, nullptr);
        auto* cell = root->property("cell").value<QQuickItem*>();
        const double own = cell->implicitHeight();
        EXPECT_GT(own, 0);
        EXPECT_DOUBLE_EQ(cell->height(), c.before < 0 ? own : c.before);
        root->setHeight(44);
        EXPECT_DOUBLE_EQ(cell->height(), c.after < 0 ? own : c.after);
        EXPECT_DOUBLE_EQ(textOf(cell)->height(), cell->height());
    }
}

TEST(TableCellTextView, ItsTextIsWrittenNotBound)
{
    // Lists make a cell for every column of every row on screen: a cell is one item around one text item, and
    // the text's size, text, font and colour are written when an input changes rather than held as bindings.
    QmlFixture fixture;
    QQuickItem* root = fixture.load(cellQml, {300, 30});
    ASSERT_NE(root, nullptr);
    auto* cell = root->property("cell").value<QQuickItem*>();
    EXPECT_EQ(descendants(cell).size(), 1);
    QQuickItem* text = textOf(cell);
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->bindableWidth().hasBinding());
    EXPECT_FALSE(text->bindableHeight().hasBinding());
    EXPECT_FALSE(cell->bindableHeight().hasBinding());
}

// The cell's Text lays a text out itself: one that fits is never measured apart, whether the cell is made,
// given another text or another width; one that does not is shortened exactly as the rule says.
TEST(TableCellTextView, ATextThatFitsIsNotMeasuredApart)
{
    const QByteArray qml = R"qml(
import QtQuick
import Pindrel.Design
Item {
    property alias cell: cell
    width: 400; height: 30
    TableCellText { id: cell; width: 400; text: "Zürich, café, naïve" }
}
)qml";
    QmlFixture fixture;
    ASSERT_NE(fixture.load(qml, {400, 30}), nullptr); // once per font, a probe measures how its Text draws
    QmlFixture made;
    const quint64 before = textsMeasured();
    QQuickItem* root = made.load(qml, {400, 30});
    ASSERT_NE(root, nullptr);
    auto* cell = root->property("cell").value<QQuickItem*>();
    QQuickItem* text = textOf(cell);
    EXPECT_EQ(text->property("text").toString(), "Zürich, café, naïve");
    cell->setProperty("text", "日本語のテキスト");
    cell->setWidth(300);
    EXPECT_EQ(text->property("text").toString(), "日本語のテキスト");
    EXPECT_EQ(textsMeasured() - before, 0u);

    const QFontMetricsF body(made.theme().type().body);
    const QString whole = "customer_order_line_items_archive_2023_q4";
    cell->setProperty("text", whole);
    for (const double width : {1000.0, 120.0, 60.0, 4.0, 300.0}) {
        cell->setWidth(width);
        EXPECT_EQ(cell->property("shownText").toString(), elideMiddle(whole, width, body)) << width;
        EXPECT_EQ(text->property("text").toString(), cell->property("shownText").toString()) << width;
    }
}

// A cell's Text lays itself out once when the cell is made, and once for each new text: the cell takes its
// height from what the Text laid out, for asking a Text for its implicit size lays it out again.
TEST(TableCellTextView, ItsTextLaysItselfOutOnce)
{
    QmlFixture fixture;
    ASSERT_NE(fixture.load(cellQml, {300, 30}), nullptr); // once per font, a probe measures how its Text draws
    QQmlComponent component(&fixture.engine());
    component.setData("import QtQuick\nimport Pindrel.Design\nTableCellText { width: 300; height: 30; text: \"orders\" }\n",
                      QUrl());
    auto* cell = qobject_cast<QQuickItem*>(component.beginCreate(fixture.engine().rootContext()));
    ASSERT_NE(cell, nullptr) << component.errorString().toStdString();
    // Each layout tells of its lines; a Text is watched from when it is put in the cell, before it lays out.
    std::vector<std::unique_ptr<QSignalSpy>> layouts;
    QList<QQuickItem*> watched;
    QObject::connect(cell, &QQuickItem::childrenChanged, cell, [&] {
        for (QQuickItem* child : cell->childItems())
            if (child->metaObject()->indexOfSignal("lineLaidOut(QQuickTextLine*)") >= 0 && !watched.contains(child)) {
                watched << child;
                layouts.push_back(std::make_unique<QSignalSpy>(child, SIGNAL(lineLaidOut(QQuickTextLine*))));
            }
    });
    component.completeCreate();
    std::unique_ptr<QQuickItem> owned(cell);
    ASSERT_EQ(layouts.size(), 1u);
    EXPECT_EQ(layouts[0]->count(), 1);
    cell->setProperty("text", "a rather longer text than that");
    EXPECT_EQ(layouts[0]->count(), 2);

    // Its height is still the line's, with a text or none.
    const double own = cell->implicitHeight();
    EXPECT_GT(own, 0);
    EXPECT_EQ(own, QQmlProperty::read(textOf(cell), "contentHeight").toReal());
    cell->setProperty("text", "");
    EXPECT_EQ(cell->implicitHeight(), own);
}
