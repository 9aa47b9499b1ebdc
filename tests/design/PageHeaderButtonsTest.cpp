// A page header and its two buttons open every screen: they make only what they show (one icon a button, the
// focus ring once keyboard focus shows it) and keep what a user hears and can do with the keyboard.
#include "tests/support/view/AccessibleTree.h"
#include "tests/support/view/QmlFixture.h"
#include "tests/support/view/ViewTesting.h"

#include "design/icons/Symbols.h"

#include <QAccessible>
#include <QTest>

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

namespace {

const QByteArray headerQml = R"(import QtQuick
import Pindrel.Design
PageHeader {
    id: header
    width: 700
    title: "Comparisons"
    subtitle: "Every check of a plan, newest first"
    property int refreshes: 0
    property alias refresh: refresh
    property alias start: start
    SecondaryButton { id: refresh; text: "Refresh"; systemImage: "arrow.clockwise"; onClicked: header.refreshes++ }
    PrimaryButton { id: start; text: "New Comparison"; systemImage: "plus"; isDefault: true; enabled: false }
}
)";

QQuickItem* buttonOf(QQuickItem* header, const char* name) { return header->property(name).value<QQuickItem*>(); }

QQuickItem* ringOf(QQuickItem* button)
{
    for (QQuickItem* item : descendants(button))
        if (QString::fromLatin1(item->metaObject()->className()).startsWith(QLatin1String("FocusRing")))
            return item;
    return nullptr;
}

} // namespace

TEST(PageHeaderButtons, MakeOnlyTheItemsTheyShow)
{
    QmlFixture fixture;
    QQuickItem* header = fixture.load(headerQml, {720, 80});
    ASSERT_NE(header, nullptr);
    fixture.grab();
    // The titles, and one label and one icon for each button.
    int texts = 0;
    int icons = 0;
    for (QQuickItem* item : descendants(header)) {
        EXPECT_TRUE(item->isVisible()) << "made hidden: " << item->metaObject()->className();
        if (item->inherits("QQuickText")) {
            ++texts;
            icons += item->property("font").value<QFont>().family() == symbolFontFamily();
        }
    }
    EXPECT_EQ(texts, 6);
    EXPECT_EQ(icons, 2);
    EXPECT_EQ(objectsMade(header).count(QStringLiteral("FocusRing")), 0);
}

// The icon sits before or after the title, 6 points from it, and the label is as wide as both.
TEST(PageHeaderButtons, TheIconLeadsOrTrailsTheTitle)
{
    QmlFixture fixture;
    QQuickItem* root = fixture.load(R"(import QtQuick
import Pindrel.Design
Column {
    SecondaryButton { text: "Back"; systemImage: "chevron.left" }
    SecondaryButton { text: "Next"; systemImage: "chevron.right"; placement: ActionLabel.Trailing }
    SecondaryButton { text: "Cancel" }
}
)",
                                    {300, 120});
    ASSERT_NE(root, nullptr);
    fixture.grab();
    struct Parts {
        QQuickItem* label = nullptr;
        QQuickItem* icon = nullptr;
        QQuickItem* title = nullptr;
    };
    const auto partsOf = [](QQuickItem* button) {
        Parts parts;
        parts.label = button->property("contentItem").value<QQuickItem*>();
        for (QQuickItem* item : parts.label->childItems())
            (item->property("font").value<QFont>().family() == symbolFontFamily() ? parts.icon : parts.title) = item;
        return parts;
    };
    const QList<QQuickItem*> buttons = root->childItems();
    const Parts leading = partsOf(buttons.at(0));
    ASSERT_TRUE(leading.icon && leading.title);
    EXPECT_DOUBLE_EQ(leading.icon->x(), 0);
    EXPECT_DOUBLE_EQ(leading.title->x(), leading.icon->width() + 6);
    EXPECT_DOUBLE_EQ(leading.label->implicitWidth(), leading.icon->width() + 6 + leading.title->width());

    const Parts trailing = partsOf(buttons.at(1));
    ASSERT_TRUE(trailing.icon && trailing.title);
    EXPECT_DOUBLE_EQ(trailing.title->x(), 0);
    EXPECT_DOUBLE_EQ(trailing.icon->x(), trailing.title->width() + 6);
    EXPECT_DOUBLE_EQ(trailing.label->implicitWidth(), trailing.icon->width() + 6 + trailing.title->width());

    const Parts plain = partsOf(buttons.at(2));
    ASSERT_TRUE(plain.title);
    EXPECT_DOUBLE_EQ(plain.title->x(), 0);
    EXPECT_DOUBLE_EQ(plain.label->implicitWidth(), plain.title->width());
    EXPECT_DOUBLE_EQ(buttons.at(2)->implicitWidth(), plain.title->width() + 2 * 16);
}

// Tab shows the ring around the focused button, Space presses it; the disabled default button takes no focus.
TEST(PageHeaderButtons, KeyboardFocusMakesTheRingAndSpacePresses)
{
    QmlFixture fixture;
    QQuickItem* header = fixture.load(headerQml, {720, 80});
    ASSERT_NE(header, nullptr);
    fixture.window().show();
    fixture.theme().setReduceMotion(true);
    QQuickItem* refresh = buttonOf(header, "refresh");
    QQuickItem* start = buttonOf(header, "start");

    refresh->forceActiveFocus(Qt::TabFocusReason);
    fixture.grab();
    QQuickItem* ring = ringOf(refresh);
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->isVisible());
    EXPECT_EQ(ring->size(), refresh->size());
    EXPECT_EQ(ringOf(start), nullptr);

    QTest::keyPress(&fixture.window(), Qt::Key_Space);
    EXPECT_TRUE(refresh->property("down").toBool());
    QTest::keyRelease(&fixture.window(), Qt::Key_Space);
    EXPECT_EQ(header->property("refreshes").toInt(), 1);

    // The ring goes with keyboard focus; focus given by the mouse shows none.
    start->setEnabled(true);
    start->forceActiveFocus(Qt::MouseFocusReason);
    fixture.grab();
    EXPECT_EQ(ringOf(refresh), nullptr);
    EXPECT_EQ(ringOf(start), nullptr);
    refresh->forceActiveFocus(Qt::TabFocusReason);
    start->forceActiveFocus(Qt::TabFocusReason);
    fixture.grab();
    ASSERT_NE(ringOf(start), nullptr);
    EXPECT_TRUE(ringOf(start)->isVisible());
}

// Each button is read under its title, the primary one as the default and disabled, whether a screen reader
// listened when the header was made or started later; the labels inside are not read again.
TEST(PageHeaderButtons, AReaderHearsEachButtonOnceByItsTitle)
{
    for (const bool readerFirst : {false, true}) {
        SCOPED_TRACE(readerFirst ? "reader listening" : "reader starting later");
        QAccessible::setActive(readerFirst);
        QmlFixture fixture;
        QQuickItem* header = fixture.load(headerQml, {720, 80});
        ASSERT_NE(header, nullptr);
        fixture.window().show();
        AccessibleTree::activate();
        const AccessibleTree tree(fixture.window());
        EXPECT_TRUE(tree.contains(QAccessible::Button, QStringLiteral("Refresh"))) << tree.dump();
        EXPECT_TRUE(tree.contains(QAccessible::Button, QStringLiteral("New Comparison"))) << tree.dump();
        EXPECT_EQ(tree.count(QStringLiteral("Refresh")), 1) << tree.dump();
        EXPECT_EQ(tree.count(QStringLiteral("New Comparison")), 1) << tree.dump();
        QAccessibleInterface* start = QAccessible::queryAccessibleInterface(buttonOf(header, "start"));
        ASSERT_NE(start, nullptr);
        EXPECT_TRUE(start->state().defaultButton);
        EXPECT_TRUE(start->state().disabled);
        QAccessibleInterface* refresh = QAccessible::queryAccessibleInterface(buttonOf(header, "refresh"));
        ASSERT_NE(refresh, nullptr);
        EXPECT_FALSE(refresh->state().disabled);
        buttonOf(header, "refresh")->setProperty("text", QStringLiteral("Reload"));
        EXPECT_EQ(refresh->text(QAccessible::Name), QStringLiteral("Reload"));
    }
}
