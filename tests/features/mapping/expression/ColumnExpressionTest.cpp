// The column grid's expression editor: what it is handed for a column pair, and the grid opening it from a
// row's expression cell, storing what Save hands back and nothing on Cancel, or saying that a source
// database is missing. Drawn open in light and dark to <build>/mapping-renders, with no QML warning.
#include "tests/support/view/AccessibleTree.h"
#include "tests/support/view/QmlFixture.h"
#include "tests/support/view/ViewTesting.h"

#include "features/mapping/expression/ColumnExpression.h"
#include "tests/features/mapping/support/MappingEngine.h"

#include <QTest>

namespace pindrel::test {
namespace {

// The view tests script, count and read back evaluations under this one key, so the scripted reply
// and the counts concern the same route.
const std::string evaluateRoute = "POST /v1/expressions/evaluate";

/// Answers every evaluation with the upper-cased customer name of a sample row.
ScriptedReply evaluated(const ReceivedRequest&)
{
    // The request is ignored, so the opening evaluation and the one after a suggestion get the
    // same answer. Tests tell them apart by the number of requests, not by the result.
    return ScriptedReply{FakeEngine::reply(
        200, R"({"ok":true,"result":"1042.50","row_found":true,)"
             R"("sample":[{"column":"id","value":"7"},{"column":"customer_id","value":"31"},{"column":"total","value":"1042.5"}]})")};
}

class ColumnExpressionInputs : public MappingFixture {
protected:
    // Discovery runs first because the filter and the expression are written to the orders pair,
    // which comes from the discovered mapping. Both are set before any open, so each test starts
    // from a pair that already has values to hand over.
    void SetUp() override
    {
        discovered();
        await([&](auto done) { model->loadConnections(done); });
        model->setFilter(QStringLiteral("orders"), QStringLiteral("total > 0"));
        model->setExpression(QStringLiteral("orders"), QStringLiteral("total"), QStringLiteral("ROUND(total, 2)"));
        inputs.setMapping(model.get());
    }
    ColumnExpression inputs;
};

TEST_F(ColumnExpressionInputs, TheEditorGetsTheSourceEndAndThePairsValues)
{
    // The pair is named here and not taken from the selection. The source connection and database,
    // the pair's filter and the column's own expression are then all read for orders and total.
    inputs.open(QStringLiteral("orders"), QStringLiteral("total"));
    EXPECT_TRUE(inputs.available());
    EXPECT_EQ(inputs.connectionId(), "c-src");
    EXPECT_EQ(inputs.database(), "shop");
    EXPECT_EQ(inputs.table(), "orders");
    EXPECT_EQ(inputs.column(), "total");
    EXPECT_EQ(inputs.sourceType(), "int");
    EXPECT_EQ(inputs.targetType(), "int");
    EXPECT_EQ(inputs.filter(), "total > 0");
    EXPECT_EQ(inputs.expression(), "ROUND(total, 2)");
    EXPECT_EQ(inputs.sourceEngine(), "mysql_8");
    ASSERT_TRUE(qobject_cast<EngineHandle*>(inputs.engine()));
    // The handle is compared by socket path, not by address: what matters is that the editor's
    // evaluations reach the same engine as the model.
    EXPECT_EQ(qobject_cast<EngineHandle*>(inputs.engine())->client().socketPath(), model->client().socketPath());

    // Save goes to the pair it was opened for, wherever the selection has moved since.
    model->setSelectedTable(QStringLiteral("customers"));
    inputs.save(QStringLiteral("total * 2"));
    EXPECT_EQ(columnNamed("orders", "total").expression, "total * 2");
    EXPECT_EQ(columnNamed("customers", "id").expression, "");
}

// An empty name and no name are different states of the source database: QString() leaves the
// editor available, std::nullopt does not. Opening is repeated after each change, so the test does
// not rely on available() following the model by itself.
TEST_F(ColumnExpressionInputs, AnEmptySourceDatabaseIsChosenAnAbsentOneIsNot)
{
    model->setSourceDatabase(QString());
    inputs.open(QStringLiteral("orders"), QStringLiteral("total"));
    EXPECT_TRUE(inputs.available());
    model->setSourceDatabase(std::nullopt);
    inputs.open(QStringLiteral("orders"), QStringLiteral("total"));
    EXPECT_FALSE(inputs.available());
    // The database is given again after the connection is cleared, so a missing connection is the
    // only reason left for the editor to be unavailable.
    model->setSourceConnectionID(std::nullopt);
    model->setSourceDatabase(QStringLiteral("shop"));
    inputs.open(QStringLiteral("orders"), QStringLiteral("total"));
    EXPECT_FALSE(inputs.available());
}

// Holds only the column grid on the theme's canvas. SetUp finds the grid by the object name
// "columns", and the root's required mapping property has to be passed when the view is loaded.
const QByteArray gridView = R"(
import QtQuick
import Pindrel.Design
import Pindrel.Mapping

Item {
    id: root
    required property var mapping
    Rectangle { anchors.fill: parent; color: Theme.palette.canvas }
    ColumnPairGrid {
        objectName: "columns"
        x: Theme.metrics.space7
        y: Theme.metrics.space7
        width: parent.width - 2 * Theme.metrics.space7
        mapping: root.mapping
    }
}
)";

class ColumnExpressionView : public MappingFixture {
protected:
    // The reply is scripted before the window exists, so the first evaluation an opened editor
    // sends is already answered. The table is selected before loading, so the grid has the orders
    // pair to show from the start.
    void SetUp() override
    {
        fake.script(evaluateRoute, evaluated);
        discovered();
        await([&](auto done) { model->loadConnections(done); });
        model->setSelectedTable(QStringLiteral("orders"));
        AccessibleTree::activate();
        QQuickItem* root = fixture.load(gridView, {960, 760}, {{"mapping", QVariant::fromValue<QObject*>(model.get())}});
        // A fatal failure in SetUp keeps googletest from running the test body, which is why the
        // tests use the window and the grid without checking them again.
        ASSERT_NE(root, nullptr);
        fixture.window().show();
        for (QQuickItem* item : descendants(root))
            if (item->objectName() == "columns")
                grid = item;
        ASSERT_TRUE(grid);
        settle();
    }
    QImage settle() { return fixture.settledGrab(); }
    void saveLooks(const QString& name) { fixture.saveInBothLooks(QStringLiteral("expression-from-grid-") + name); }
    // Searches from the window's content item, not from the grid, so items of an open pop-over are
    // found too. Hidden items are passed over, and null means that nothing visible matched.
    QQuickItem* find(const std::function<bool(QQuickItem*)>& match)
    {
        for (QQuickItem* item : descendants(fixture.window().contentItem()))
            if (item->isVisible() && match(item))
                return item;
        return nullptr;
    }
    // A missing item is a fatal failure, but it returns from this helper only and the calling test
    // goes on. Settling afterwards lets the effects of the click show before the next lookup.
    void click(QQuickItem* item)
    {
        ASSERT_TRUE(item);
        fixture.click(item);
        settle();
    }
    void openFor(const QString& column)
    {
        // The cell of a row is found by its object name, for example "expression-total" for the
        // column total.
        click(find([&](QQuickItem* i) { return i->objectName() == "expression-" + column; }));
    }
    /// The open editor's model.
    QObject* editor()
    {
        // The pop-over is recognised by a non-null "editor" property. Ask again after each opening
        // instead of keeping the pointer, because a reopened pop-over brings a fresh editor.
        QQuickItem* view = find([](QQuickItem* i) { return i->property("editor").value<QObject*>() != nullptr; });
        return view ? view->property("editor").value<QObject*>() : nullptr;
    }
    // The tests read an empty string as closed and a column name as open for that column.
    QString editingFor() const { return grid->property("editingExpressionFor").toString(); }

    // Declared before the fixture, so it is constructed first and already records when the QML is
    // loaded.
    WarningRecorder recorder;
    QmlFixture fixture;
    QQuickItem* grid = nullptr;
};

TEST_F(ColumnExpressionView, SaveStoresTheTextAndClosesCancelStoresNothing)
{
    openFor("total");
    EXPECT_EQ(editingFor(), "total");
    ASSERT_TRUE(editor());
    // An empty expression can be saved at once: wait for the opening evaluation's answer, not for canSave.
    ASSERT_TRUE(waitUntil([&] {
        return fake.count(evaluateRoute) >= 1 && !editor()->property("running").toBool()
               && editor()->property("canSave").toBool();
    })) << "the opening evaluation";
    // The wait above accepts one or more requests; this pins the opening to exactly one.
    ASSERT_EQ(fake.count(evaluateRoute), 1);
    const auto body = json::Json::parse(fake.requests(evaluateRoute).front().body);
    EXPECT_EQ(body.value("connection_id", ""), "c-src");
    saveLooks("open");

    // The editor is known here only as a QObject, so its method is called by name. The new draft
    // needs its own evaluation, hence the wait for a second request before Save is clicked.
    QMetaObject::invokeMethod(editor(), "applySuggestion", Q_ARG(int, 0));
    ASSERT_TRUE(waitUntil([&] { return fake.count(evaluateRoute) >= 2 && editor()->property("canSave").toBool(); }));
    EXPECT_EQ(editor()->property("draft").toString(), "UPPER(`total`)") << "quoted for the MySQL source";
    click(find([](QQuickItem* i) { return i->objectName() == "saveExpression"; }));
    EXPECT_EQ(editingFor(), "");
    EXPECT_EQ(columnNamed("orders", "total").expression, "UPPER(`total`)");
    saveLooks("saved");

    openFor("customer_id");
    ASSERT_TRUE(editor());
    // There is no wait for an evaluation of this draft, since Cancel has to work whatever state it
    // is in.
    QMetaObject::invokeMethod(editor(), "edit", Q_ARG(QString, "customer_id + 1"));
    // Requiring a "pressed" property picks the button itself and not a label inside it that
    // carries the same text.
    click(find([](QQuickItem* i) { return i->property("text").toString() == "Cancel" && i->property("pressed").isValid(); }));
    EXPECT_EQ(editingFor(), "");
    EXPECT_EQ(columnNamed("orders", "customer_id").expression, "");

    // Escape closes it like Cancel.
    openFor("total");
    ASSERT_TRUE(editor());
    EXPECT_EQ(editor()->property("draft").toString(), "UPPER(`total`)") << "a fresh editor on the stored text";
    QTest::keyClick(&fixture.window(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(editingFor(), "");
    EXPECT_EQ(columnNamed("orders", "total").expression, "UPPER(`total`)");
    EXPECT_TRUE(recorder.warnings().isEmpty()) << recorder.warnings().join(u'\n').toStdString();
}

TEST_F(ColumnExpressionView, WithoutASourceDatabaseThePopOverSaysSo)
{
    model->setSourceDatabase(std::nullopt);
    openFor("id");
    EXPECT_EQ(editingFor(), "id");
    // The pop-over is open for id, yet it holds no editor, only the message checked next.
    EXPECT_FALSE(editor());
    EXPECT_TRUE(find([](QQuickItem* i) { return i->property("text").toString() == "Choose a source database first."; }));
    saveLooks("no-source");
    QTest::keyClick(&fixture.window(), Qt::Key_Escape);
    settle();

    // The same cell, opened again once the database is chosen, now gets an editor, so the message
    // was not a lasting state of the grid.
    model->setSourceDatabase(QStringLiteral("shop"));
    openFor("id");
    EXPECT_TRUE(editor());
    EXPECT_TRUE(waitUntil([&] { return fake.count(evaluateRoute) == 1; })) << "the opening evaluation";
    const AccessibleTree tree(fixture.window());
    EXPECT_TRUE(tree.contains(QAccessible::Button, "add expression")) << tree.dump();
    EXPECT_TRUE(recorder.warnings().isEmpty()) << recorder.warnings().join(u'\n').toStdString();
}

} // namespace
} // namespace pindrel::test
