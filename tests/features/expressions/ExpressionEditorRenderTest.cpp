// Draws the expression editor offscreen (a valid, a refused, a NULL result with its sample row, while
// evaluating, and with the engine refusing the call) in light and dark to <build>/expressions-renders,
// drives it with the mouse and the keyboard, and checks that it logs no warning and is all in the
// accessibility tree.
#include "tests/support/view/AccessibleTree.h"
#include "ExpressionTesting.h"
#include "tests/support/view/QmlFixture.h"
#include "tests/support/view/ViewTesting.h"

#include "client/core/EngineHandle.h"
#include "features/expressions/editor/ExpressionEditorModel.h"

#include <QSignalSpy>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <gtest/gtest.h>

// Loads the expression editor into a window with a scripted engine behind it and works it as a
// user would. The engine's reply depends on the expression, so the text given to open() picks the
// state on show. open() returns after the first answer, and the tests then save pictures, search
// the accessibility tree, or send clicks and keys and check the model and signals. The import
// pulls in the statically linked plugin that the scene's Pindrel.Expressions import relies on.
Q_IMPORT_QML_PLUGIN(Pindrel_ExpressionsPlugin)

using namespace pindrel;
using namespace pindrel::test;
using namespace std::chrono_literals;

namespace {

// The handle and the expression are required, so they must be passed along when the scene is
// loaded. The alias lets the C++ side reach the editor inside, and the raised surface takes its
// size from the editor.
const QByteArray view = R"qml(
import QtQuick
import Pindrel.Design
import Pindrel.Expressions

Item {
    id: root
    required property QtObject handle
    required property string expression
    readonly property alias editor: editor
    Rectangle { anchors.fill: parent; color: Theme.palette.canvas }
    Surface {
        anchors.fill: editor
        level: SurfaceLevel.Raised
    }
    ExpressionEditor {
        id: editor
        x: Theme.metrics.space7
        y: Theme.metrics.space7
        width: implicitWidth
        height: implicitHeight
        engine: root.handle
        connectionId: "c-src"
        database: "sales"
        table: "customers"
        column: "name"
        sourceType: "varchar(255)"
        targetType: "text"
        sourceEngine: "mysql_8"
        expression: root.expression
    }
}
)qml";

// The pieces join into one JSON array. The email entry has no value and stands for NULL, while
// notes holds an empty string.
const std::string sample = R"([{"column":"id","value":"1042"},{"column":"name","value":"Ada Lovelace"},)"
                           R"({"column":"email"},{"column":"notes","value":""}])";

// The order of the members matters. The recorder is built first and outlives the scene, the handle
// needs the engine's client, and the fixture goes before the handle its scene uses. The root
// points to the scene loaded last.
struct EditorView : ::testing::Test {
    WarningRecorder recorder;
    ExpressionEngine engine;
    EngineHandle handle{engine.client()};
    QmlFixture fixture;
    QQuickItem* root = nullptr;

    void SetUp() override
    {
        // Switched on before a scene is loaded, so that its items are created with accessibility
        // active.
        AccessibleTree::activate();
        engine.answer([](const ReceivedRequest& r) {
            if (asks(r, "UPPER(nme)"))
                return okReply(record(false, std::nullopt, "Unknown column 'nme' in 'field list'", true, sample));
            if (asks(r, "`email`"))
                return okReply(record(true, std::nullopt, std::nullopt, true, sample));
            // The delay keeps the evaluation running while both looks are drawn: two settles of
            // 300 ms take 600 of the 1500 ms.
            if (asks(r, "UPPER(`name`)"))
                return okReply(record(true, "ADA LOVELACE", std::nullopt, true, sample), 1500ms);
            // Here the call fails with an HTTP error, which the editor shows differently from an
            // expression that the engine evaluated and refused.
            if (asks(r, "LEFT(name, 5)"))
                return ScriptedReply{FakeEngine::reply(
                    404, R"({"code":"database_not_found","message":"The server has no database sales.","recoverable":false})")};
            return okReply(record(true, "Ada Lovelace", std::nullopt, true, sample));
        });
    }

    // Two steps: the root's alias gives the QML editor, and that item's own editor property gives
    // the C++ model. It needs a scene from open().
    ExpressionEditorModel* model() { return root->property("editor").value<QObject*>()->property("editor").value<ExpressionEditorModel*>(); }

    // Returns void because the ASSERT macros leave the function without a value. Waiting here
    // means that a test starts from an answered expression.
    void open(const QString& expression)
    {
        root = fixture.load(view, {600, 620},
                            {{"handle", QVariant::fromValue<QObject*>(&handle)}, {"expression", expression}});
        ASSERT_NE(root, nullptr);
        fixture.window().show();
        ASSERT_TRUE(waitUntil([&] { return !model()->evaluator()->pending(); }));
    }

    QImage settle()
    {
        // Lets the spinner fade in.
        settleFor(300);
        return fixture.grab();
    }

    void saveLooks(const QString& name)
    {
        // Both looks are drawn from the same loaded scene; only the theme changes, and the scene
        // settles again before each picture.
        for (AppearancePreference look : {AppearancePreference::light, AppearancePreference::dark}) {
            fixture.theme().setSelection({Accent::violet, look, Ambience::aurora});
            saveRender(settle(), QStringLiteral("expression-editor-%1-%2").arg(name, rawValue(look)));
        }
    }

    QQuickItem* named(const char* objectName)
    {
        for (QQuickItem* item : descendants(fixture.window().contentItem()))
            if (item->objectName() == QLatin1String(objectName))
                return item;
        return nullptr;
    }

    // Finds a button by its visible label. Hidden ones are skipped, and the check on the base
    // class covers every kind of button derived from it. Gives null if there is none, which
    // click() turns into a failure.
    QQuickItem* button(const QString& name)
    {
        for (QQuickItem* item : descendants(fixture.window().contentItem()))
            if (item->isVisible() && item->inherits("QQuickAbstractButton") && item->property("text").toString() == name)
                return item;
        return nullptr;
    }

    void click(QQuickItem* item)
    {
        ASSERT_TRUE(item);
        fixture.click(item);
        settle();
    }
};

} // namespace

TEST_F(EditorView, EveryStateInLightAndDark)
{
    open("name");
    saveLooks("valid");
    open("UPPER(nme)");
    saveLooks("invalid");
    open("`email`");
    model()->setShowSample(true);
    saveLooks("null");
    open("name");
    // On this MySQL column the first suggestion is UPPER(`name`), the expression with the delayed
    // reply. It is applied through the model because a click would use up part of that delay by
    // settling.
    model()->applySuggestion(0);
    ASSERT_TRUE(model()->running());
    saveLooks("evaluating");
    open("LEFT(name, 5)");
    saveLooks("failed");
    // Checked once at the end, so it covers the warnings of all five states.
    EXPECT_TRUE(recorder.warnings().isEmpty()) << recorder.warnings().join(u'\n').toStdString();
}

TEST_F(EditorView, EveryControlAndTextIsNamed)
{
    open("`email`");
    // The sample row starts closed, and its texts are looked for below.
    model()->setShowSample(true);
    settle();
    const AccessibleTree tree(fixture.window());
    // A name may occur more than once: NULL is both the result and the email value of the sample
    // row. That is why at least one match is asked for.
    for (const char* name : {"Column expression", "customers.name — varchar(255) into text", "SQL", "Uppercase",
                             "Default empty", "Truncate", "Status code", "Preview against a real row", "result",
                             "NULL", "Sample input row", "id", "1042", "''", "Clear", "Cancel", "Save expression"})
        EXPECT_GE(tree.count(QString::fromUtf8(name)), 1) << name << "\n" << tree.dump();
    EXPECT_TRUE(tree.contains(QAccessible::EditableText, "Column expression")) << tree.dump();
    EXPECT_TRUE(tree.contains(QAccessible::Button, "Save expression")) << tree.dump();
}

TEST_F(EditorView, ChipTypingAndSaveThroughTheView)
{
    open("");
    // The editor is reached as a plain QObject here, so its signals are named by text.
    QSignalSpy saved(root->property("editor").value<QObject*>(), SIGNAL(saved(QString)));
    auto* input = named("expressionInput");
    ASSERT_TRUE(input);

    click(button("Truncate"));
    EXPECT_EQ(input->property("text").toString(), "LEFT(`name`, 60)");
    ASSERT_TRUE(waitUntil([&] { return model()->canSave(); }));
    click(named("saveExpression"));
    ASSERT_EQ(saved.count(), 1);
    EXPECT_EQ(saved.at(0).at(0).toString(), "LEFT(`name`, 60)");

    // Typed text reaches the draft and waits out the debounce before Save comes back.
    input->forceActiveFocus();
    // Moves the cursor to the end, so that the space is added after the expression and not inside
    // it.
    QTest::keyClick(&fixture.window(), Qt::Key_End);
    QTest::keyClick(&fixture.window(), ' ');
    EXPECT_EQ(model()->draft(), "LEFT(`name`, 60) ");
    // One trailing space is enough to make the draft differ from the evaluated text, so Save goes
    // off again.
    EXPECT_FALSE(model()->canSave());
    // No fake clock is used here: the wait spans the real debounce and the reply.
    ASSERT_TRUE(waitUntil([&] { return model()->canSave(); }));

    click(button("Clear"));
    EXPECT_EQ(input->property("text").toString(), "");
    QSignalSpy cancelled(root->property("editor").value<QObject*>(), SIGNAL(cancelled()));
    click(button("Cancel"));
    EXPECT_EQ(cancelled.count(), 1);
    // Still the one save from before: neither Clear nor Cancel hands over an expression.
    EXPECT_EQ(saved.count(), 1);
}
