// What assistive technology reads of the kit's controls, through the accessible interfaces the AT-SPI
// bridge reads: the disabled state a user sees, the field's name, and never a password's text.
#include "tests/support/view/AccessibleTree.h"
#include "tests/support/view/QmlFixture.h"

#include "design/kit/ControlAccessible.h"

#include <QAccessible>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

namespace {

const QByteArray controlsQml = R"qml(
import QtQuick
import Pindrel.Design
Column {
    property alias primary: primary
    property alias secondary: secondary
    property alias icon: icon
    property alias secret: secret
    property alias plain: plain
    property bool busy: true
    PrimaryButton { id: primary; text: "Create Project"; enabled: !busy }
    SecondaryButton { id: secondary; text: "Validate Connection"; enabled: !busy }
    IconButton { id: icon; systemImage: "trash"; help: "Delete"; enabled: !busy }
    FormField { label: "Password for ada"; PindrelTextField { id: secret; width: 200; secure: true; accessibleName: "Password" } }
    PindrelTextField { id: plain; width: 200; prompt: "Host" }
}
)qml";

QAccessibleInterface* accessibleOf(QQuickItem* root, const char* name)
{
    return QAccessible::queryAccessibleInterface(root->property(name).value<QQuickItem*>());
}

QQuickItem* inputOf(QQuickItem* root, const char* name)
{
    return root->property(name).value<QQuickItem*>()->property("input").value<QQuickItem*>();
}

struct Loaded {
    QmlFixture fixture;
    QQuickItem* root = nullptr;
    Loaded()
    {
        AccessibleTree::activate();
        root = fixture.load(controlsQml, {400, 300});
        fixture.window().show();
    }
};

} // namespace

TEST(KitAccessibility, EveryKitButtonReadsDisabledWhileItIsAndTakesNoPressThen)
{
    Loaded view;
    ASSERT_NE(view.root, nullptr);
    for (const char* name : {"primary", "secondary", "icon"}) {
        SCOPED_TRACE(name);
        view.root->setProperty("busy", true);
        QAccessibleInterface* button = accessibleOf(view.root, name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->role(), QAccessible::Button);
        EXPECT_TRUE(button->state().disabled);
        EXPECT_FALSE(button->state().invisible);
        QSignalSpy clicked(button->object(), SIGNAL(clicked()));
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(clicked.count(), 0);

        view.root->setProperty("busy", false);
        EXPECT_FALSE(button->state().disabled);
        EXPECT_TRUE(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(clicked.count(), 1);
    }
    EXPECT_EQ(accessibleOf(view.root, "primary")->text(QAccessible::Name), "Create Project");
    EXPECT_EQ(accessibleOf(view.root, "icon")->text(QAccessible::Name), "Delete");

    AccessibleTree tree(view.fixture.window());
    EXPECT_TRUE(tree.contains(QAccessible::Button, "Validate Connection")) << tree.dump();
}

TEST(KitAccessibility, APasswordFieldIsNamedAndGivesOnlyItsMask)
{
    Loaded view;
    ASSERT_NE(view.root, nullptr);
    QQuickItem* input = inputOf(view.root, "secret");
    input->setProperty("text", "hunter2");
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(input);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->role(), QAccessible::EditableText);
    EXPECT_EQ(field->text(QAccessible::Name), "Password");
    EXPECT_TRUE(field->state().passwordEdit);

    const QString mask = QString(7, QChar(0x2022));
    EXPECT_EQ(field->text(QAccessible::Value), mask);
    QAccessibleTextInterface* text = field->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), 7);
    EXPECT_EQ(text->text(0, text->characterCount()), mask);
    int start = 0, end = 0;
    for (auto boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::LineBoundary})
        EXPECT_FALSE(text->textAtOffset(2, boundary, &start, &end).contains("h")) << boundary;
    EXPECT_TRUE(AccessibleTree(view.fixture.window()).contains(QAccessible::EditableText, "Password"));

    // Revealed, the field reads as typed; masked again, the text is gone again.
    view.root->property("secret").value<QQuickItem*>()->setProperty("secure", false);
    EXPECT_EQ(field->text(QAccessible::Value), "hunter2");
    EXPECT_FALSE(field->state().passwordEdit);
    view.root->property("secret").value<QQuickItem*>()->setProperty("secure", true);
    EXPECT_EQ(field->text(QAccessible::Value), mask);
}

TEST(KitAccessibility, APlainFieldReadsItsTextAndTakesTextFromAssistiveTechnology)
{
    Loaded view;
    ASSERT_NE(view.root, nullptr);
    QQuickItem* input = inputOf(view.root, "plain");
    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(input);
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->text(QAccessible::Name), "Host");
    field->setText(QAccessible::Value, "db.internal");
    EXPECT_EQ(input->property("text").toString(), "db.internal");
    EXPECT_EQ(field->textInterface()->text(0, 2), "db");
    field->textInterface()->setSelection(0, 3, 11);
    int start = 0, end = 0;
    field->textInterface()->selection(0, &start, &end);
    EXPECT_EQ(std::pair(start, end), std::pair(3, 11));
}

TEST(KitAccessibility, ACardChoiceReadsItsTitleAndWhetherItIsPicked)
{
    // A card is picked by the screen, not by a click: its checked state lives on the card, not on the
    // attached object, and the bridge must still read it.
    AccessibleTree::activate();
    QmlFixture fixture;
    QQuickItem* root = fixture.load(R"qml(
import QtQuick
import Pindrel.Design
Column {
    property alias picked: picked
    property alias other: other
    SelectableCard { id: picked; width: 300; title: "Violet"; isSelected: true }
    SelectableCard { id: other; width: 300; title: "Blue" }
}
)qml", {320, 200});
    ASSERT_NE(root, nullptr);
    fixture.window().show();
    QAccessibleInterface* picked = accessibleOf(root, "picked");
    QAccessibleInterface* other = accessibleOf(root, "other");
    ASSERT_TRUE(picked && other);
    EXPECT_EQ(picked->role(), QAccessible::RadioButton);
    EXPECT_EQ(picked->text(QAccessible::Name), "Violet");
    EXPECT_TRUE(picked->state().checked);
    EXPECT_FALSE(other->state().checked);
    root->property("other").value<QQuickItem*>()->setProperty("isSelected", true);
    EXPECT_TRUE(other->state().checked);
}

TEST(KitAccessibility, ControlsDrawnAsSomethingElseKeepTheirRoleAndStateWhenAScreenReaderStarts)
{
    // A screen reader starting makes Qt Quick write each control's button role and own checked state over
    // what the screen set: a check box still reads as one, checked as it is drawn, and a control that states
    // its role and current state on itself keeps them.
    AccessibleTree::activate();
    QmlFixture fixture;
    QQuickItem* root = fixture.load(R"qml(
import QtQuick
import QtQuick.Templates as T
import Pindrel.Design
Column {
    property alias box: box
    property alias tab: tab
    property alias plain: plain
    property bool on: true
    T.CheckBox { id: box; width: 20; height: 20; checkable: false; checked: on; Accessible.name: "Include" }
    T.AbstractButton {
        id: tab; width: 80; height: 20
        readonly property int accessibleRole: Accessible.PageTab
        readonly property bool accessibleChecked: on
        Accessible.role: Accessible.PageTab
        Accessible.name: "Updates"
    }
    PrimaryButton { id: plain; text: "Save" }
}
)qml", {320, 200});
    ASSERT_NE(root, nullptr);
    fixture.window().show();
    QAccessible::setActive(true);
    QAccessibleInterface* box = accessibleOf(root, "box");
    QAccessibleInterface* tab = accessibleOf(root, "tab");
    QAccessibleInterface* plain = accessibleOf(root, "plain");
    ASSERT_TRUE(box && tab && plain);
    EXPECT_EQ(box->role(), QAccessible::CheckBox);
    EXPECT_TRUE(box->state().checkable);
    EXPECT_TRUE(box->state().checked);
    EXPECT_EQ(tab->role(), QAccessible::PageTab);
    EXPECT_TRUE(tab->state().checked);
    root->setProperty("on", false);
    EXPECT_FALSE(box->state().checked);
    EXPECT_FALSE(tab->state().checked);
    EXPECT_EQ(plain->role(), QAccessible::Button);
    EXPECT_FALSE(plain->state().checkable);
}
