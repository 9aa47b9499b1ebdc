// What assistive technology reads of the kit's controls, through the accessible interfaces the AT-SPI
// bridge reads: the disabled state a user sees, the field's name, and never a password's text.
#include "tests/support/view/AccessibleTree.h"
#include "tests/support/view/QmlFixture.h"

#include "design/behaviour/ControlAccessible.h"
#include "design/kit/GlyphButton.h"
#include "design/kit/StatusCapsule.h"

#include <QAccessible>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <cstring>
#include <string_view>

using namespace pindrel;
using namespace pindrel::test;

namespace {

// The aliases let a test reach each control by name through the root's properties, and `busy`
// drives the three buttons together. The secret field's own accessible name differs from its form
// label, so the test can tell which one is read; the plain field has only its prompt to be named
// by.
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

// Qt keeps the interface in its own cache, so callers must not delete it. A name the document does
// not declare gives a null item and so a null interface, which the tests check before use.
QAccessibleInterface* accessibleOf(QQuickItem* root, const char* name)
{
    return QAccessible::queryAccessibleInterface(root->property(name).value<QQuickItem*>());
}

// The kit's field is an outer item, and the text and the accessible interface belong to the item
// behind its `input` property. Settings such as `secure` are still written on the outer one.
QQuickItem* inputOf(QQuickItem* root, const char* name)
{
    return root->property(name).value<QQuickItem*>()->property("input").value<QQuickItem*>();
}

// Accessibility is switched on before the document loads, so the controls are made while a reader
// is already listening. A constructor cannot use gtest's fatal assertions, so each test checks
// `root` itself.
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
        // The previous round left `busy` false, so it has to be set again or the next button would
        // start enabled and fail the disabled checks.
        view.root->setProperty("busy", true);
        QAccessibleInterface* button = accessibleOf(view.root, name);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->role(), QAccessible::Button);
        EXPECT_TRUE(button->state().disabled);
        // A disabled button must stay announced as present, not be passed off as hidden.
        EXPECT_FALSE(button->state().invisible);
        // The signal is looked up by its text at run time because the interface hands back a plain
        // QObject; the same line so serves the different button types.
        QSignalSpy clicked(button->object(), SIGNAL(clicked()));
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        EXPECT_EQ(clicked.count(), 0);

        view.root->setProperty("busy", false);
        // The interface is not queried again: the one fetched while the button was disabled has to
        // report the new state.
        EXPECT_FALSE(button->state().disabled);
        EXPECT_TRUE(button->actionInterface()->actionNames().contains(QAccessibleActionInterface::pressAction()));
        button->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        // The spy has counted since before the first press, so 1 means the disabled press gave
        // nothing and the enabled one gave exactly one click.
        EXPECT_EQ(clicked.count(), 1);
    }
    // A button with a text is named by it; the icon button shows no text and is named by its tip.
    EXPECT_EQ(accessibleOf(view.root, "primary")->text(QAccessible::Name), "Create Project");
    EXPECT_EQ(accessibleOf(view.root, "icon")->text(QAccessible::Name), "Delete");

    // The checks above ask each item directly. This one starts at the window, so it also shows
    // that the button can be reached from there.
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

    // One bullet stands for each character, so the seven typed characters give seven bullets: the
    // length is told, the text is not.
    const QString mask = QString(7, QChar(0x2022));
    EXPECT_EQ(field->text(QAccessible::Value), mask);
    QAccessibleTextInterface* text = field->textInterface();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->characterCount(), 7);
    EXPECT_EQ(text->text(0, text->characterCount()), mask);
    int start = 0, end = 0;
    // The text interface has several ways to read, and each must give the mask. The word or the
    // line around offset 2 takes in the start of the text, so its first letter would show up here
    // if the typed text came through.
    for (auto boundary : {QAccessible::CharBoundary, QAccessible::WordBoundary, QAccessible::LineBoundary})
        EXPECT_FALSE(text->textAtOffset(2, boundary, &start, &end).contains("h")) << boundary;
    EXPECT_TRUE(AccessibleTree(view.fixture.window()).contains(QAccessible::EditableText, "Password"));

    // Revealed, the field reads as typed; masked again, the text is gone again.
    view.root->property("secret").value<QQuickItem*>()->setProperty("secure", false);
    EXPECT_EQ(field->text(QAccessible::Value), "hunter2");
    // The password flag has to follow `secure` together with the value, or a reader would go on
    // announcing a password field while the text is readable.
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
    // The text is written through the interface and read back from the item's own property, so the
    // write has to reach the control itself.
    field->setText(QAccessible::Value, "db.internal");
    EXPECT_EQ(input->property("text").toString(), "db.internal");
    // The end offset is exclusive: 0 to 2 gives the two characters before the dot.
    EXPECT_EQ(field->textInterface()->text(0, 2), "db");
    // The first argument is the index of the selection, the others its start and end. The text has
    // 11 characters and the dot is at 2, so 3 to 11 selects everything after the dot.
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
    // Only the card's property changes here, with no click, and the interface fetched earlier must
    // report it.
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
    // The switch comes after the document is loaded, because the roles and states must already be
    // there for the reader's start to write over. Before the load it would put nothing to the
    // test.
    QAccessible::setActive(true);
    QAccessibleInterface* box = accessibleOf(root, "box");
    QAccessibleInterface* tab = accessibleOf(root, "tab");
    QAccessibleInterface* plain = accessibleOf(root, "plain");
    ASSERT_TRUE(box && tab && plain);
    EXPECT_EQ(box->role(), QAccessible::CheckBox);
    // The document sets `checkable: false` on the box, yet a check box must still be announced as
    // one that can be checked.
    EXPECT_TRUE(box->state().checkable);
    EXPECT_TRUE(box->state().checked);
    EXPECT_EQ(tab->role(), QAccessible::PageTab);
    // The tab never sets its own `checked`, so a true state here can only come from its
    // `accessibleChecked`.
    EXPECT_TRUE(tab->state().checked);
    // Both states are bound to `on`. Turning it off after the reader started shows that they are
    // still followed and not just kept from the start.
    root->setProperty("on", false);
    EXPECT_FALSE(box->state().checked);
    EXPECT_FALSE(tab->state().checked);
    EXPECT_EQ(plain->role(), QAccessible::Button);
    // A plain push button must not gain a checkable state from the handling that the box and the
    // tab need.
    EXPECT_FALSE(plain->state().checkable);
}

namespace {

// The state is a struct of bit-fields with no comparison of its own. Copied into one integer, all
// its flags compare at once, including ones no test names. The assertion stops the build if Qt
// changes the struct's size, since the copy would then be wrong.
quint64 bitsOf(const QAccessible::State& state)
{
    static_assert(sizeof(QAccessible::State) == sizeof(quint64));
    quint64 bits = 0;
    std::memcpy(&bits, &state, sizeof bits);
    return bits;
}

} // namespace

// Lists make a pill and an icon button in every row: each is the kit's C++ item itself, with no QML type of
// its own around it, and names itself to assistive technology as `Accessible.role` and `Accessible.name`
// written in QML would, following its title or tip. A role and name the document gives it stay its own.
TEST(KitAccessibility, ThePillAndTheIconButtonNameThemselvesAsTheirQmlWouldWithoutAQmlTypeOfTheirOwn)
{
    AccessibleTree::activate();
    QmlFixture fixture;
    QQuickItem* root = fixture.load(R"qml(
import QtQuick
import Pindrel.Design
Column {
    property alias pill: pill
    property alias pillInQml: pillInQml
    property alias button: button
    property alias buttonInQml: buttonInQml
    property alias menuItem: menuItem
    StatusPill { id: pill; title: "Succeeded" }
    StatusPill { id: pillInQml; title: "Succeeded"; Accessible.role: Accessible.StaticText; Accessible.name: title }
    IconButton { id: button; systemImage: "trash"; help: "Delete this run" }
    IconButton { id: buttonInQml; systemImage: "trash"; help: "Delete this run"; Accessible.role: Accessible.Button; Accessible.name: help }
    IconButton { id: menuItem; systemImage: "checkmark"; help: "Select"; Accessible.role: Accessible.MenuItem; Accessible.name: "Select all" }
}
)qml", {320, 200});
    ASSERT_NE(root, nullptr);
    fixture.window().show();

    // Each case pairs an item that names itself with a twin that has role and name written in QML.
    // `nameSource` is the property the name must follow.
    struct Case {
        const char* item;
        const char* inQml;
        const QMetaObject* type;
        QAccessible::Role role;
        const char* nameSource;
    };
    const Case cases[] = {
        {"pill", "pillInQml", &StatusCapsule::staticMetaObject, QAccessible::StaticText, "title"},
        {"button", "buttonInQml", &GlyphButton::staticMetaObject, QAccessible::Button, "help"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        auto* item = root->property(c.item).value<QQuickItem*>();
        // The meta-object is compared by address, so the item must be exactly the C++ class. A QML
        // type around it, or a property declared on it in the document, would give it another one.
        EXPECT_EQ(item->metaObject(), c.type) << item->metaObject()->className();
        QAccessibleInterface* made = accessibleOf(root, c.item);
        QAccessibleInterface* inQml = accessibleOf(root, c.inQml);
        ASSERT_TRUE(made && inQml);
        EXPECT_EQ(made->role(), c.role);
        // The twin is the measure rather than a fixed text, so the item is held to what Qt Quick
        // itself reports for the QML form.
        EXPECT_EQ(made->text(QAccessible::Name), inQml->text(QAccessible::Name));
        EXPECT_EQ(bitsOf(made->state()), bitsOf(inQml->state()));

        item->setProperty(c.nameSource, "Copied");
        EXPECT_EQ(made->text(QAccessible::Name), "Copied");
        // Both items are disabled so that their states can be compared again. The names are not,
        // as only the first was renamed.
        item->setEnabled(false);
        root->property(c.inQml).value<QQuickItem*>()->setEnabled(false);
        EXPECT_EQ(bitsOf(made->state()), bitsOf(inQml->state()));
        EXPECT_EQ(made->role(), c.role);
    }

    QQuickItem* menuItem = root->property("menuItem").value<QQuickItem*>();
    QAccessibleInterface* menu = accessibleOf(root, "menuItem");
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->role(), QAccessible::MenuItem);
    EXPECT_EQ(menu->text(QAccessible::Name), "Select all");
    // The tip changes but the document gave a name of its own, and that one must win over the tip
    // even after the update.
    menuItem->setProperty("help", "Select them");
    EXPECT_EQ(menu->text(QAccessible::Name), "Select all");
    EXPECT_TRUE(AccessibleTree(fixture.window()).contains(QAccessible::StaticText, "Copied"));
}

namespace {

/// Qt Quick's attached `Accessible` objects on `item` and every item below it.
int attachedObjectsUnder(const QQuickItem* item)
{
    int count = 0;
    // An attached object is a QObject child of its item and not a visual child, so it is looked
    // for in `children()`. Its class is private to Qt Quick, which leaves the class name to tell
    // it by; each match adds 1.
    for (const QObject* child : item->children())
        count += qstrcmp(child->metaObject()->className(), "QQuickAccessibleAttached") == 0;
    for (const QQuickItem* child : item->childItems())
        count += attachedObjectsUnder(child);
    return count;
}

} // namespace

// With no screen reader listening, the pill and the icon button that every list row repeats make no attached
// `Accessible` object. A reader that starts later reads each exactly as one made while it listened: role,
// name (the newest title or tip, or the document's own), states, and the pill's title once.
TEST(KitAccessibility, ThePillAndTheIconButtonWaitForAScreenReaderAndThenReadAsIfItHadListenedAllAlong)
{
    // Accessibility is one switch for the whole process and an earlier test may have left it on.
    // It must be off before the load, or the items would be made with a reader listening.
    QAccessible::setActive(false);
    QmlFixture fixture;
    QQuickItem* root = fixture.load(R"qml(
import QtQuick
import Pindrel.Design
Column {
    property alias pill: pill
    property alias symbolPill: symbolPill
    property alias button: button
    property alias pillInQml: pillInQml
    property alias symbolPillInQml: symbolPillInQml
    property alias buttonInQml: buttonInQml
    property alias ownName: ownName
    StatusPill { id: pill; title: "Running" }
    StatusPill { id: symbolPill; title: "Drifted"; systemImage: "exclamationmark.triangle.fill" }
    IconButton { id: button; systemImage: "trash"; help: "Delete"; enabled: false }
    StatusPill { id: pillInQml; title: "Succeeded"; Accessible.role: Accessible.StaticText; Accessible.name: title }
    StatusPill { id: symbolPillInQml; title: "Stopped"; systemImage: "exclamationmark.triangle.fill"; Accessible.role: Accessible.StaticText; Accessible.name: title }
    IconButton { id: buttonInQml; systemImage: "trash"; help: "Remove"; enabled: false; Accessible.role: Accessible.Button; Accessible.name: help }
    StatusPill { id: ownName; title: "Failed"; Accessible.name: "Last run failed" }
}
)qml", {320, 300});
    ASSERT_NE(root, nullptr);
    fixture.window().show();
    auto itemOf = [root](const char* name) { return root->property(name).value<QQuickItem*>(); };

    // The twins and `ownName` are left out: they write `Accessible` in the document, which makes
    // an attached object whether or not anyone listens.
    for (const char* quiet : {"pill", "symbolPill", "button"})
        EXPECT_EQ(attachedObjectsUnder(itemOf(quiet)), 0) << quiet;
    // Renamed while no one listened: the reader gets the newest name.
    itemOf("pill")->setProperty("title", "Succeeded");
    // The new titles and the new tip are those of the twins, so that the names can be compared
    // pair by pair once the reader is there.
    itemOf("symbolPill")->setProperty("title", "Stopped");
    itemOf("button")->setProperty("help", "Remove");
    // This pill has a name from the document, so its new title must not show up when the reader
    // starts.
    itemOf("ownName")->setProperty("title", "Failed again");

    // The reader starts only now, after the items were made and renamed. Moving this line up would
    // test updates to a listening reader instead of a late start.
    QAccessible::setActive(true);
    const std::pair<const char*, const char*> twins[] = {
        {"pill", "pillInQml"}, {"symbolPill", "symbolPillInQml"}, {"button", "buttonInQml"}};
    for (const auto& [made, inQml] : twins) {
        SCOPED_TRACE(made);
        QAccessibleInterface* late = accessibleOf(root, made);
        QAccessibleInterface* twin = accessibleOf(root, inQml);
        ASSERT_TRUE(late && twin);
        EXPECT_EQ(late->role(), twin->role());
        EXPECT_EQ(late->text(QAccessible::Name), twin->text(QAccessible::Name));
        // The button and its twin were both disabled from the start, so this also shows that a
        // late reader learns of a state set before it came.
        EXPECT_EQ(bitsOf(late->state()), bitsOf(twin->state()));
        // A pill draws its title in parts of its own. An equal number of children shows that the
        // late start exposes none of them beyond what the QML form does.
        EXPECT_EQ(late->childCount(), twin->childCount());
        // Still following its title or tip.
        itemOf(made)->setProperty(made == std::string_view("button") ? "help" : "title", "Copied");
        EXPECT_EQ(late->text(QAccessible::Name), "Copied");
    }
    EXPECT_EQ(accessibleOf(root, "ownName")->text(QAccessible::Name), "Last run failed");
    EXPECT_EQ(accessibleOf(root, "pill")->role(), QAccessible::StaticText);
    EXPECT_EQ(accessibleOf(root, "button")->role(), QAccessible::Button);

    AccessibleTree tree(fixture.window());
    // The loop renamed three items, so 3 means each is read once. A pill whose drawn title were
    // read beside its own name would raise the count.
    EXPECT_EQ(tree.count("Copied"), 3) << tree.dump();
    // The pill has moved on to "Copied", so the one left with this name is its QML twin, also read
    // once.
    EXPECT_EQ(tree.count("Succeeded"), 1) << tree.dump();
}
