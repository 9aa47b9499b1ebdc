// Text, search and form fields: the static imitation inside glass, masking, heights and borders, typing.
#include "tests/support/view/QmlFixture.h"

#include "design/kit/FieldText.h"

#include <QAccessible>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

// Checks the fields at two levels: first the plain functions that choose the displayed text and
// the accessible name, then the QML views built from one shared scene. In that scene the root's
// host string links the C++ side to the fields: typing into the first field writes it, and both
// that field and the one inside the glass item read it back. Tests reach the fields through the
// root's alias properties and look at the item tree below them for colours, fonts and visibility.
// Each view test loads its own scene, so no text or focus carries over from one to the next.
TEST(FieldImitationText, PromptTextAndMask)
{
    struct Case {
        const char* name;
        QString text, prompt;
        bool secure;
        QString expected;
    };
    // The masked sample has six ordinary characters and one outside the basic plane, which a
    // QString stores as two UTF-16 units. Its size() is therefore 8, yet seven bullets are
    // expected: the mask counts code points, not QChars. The markup sample must come back with its
    // tags intact.
    const std::vector<Case> cases{
        {"empty shows the prompt", "", "Host", false, "Host"},
        {"text shows word for word", "<b>db</b>", "Host", false, "<b>db</b>"},
        {"secure text is masked per character", "s3cr\u00e9t\U0001F511", "Password", true, "\u2022\u2022\u2022\u2022\u2022\u2022\u2022"},
        {"empty secure shows the prompt", "", "Password", true, "Password"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(imitationText(c.text, c.prompt, c.secure), c.expected) << c.name;
    FieldText text;
    EXPECT_TRUE(text.showsPrompt(""));
    // A single space already counts as text: only an empty string brings the prompt back, with no
    // trimming.
    EXPECT_FALSE(text.showsPrompt(" "));
    // A label takes precedence as the accessible name, and the prompt stands in only when the
    // label is empty.
    EXPECT_EQ(text.accessibleName("", "Search tables"), "Search tables");
    EXPECT_EQ(text.accessibleName("Host", "db.example.com"), "Host");
}

namespace {

// The aliases expose ids, which C++ cannot look up by itself, as properties of the root. The first
// field binds its text to host and writes edits back in onTextEdited, closing the loop; the inner
// field only reads host. The flat property gives tests a plain switch for the attached Environment
// value.
const QByteArray fieldsQml = R"qml(
import QtQuick
import Pindrel.Design
Item {
    property alias text: textField
    property alias mono: monoField
    property alias secret: secretField
    property alias search: searchField
    property alias form: formField
    property alias glass: glass
    property string host: ""
    Column {
        PindrelTextField { id: textField; width: 240; prompt: "Host"; text: host; onTextEdited: host = textField.text }
        PindrelTextField { id: monoField; width: 240; prompt: "Schema"; text: "public"; monospaced: true }
        PindrelTextField { id: secretField; width: 240; prompt: "Password"; text: "hunter2"; secure: true }
        SearchField { id: searchField; width: 240; prompt: "Filter tables" }
        FormField { id: formField; label: "Port"; hint: "Default 5432"; PindrelTextField { width: 120; prompt: "5432" } }
        Item {
            id: glass
            width: 240; height: 40
            property bool flat: false
            Environment.pindrelFlattened: flat
            PindrelTextField { objectName: "inner"; width: 240; prompt: "Database"; text: host }
        }
    }
}
)qml";

// Gives null when the property is missing or holds no item, so a renamed alias shows up as a null
// pointer in the caller.
QQuickItem* propertyItem(QQuickItem* root, const char* name) { return root->property(name).value<QQuickItem*>(); }

// Returns the first Text that is visible, counting hidden ancestors as hidden. An editable
// TextInput is not a QQuickText, so the live input never matches, and what is found in a flattened
// field is its static drawing.
QQuickItem* visibleText(QQuickItem* field)
{
    for (QQuickItem* item : field->findChildren<QQuickItem*>())
        if (item->isVisible() && item->inherits("QQuickText") && item->property("text").isValid())
            return item;
    return nullptr;
}

} // namespace

TEST(PindrelTextFieldView, TypingWritesTheBindingAndReturnAccepts)
{
    QmlFixture fixture;
    QQuickItem* root = fixture.load(fieldsQml, {400, 300});
    ASSERT_NE(root, nullptr);
    fixture.window().show();
    fixture.window().requestActivate();
    QQuickItem* field = propertyItem(root, "text");
    // The keys below are sent to the window, which passes them to the item with active focus, so
    // focus must be on this field before typing starts.
    field->forceActiveFocus();
    for (char c : std::string("db-1"))
        QTest::keyClick(&fixture.window(), c);
    EXPECT_EQ(root->property("host").toString(), "db-1");
    // Writing host from outside after typing shows that the binding on text survived the edits.
    // Had typing replaced it, the field would still read "db-1".
    root->setProperty("host", "replica");
    EXPECT_EQ(field->property("text").toString(), "replica");
    // The spy counts only signals emitted after it is created, so it must exist before Return is
    // pressed.
    QSignalSpy accepted(field, SIGNAL(accepted()));
    QTest::keyClick(&fixture.window(), Qt::Key_Return);
    EXPECT_EQ(accepted.count(), 1);
}

TEST(PindrelTextFieldView, FlattenedDrawsAStaticImitationThatFollowsTheText)
{
    QmlFixture fixture;
    QQuickItem* root = fixture.load(fieldsQml, {400, 300});
    ASSERT_NE(root, nullptr);
    fixture.window().show();
    QQuickItem* glass = propertyItem(root, "glass");
    auto* inner = glass->findChild<QQuickItem*>("inner");
    ASSERT_NE(inner, nullptr);
    auto* input = inner->property("input").value<QQuickItem*>();
    EXPECT_TRUE(input->isVisible());

    // One property write goes through the attached Environment value to the field, which must swap
    // its live input for the drawing at once, with no event processing in between.
    glass->setProperty("flat", true);
    EXPECT_TRUE(inner->property("flattened").toBool());
    EXPECT_FALSE(input->isVisible());
    EXPECT_FALSE(input->isEnabled());
    const Palette p = fixture.theme().palette();
    QQuickItem* shown = visibleText(inner);
    ASSERT_NE(shown, nullptr);
    // Host is still empty here, so the drawing shows the prompt in the tertiary colour. The same
    // Text item is then kept while host becomes "orders", so it has to update in place, both in
    // text and in colour.
    EXPECT_EQ(shown->property("text").toString(), "Database");
    EXPECT_EQ(shown->property("color").value<QColor>(), p.textTertiary);
    root->setProperty("host", "orders");
    EXPECT_EQ(shown->property("text").toString(), "orders");
    EXPECT_EQ(shown->property("color").value<QColor>(), p.textPrimary);

    // It cannot be typed into.
    inner->forceActiveFocus();
    for (char c : std::string("xyz"))
        QTest::keyClick(&fixture.window(), c);
    EXPECT_EQ(root->property("host").toString(), "orders");
}

TEST(FieldViews, HeightsBordersFontsMaskAndNames)
{
    QmlFixture fixture;
    QQuickItem* root = fixture.load(fieldsQml, {400, 300});
    ASSERT_NE(root, nullptr);
    fixture.grab();
    const Palette p = fixture.theme().palette();
    const Typography& t = Typography::standard();
    QQuickItem* text = propertyItem(root, "text");
    QQuickItem* search = propertyItem(root, "search");
    // With the next check this fixes both heights: 32 for the text field and so 28 for the search
    // field.
    EXPECT_EQ(text->height() - search->height(), 4);
    EXPECT_EQ(text->height(), 32);

    // Takes the first visible rectangle below the field as its frame, so adding another one ahead
    // of it would change what is measured. Without a rectangle it returns an invalid colour, which
    // equals no valid palette colour. The border is a grouped object, hence the two property
    // reads.
    const auto chromeBorder = [](QQuickItem* field) {
        for (QQuickItem* item : field->findChildren<QQuickItem*>())
            if (item->isVisible() && item->inherits("QQuickRectangle"))
                return item->property("border").value<QObject*>()->property("color").value<QColor>();
        return QColor();
    };
    EXPECT_EQ(chromeBorder(text), p.border);
    EXPECT_EQ(chromeBorder(search), p.hairline);

    auto* monoInput = propertyItem(root, "mono")->property("input").value<QQuickItem*>();
    EXPECT_EQ(monoInput->property("font").value<QFont>(), t.mono);
    EXPECT_EQ(text->property("input").value<QQuickItem*>()->property("font").value<QFont>(), t.body);

    auto* secretInput = propertyItem(root, "secret")->property("input").value<QQuickItem*>();
    EXPECT_EQ(secretInput->property("echoMode").toInt(), 2 /* TextInput.Password */);
    // The mask character can depend on the platform, so the check is only that the plain text is
    // not displayed.
    EXPECT_NE(secretInput->property("displayText").toString(), "hunter2");

    // Screen readers: the prompt names a bare field, the label a field in a form row.
    QAccessibleInterface* searchInput = QAccessible::queryAccessibleInterface(search->property("input").value<QQuickItem*>());
    ASSERT_NE(searchInput, nullptr);
    EXPECT_EQ(searchInput->role(), QAccessible::EditableText);
    EXPECT_EQ(searchInput->text(QAccessible::Name), "Filter tables");
    QQuickItem* form = propertyItem(root, "form");
    QQuickItem* port = nullptr;
    // Looks at direct children only and recognises the field by its prompt, as it has no id or
    // object name. The field must therefore end up as an immediate child of the form row.
    for (QQuickItem* item : form->childItems())
        if (item->property("prompt").toString() == "5432")
            port = item;
    ASSERT_NE(port, nullptr);
    QAccessibleInterface* portInput = QAccessible::queryAccessibleInterface(port->property("input").value<QQuickItem*>());
    // The field's own prompt is "5432", so reading "Port" shows that the row's label reached the
    // input and won over the prompt.
    EXPECT_EQ(portInput->text(QAccessible::Name), "Port");
    QAccessibleInterface* secret = QAccessible::queryAccessibleInterface(secretInput);
    EXPECT_TRUE(secret->state().passwordEdit);
}
