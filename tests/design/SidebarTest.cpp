// The sidebar's sections and rows: what each row is made of, how it follows the selection, the pointer and
// the theme, and what assistive technology reads of it.
#include "tests/support/view/AccessibleTree.h"
#include "tests/support/view/QmlFixture.h"
#include "tests/design/SidebarSample.h"

#include "design/kit/NavRow.h"
#include "design/kit/SidebarSections.h"
#include "design/material/SoftShadow.h"

#include <QAccessible>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

namespace {

const QByteArray sidebarDocument = "import QtQuick\nimport Pindrel.Design\nSidebar { selection: \"snapshots\" }\n";

struct SidebarLoaded {
    QmlFixture fixture;
    QQuickItem* sidebar = nullptr;
    SidebarSections* sections = nullptr;
    QList<NavRow*> rows;
    explicit SidebarLoaded(bool accessible = false, const QByteArray& document = sidebarDocument)
    {
        if (accessible)
            AccessibleTree::activate();
        fixture.theme().setSelection({Accent::violet, AppearancePreference::dark, Ambience::aurora});
        sidebar = fixture.load(document, {208, 600}, {{QStringLiteral("sections"), sidebarTwoSections()}});
        fixture.window().show();
        fixture.settledGrab();
        if (!sidebar)
            return;
        sections = sidebar->findChild<SidebarSections*>();
        if (sections)
            for (QQuickItem* child : sections->childItems())
                if (auto* row = qobject_cast<NavRow*>(child))
                    rows << row;
    }
    NavRow* row(const QString& id) const
    {
        for (NavRow* r : rows)
            if (r->item().id == id)
                return r;
        return nullptr;
    }
    QQuickItem* fill(NavRow* r) const
    {
        for (QQuickItem* child : r->childItems())
            if (child->inherits("QQuickRectangle"))
                return child;
        return nullptr;
    }
};

} // namespace

// A row is one C++ item with a fill and two texts (and the glow, only behind the selected row): no layout,
// loader or mouse area of its own, and the rows sit straight in the sections' column.
TEST(Sidebar, EachRowIsOneItemWithItsFewPartsInOneColumn)
{
    SidebarLoaded loaded;
    ASSERT_TRUE(loaded.sections);
    ASSERT_EQ(loaded.rows.size(), 3);
    for (NavRow* row : loaded.rows) {
        SCOPED_TRACE(row->item().id.toStdString());
        EXPECT_EQ(row->metaObject(), &NavRow::staticMetaObject) << "a row is a QML type with bindings of its own";
        int rectangles = 0, texts = 0, glows = 0, other = 0;
        for (QQuickItem* child : row->childItems()) {
            if (child->inherits("QQuickRectangle"))
                ++rectangles;
            else if (child->inherits("QQuickText"))
                ++texts;
            else if (qobject_cast<SoftShadow*>(child))
                ++glows;
            else
                ++other;
        }
        EXPECT_EQ(rectangles, 1);
        EXPECT_EQ(texts, 2);
        EXPECT_EQ(other, 0);
        EXPECT_EQ(glows, row->isSelected() ? 1 : 0);
    }
    EXPECT_TRUE(loaded.row("snapshots")->isSelected());
    EXPECT_FALSE(loaded.row("overview")->isSelected());

    // Headings over their rows, 8 points above the first, rows 4 apart, sections 16 apart.
    QList<QQuickItem*> headings;
    for (QQuickItem* child : loaded.sections->childItems())
        if (child->inherits("QQuickText"))
            headings << child;
    ASSERT_EQ(headings.size(), 2);
    EXPECT_EQ(headings[0]->property("text").toString(), "WORK");
    const double headingBottom = headings[0]->y() + headings[0]->height();
    EXPECT_EQ(loaded.row("overview")->y(), headingBottom + 8);
    EXPECT_EQ(loaded.row("snapshots")->y(), loaded.row("overview")->y() + 34 + 4);
    EXPECT_EQ(headings[1]->y(), loaded.row("snapshots")->y() + 34 + 16);
    EXPECT_EQ(loaded.sections->implicitHeight(), loaded.row("long")->y() + 34);
    for (NavRow* row : loaded.rows)
        EXPECT_EQ(row->width(), loaded.sections->width());
}

// An engine running many jobs lists each in the footer's card: the footer scrolls within half the column, and
// the rows stay in sight and take clicks.
TEST(Sidebar, ATallFooterScrollsWithinHalfTheColumnAndLeavesTheRowsInReach)
{
    SidebarLoaded loaded(false, "import QtQuick\nimport Pindrel.Design\n"
                                "Sidebar { selection: \"snapshots\"; footer: Rectangle { implicitHeight: 2000 } }\n");
    ASSERT_EQ(loaded.rows.size(), 3);
    auto* footer = loaded.sidebar->property("footer").value<QQuickItem*>();
    ASSERT_TRUE(footer);
    QQuickItem* slot = footer->parentItem()->parentItem();
    const QRectF shown = slot->mapRectToItem(loaded.sidebar, slot->boundingRect());
    for (NavRow* row : loaded.rows)
        EXPECT_LE(row->mapRectToItem(loaded.sidebar, row->boundingRect()).bottom(), shown.top())
            << row->item().id.toStdString();
    QSignalSpy selected(loaded.sidebar, SIGNAL(selected(QString)));
    loaded.fixture.click(loaded.row("overview"));
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.first().first().toString(), "overview");

    ASSERT_TRUE(slot->inherits("QQuickFlickable"));
    EXPECT_LE(slot->height(), loaded.sidebar->height() / 2);
    EXPECT_EQ(slot->property("contentHeight").toReal(), 2000);
    EXPECT_TRUE(slot->property("interactive").toBool());
}

TEST(Sidebar, RowsFollowTheSelectionThePointerAndTheTheme)
{
    SidebarLoaded loaded;
    ASSERT_EQ(loaded.rows.size(), 3);
    NavRow* overview = loaded.row("overview");
    NavRow* snapshots = loaded.row("snapshots");
    const Palette dark = loaded.fixture.theme().palette();
    EXPECT_EQ(loaded.fill(snapshots)->property("color").value<QColor>(), dark.accentSoft);
    EXPECT_EQ(loaded.fill(overview)->property("color").value<QColor>(), QColor(Qt::transparent));

    // A click asks for the row's id; the row shows it only once the selection says so.
    QSignalSpy selected(loaded.sidebar, SIGNAL(selected(QString)));
    loaded.fixture.click(overview);
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.first().first().toString(), "overview");
    EXPECT_FALSE(overview->isSelected());
    loaded.sidebar->setProperty("selection", "overview");
    EXPECT_TRUE(overview->isSelected());
    EXPECT_FALSE(snapshots->isSelected());
    loaded.fixture.settledGrab();
    auto* glow = snapshots->findChild<SoftShadow*>();
    ASSERT_TRUE(glow);
    EXPECT_FALSE(glow->isVisible());
    EXPECT_EQ(loaded.fill(overview)->property("color").value<QColor>(), dark.accentSoft);

    // The pointer over an unselected row fills it; leaving clears it.
    QTest::mouseMove(&loaded.fixture.window(), snapshots->mapToScene(QPointF(20, 10)).toPoint());
    EXPECT_TRUE(snapshots->hovering());
    EXPECT_EQ(loaded.fill(snapshots)->property("color").value<QColor>(), dark.rowHover);
    QTest::mouseMove(&loaded.fixture.window(), QPoint(200, 590));
    EXPECT_FALSE(snapshots->hovering());
    EXPECT_EQ(loaded.fill(snapshots)->property("color").value<QColor>(), QColor(Qt::transparent));

    // A new theme restyles the rows that are already there.
    loaded.fixture.theme().setSelection({Accent::violet, AppearancePreference::light, Ambience::aurora});
    const Palette light = loaded.fixture.theme().palette();
    ASSERT_NE(light.accentSoft, dark.accentSoft);
    EXPECT_EQ(loaded.fill(overview)->property("color").value<QColor>(), light.accentSoft);
    QQuickItem* title = nullptr;
    for (QQuickItem* child : snapshots->childItems())
        if (child->property("text").toString() == "Snapshots")
            title = child;
    ASSERT_TRUE(title);
    EXPECT_EQ(title->property("color").value<QColor>(), light.textSecondary);
}

TEST(Sidebar, ALongTitleIsShortenedWithinTheRow)
{
    SidebarLoaded loaded;
    NavRow* row = loaded.row("long");
    ASSERT_TRUE(row);
    QQuickItem* title = nullptr;
    for (QQuickItem* child : row->childItems())
        if (child->property("text").toString().startsWith("A destination"))
            title = child;
    ASSERT_TRUE(title);
    EXPECT_TRUE(title->property("truncated").toBool());
    EXPECT_LE(title->x() + title->width(), row->width() - 12);
}

namespace {

int attachedAccessiblesUnder(const QQuickItem* item)
{
    int count = 0;
    for (const QObject* child : item->children())
        count += child->inherits("QQuickAccessibleAttached");
    for (const QQuickItem* child : item->childItems())
        count += attachedAccessiblesUnder(child);
    return count;
}

/// What a screen reader reads of the loaded sidebar: headings, and page tabs that are selectable and press.
void expectReadHeadingsAndSelectablePageTabsThatPress(SidebarLoaded& loaded)
{
    const AccessibleTree tree(loaded.fixture.window());
    EXPECT_TRUE(tree.contains(QAccessible::Heading, "WORK")) << tree.dump();
    EXPECT_TRUE(tree.contains(QAccessible::Heading, "SETTINGS")) << tree.dump();
    for (const char* title : {"Overview", "Snapshots"}) {
        EXPECT_TRUE(tree.contains(QAccessible::PageTab, title)) << tree.dump();
        EXPECT_EQ(tree.count(title), 1) << "a row's texts are read on their own\n" << tree.dump();
    }

    QAccessibleInterface* snapshots = QAccessible::queryAccessibleInterface(loaded.row("snapshots"));
    QAccessibleInterface* overview = QAccessible::queryAccessibleInterface(loaded.row("overview"));
    ASSERT_TRUE(snapshots && overview);
    EXPECT_TRUE(snapshots->state().selected);
    EXPECT_TRUE(snapshots->state().selectable);
    EXPECT_FALSE(overview->state().selected);
    EXPECT_TRUE(overview->state().selectable);

    QSignalSpy selected(loaded.sidebar, SIGNAL(selected(QString)));
    ASSERT_TRUE(overview->actionInterface());
    EXPECT_TRUE(overview->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
    overview->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    ASSERT_EQ(selected.size(), 1);
    EXPECT_EQ(selected.first().first().toString(), "overview");
    loaded.sidebar->setProperty("selection", "overview");
    EXPECT_TRUE(overview->state().selected);
    EXPECT_FALSE(snapshots->state().selected);
}

} // namespace

TEST(Sidebar, ScreenReadersReadHeadingsAndSelectablePageTabsThatPress)
{
    SidebarLoaded loaded(true);
    ASSERT_EQ(loaded.rows.size(), 3);
    expectReadHeadingsAndSelectablePageTabsThatPress(loaded);
}

// Every window starts with the sidebar on screen and most sessions have no screen reader: its headings and
// rows make no attached `Accessible` object until one listens, and then read as if it had listened all along
// (the selection it missed included).
TEST(Sidebar, HeadingsAndRowsWaitForAScreenReaderAndThenReadAsIfItHadListenedAllAlong)
{
    QAccessible::setActive(false);
    SidebarLoaded loaded;
    ASSERT_EQ(loaded.rows.size(), 3);
    EXPECT_EQ(attachedAccessiblesUnder(loaded.sections), 0);
    loaded.sidebar->setProperty("selection", "overview");
    loaded.sidebar->setProperty("selection", "snapshots");

    QAccessible::setActive(true);
    expectReadHeadingsAndSelectablePageTabsThatPress(loaded);
}
