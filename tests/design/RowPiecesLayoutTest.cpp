// The row pieces that lists repeat in every row, laid out in C++: a status pill's parts and a hand-laid row's
// cells sit where a Row and anchors would put them, follow their inputs and the theme, and are made of only the
// items they show.
#include "tests/support/view/QmlFixture.h"
#include "tests/support/view/ViewTesting.h"

#include <QAccessible>
#include <QQmlEngine>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <algorithm>

using namespace pindrel;
using namespace pindrel::test;

namespace {

/// Where Qt Quick's anchors put the centre of a side of `length`: on a whole pixel for an odd length.
double centre(double length) { return qRound(length) % 2 != 0 ? (length + 1) / 2 : length / 2; }

QList<QQuickItem*> shownChildren(QQuickItem* item)
{
    QList<QQuickItem*> shown;
    for (QQuickItem* child : item->childItems())
        if (child->isVisible())
            shown << child;
    return shown;
}

} // namespace

TEST(StatusPillLayout, PartsInALineCentredInTheCapsule)
{
    struct Case {
        const char* name;
        const char* pill;
        bool dot;  // drawn by the pill itself, before the texts
        int texts; // the items it makes: the title, and the symbol when shown
    };
    const Case cases[] = {
        {"dot", "StatusPill { title: \"Succeeded\"; role: StatusRole.Ok }", true, 1},
        {"symbol", "StatusPill { title: \"Drift\"; role: StatusRole.Warn; systemImage: \"exclamationmark.triangle.fill\" }", false, 2},
        {"no dot", "StatusPill { title: \"Queued\"; showsDot: false }", false, 1},
        {"no title", "StatusPill { title: \"\"; role: StatusRole.Danger }", true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QmlFixture fixture;
        QQuickItem* root = fixture.load(QByteArray("import QtQuick\nimport Pindrel.Design\nItem {\n") + c.pill + "\n}\n",
                                        {200, 40});
        ASSERT_NE(root, nullptr);
        QQuickItem* pill = root->childItems().front();
        // The capsule and the dot are the pill's own drawing: it makes an item only for each text it shows.
        const QList<QQuickItem*> shown = shownChildren(pill);
        ASSERT_EQ(shown.size(), c.texts);
        EXPECT_EQ(descendants(pill).size(), shown.size()) << objectsMade(pill).join(u' ').toStdString();
        // Lists repeat pills on every row: their texts are made from Text's type, with no document run and no
        // context of their own.
        for (QQuickItem* text : shown)
            EXPECT_EQ(QQmlEngine::contextForObject(text), fixture.engine().rootContext());

        QList<QQuickItem*> parts = shown;
        parts.removeIf([](QQuickItem* part) { return part->width() == 0; });
        QList<QSizeF> sizes;
        if (c.dot)
            sizes << QSizeF(6, 6);
        for (QQuickItem* part : parts)
            sizes << part->size();
        double rowWidth = 0;
        double rowHeight = 0;
        for (QSizeF size : sizes) {
            rowWidth += size.width();
            rowHeight = std::max(rowHeight, size.height());
        }
        rowWidth += 6 * std::max(0, int(sizes.size()) - 1);
        EXPECT_DOUBLE_EQ(pill->implicitWidth(), rowWidth + 16);
        EXPECT_DOUBLE_EQ(pill->implicitHeight(), rowHeight + 8);

        // Wider than it needs: the parts stay together in the middle.
        pill->setWidth(pill->implicitWidth() + 40);
        fixture.grab();
        double x = centre(pill->width()) - centre(rowWidth) + (c.dot ? 6 + 6 : 0);
        for (QQuickItem* part : parts) {
            EXPECT_DOUBLE_EQ(part->x(), x);
            EXPECT_DOUBLE_EQ(part->y(), centre(pill->height()) - centre(rowHeight) + centre(rowHeight) - centre(part->height()));
            x += part->width() + 6;
        }
    }
}

TEST(StatusPillLayout, FollowsItsTitleRoleAndTheTheme)
{
    QmlFixture fixture;
    QQuickItem* root = fixture.load("import QtQuick\nimport Pindrel.Design\nItem { StatusPill { title: \"Ok\"; role: StatusRole.Ok } }\n",
                                    {200, 40});
    ASSERT_NE(root, nullptr);
    QQuickItem* pill = root->childItems().front();
    const auto soft = [pill] { return pill->property("colors").value<StatusColors>().soft; };
    const double narrow = pill->width();
    pill->setProperty("title", "Succeeded after a retry");
    fixture.grab();
    EXPECT_GT(pill->width(), narrow);
    pill->setProperty("role", int(StatusRole::danger));
    EXPECT_EQ(soft(), fixture.theme().palette().danger.soft);
    fixture.theme().setSystemAppearance(Appearance::light);
    EXPECT_EQ(soft(), fixture.theme().palette().danger.soft);
    // The dot gives way to a symbol, and comes back when the symbol goes.
    QQuickItem* title = shownChildren(pill).front();
    const double titleX = title->x();
    pill->setProperty("systemImage", "xmark.circle.fill");
    fixture.grab();
    EXPECT_EQ(shownChildren(pill).size(), 2);
    pill->setProperty("systemImage", "");
    fixture.grab();
    EXPECT_EQ(shownChildren(pill), QList<QQuickItem*>{title});
    EXPECT_DOUBLE_EQ(title->x(), titleX);
}

TEST(DataTableRowLayout, CellsInALineFromTheInsetSkippingHiddenAndEmptyOnes)
{
    QmlFixture fixture;
    const QByteArray qml = R"qml(
import QtQuick
import Pindrel.Design
DataTableRow {
    width: 500
    TableCellText { width: 100; text: "orders" }
    TableCellText { width: 60; text: "hidden"; visible: false }
    Item { width: 0; height: 10 }
    TableCellText { width: 80; text: "1,204" }
}
)qml";
    QQuickItem* row = fixture.load(qml, {500, 30});
    ASSERT_NE(row, nullptr);
    // The cells are the row's own: no positioner between them.
    const QList<QQuickItem*> cells = row->childItems();
    ASSERT_EQ(cells.size(), 4);
    EXPECT_DOUBLE_EQ(cells[0]->x(), 12);
    EXPECT_DOUBLE_EQ(cells[3]->x(), 12 + 100 + 12);
    EXPECT_DOUBLE_EQ(row->implicitWidth(), 12 + 100 + 12 + 80 + 12);
    EXPECT_DOUBLE_EQ(row->height(), fixture.theme().metrics().rowHeight);
    EXPECT_DOUBLE_EQ(cells[0]->height(), row->height());

    row->setProperty("leadingInset", 30);
    fixture.grab();
    EXPECT_DOUBLE_EQ(cells[0]->x(), 12 + 30 + 12);
    cells[1]->setVisible(true);
    cells[0]->setWidth(50);
    fixture.grab();
    EXPECT_DOUBLE_EQ(cells[1]->x(), 54 + 50 + 12);
    EXPECT_DOUBLE_EQ(cells[3]->x(), 54 + 50 + 12 + 60 + 12);

    // Its spoken name follows its cells while a screen reader listens.
    ScreenReaderListening listening;
    EXPECT_EQ(row->property("accessibleName").toString(), "orders, hidden, 1,204");
    cells[3]->setProperty("text", "1,205");
    cells[1]->setVisible(false);
    EXPECT_EQ(row->property("accessibleName").toString(), "orders, 1,205");
    QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(row);
    ASSERT_NE(spoken, nullptr);
    EXPECT_EQ(spoken->text(QAccessible::Name), "orders, 1,205");
}

TEST(DataTableRowLayout, ARowItsCallerMadeTallerForAControlKeepsThatHeight)
{
    QmlFixture fixture;
    const QByteArray qml = R"qml(
import QtQuick
import Pindrel.Design
DataTableRow {
    width: 500
    implicitHeight: Math.max(Theme.metrics.rowHeight, control.implicitHeight + 8)
    Item { id: control; width: 100; implicitHeight: 40 }
}
)qml";
    QQuickItem* row = fixture.load(qml, {500, 60});
    ASSERT_NE(row, nullptr);
    fixture.grab();
    EXPECT_DOUBLE_EQ(row->implicitHeight(), 48);
}
