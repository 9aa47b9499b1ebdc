// Draws the endpoint picker offscreen (empty, half, full, locked, without connections, with the database
// list open) in light and dark to <build>/endpoints-renders, drives it with the mouse and the keyboard,
// and checks that its views log no warning and are all in the accessibility tree.
#include "tests/support/view/AccessibleTree.h"
#include "Connections.h"
#include "tests/support/view/QmlFixture.h"
#include "tests/support/view/ViewTesting.h"

#include "features/endpoints/choosing/EndpointSelection.h"

#include <QMimeData>
#include <QQmlContext>
#include <QQmlExpression>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <gtest/gtest.h>

// Links in the statically built QML module so that the import in the view below resolves. It must
// stay at global scope, since the macro declares a function defined there.
Q_IMPORT_QML_PLUGIN(Pindrel_EndpointsPlugin)

using namespace pindrel;
using namespace pindrel::test;

namespace {

// A minimal host for the picker. The chooser is required, so it has to be passed at load, and the
// width leaves the same margin on the right as x does on the left.
const QByteArray view = R"(
import QtQuick
import Pindrel.Design
import Pindrel.Endpoints

Item {
    id: root
    required property QtObject chooser
    Rectangle { anchors.fill: parent; color: Theme.palette.canvas }
    EndpointPicker {
        x: Theme.metrics.space7
        y: Theme.metrics.space7
        width: parent.width - 2 * Theme.metrics.space7
        model: root.chooser
    }
}
)";

// Chosen so that the filters below have known results: "ORDERS" finds two names, "raw" and "stag"
// one each, and "zzz" none.
const QStringList manyDatabases{"analytics", "analytics_2023", "billing", "crm", "inventory", "orders",
                                "orders_archive", "reports", "staging", "warehouse_raw"};

// Tests act on the chooser directly or through clicks and keys, and read the result from the same
// chooser, so both routes can be mixed. The recorder comes first so that it is listening before
// the fixture is built.
struct PickerView : ::testing::Test {
    WarningRecorder recorder;
    QmlFixture fixture;
    EndpointSelection chooser;

    void SetUp() override
    {
        AccessibleTree::activate();
        auto connections = threeConnections();
        connections.push_back(savedConnection("c-legacy", "legacy-crm", "mariadb_10", "MariaDB 10", "10.0.4.17", 3306));
        chooser.setConnections(connections);
        chooser.setDatabases("c-orders", {"orders", "billing", "crm"});
        chooser.setDatabases("c-warehouse", manyDatabases);
        chooser.setDatabases("c-replica", {"orders"});
        chooser.setMayCreateTargetDatabase(true);
        // A fatal failure in SetUp keeps the test body from running, so tests can take the view as
        // loaded.
        ASSERT_NE(fixture.load(view, {980, 600}, {{"chooser", QVariant::fromValue<QObject*>(&chooser)}}), nullptr);
        fixture.window().show();
    }

    // Handling one event can post others, so five rounds are run before the grab. Many callers
    // drop the image and use this only to let the view catch up.
    QImage settle()
    {
        for (int i = 0; i < 5; ++i)
            QCoreApplication::processEvents();
        return fixture.grab();
    }

    // Saves one picture for each look. afterLook runs after the look changes and before the grab,
    // so it runs twice, the second time on the state the first left behind; it must be harmless to
    // repeat.
    void saveLooks(const QString& name, const std::function<void()>& afterLook = {})
    {
        for (AppearancePreference look : {AppearancePreference::light, AppearancePreference::dark}) {
            fixture.theme().setSelection({Accent::violet, look, Ambience::aurora});
            if (afterLook)
                afterLook();
            saveRender(settle(), QStringLiteral("picker-%1-%2").arg(name, rawValue(look)));
        }
    }

    QList<QQuickItem*> items() { return descendants(fixture.window().contentItem()); }

    // Finds the visible, clickable item for a connection id, passing over items that carry the
    // same id but cannot be clicked. Gives null if there is none, which click() turns into a
    // failure.
    QQuickItem* chip(const QString& id)
    {
        for (QQuickItem* item : items())
            if (item->isVisible() && item->property("clickable").toBool()
                && item->property("connectionId").toString() == id)
                return item;
        return nullptr;
    }

    QQuickItem* named(const char* objectName)
    {
        for (QQuickItem* item : items())
            if (item->objectName() == QLatin1String(objectName))
                return item;
        return nullptr;
    }

    // Counts visible buttons whose accessible description ends in " database", in tree order: 0 is
    // the source's and 1 the target's when both are shown. If only one is shown it is number 0,
    // whichever side it belongs to.
    QQuickItem* databaseField(int which)
    {
        int seen = 0;
        for (QQuickItem* item : items())
            if (item->isVisible() && item->inherits("QQuickAbstractButton")
                && item->property("accessibleDescription").toString().endsWith(" database"))
                if (seen++ == which)
                    return item;
        return nullptr;
    }

    // Settles after the click so that callers can check its effect at once. A null item fails the
    // test but returns only from here.
    void click(QQuickItem* item)
    {
        ASSERT_TRUE(item);
        fixture.click(item);
        settle();
    }
};

} // namespace

// Each picture builds on the state before it, so the steps cannot be reordered freely. The lock is
// lifted before the connections are removed, so the last picture shows their absence alone.
TEST_F(PickerView, EveryStateInLightAndDark)
{
    saveLooks("empty");
    chooser.chooseSource("c-orders");
    saveLooks("half");
    chooser.chooseSourceDatabase("orders");
    chooser.chooseTarget("c-warehouse");
    chooser.nameNewTargetDatabase("orders_copy");
    saveLooks("full");
    chooser.chooseTargetDatabase("analytics");
    chooser.setEndpointsLocked(true);
    saveLooks("locked");
    chooser.setEndpointsLocked(false);
    chooser.setConnections({});
    saveLooks("no-connections");
    EXPECT_TRUE(recorder.warnings().isEmpty()) << recorder.warnings().join(u'\n').toStdString();
}

TEST_F(PickerView, DatabaseListOpenWithAndWithoutAFilter)
{
    chooser.chooseSource("c-orders");
    chooser.chooseSourceDatabase("billing");
    chooser.chooseTarget("c-warehouse");
    chooser.chooseTargetDatabase("orders");
    settle();
    // A click toggles the list. Without the test of "showing", the click for the second look would
    // close the list opened for the first.
    saveLooks("source-databases", [&] {
        if (!databaseField(0)->property("showing").toBool())
            click(databaseField(0));
    });
    click(databaseField(0)); // closes it
    saveLooks("target-databases-filtered", [&] {
        QQuickItem* field = databaseField(1);
        if (!field->property("showing").toBool())
            click(field);
        QObject* choices = field->property("choices").value<QObject*>();
        choices->setProperty("filter", "ORDERS");
    });
    // The target list is still open from the pictures above, so only the filter has to change.
    saveLooks("target-databases-nothing", [&] {
        databaseField(1)->property("choices").value<QObject*>()->setProperty("filter", "zzz");
    });
    EXPECT_TRUE(recorder.warnings().isEmpty()) << recorder.warnings().join(u'\n').toStdString();
}

TEST_F(PickerView, ClicksOnChipsFillTheSourceThenTheTarget)
{
    settle();
    click(chip("c-orders"));
    EXPECT_EQ(chooser.chosenSourceID(), "c-orders");
    click(chip("c-warehouse"));
    // With both slots filled, another click replaces the target and leaves the source alone.
    click(chip("c-replica"));
    EXPECT_EQ(chooser.chosenSourceID(), "c-orders");
    EXPECT_EQ(chooser.chosenTargetID(), "c-replica");

    click(named("swapButton"));
    EXPECT_EQ(chooser.chosenSourceID(), "c-replica");
    EXPECT_EQ(chooser.chosenTargetID(), "c-orders");

    // The keyboard reaches a chip too: the click rule is the alternative to dragging.
    QQuickItem* legacy = chip("c-legacy");
    ASSERT_TRUE(legacy);
    // Space goes to the item with focus, so the chip is focused first. The target then changes
    // from "c-orders" to "c-legacy".
    legacy->forceActiveFocus();
    QTest::keyClick(&fixture.window(), Qt::Key_Space);
    settle();
    EXPECT_EQ(chooser.chosenTargetID(), "c-legacy");
}

TEST_F(PickerView, ChoosingARowClosesTheListEmptiesTheFilterAndChoosesTheName)
{
    chooser.chooseSource("c-orders");
    chooser.chooseTarget("c-warehouse");
    // Gives the target a typed new name first, so that the check for an empty one below proves
    // that choosing a row clears it.
    chooser.nameNewTargetDatabase("typed");
    settle();
    QQuickItem* field = databaseField(1);
    click(field);
    ASSERT_TRUE(field->property("showing").toBool());
    QObject* choices = field->property("choices").value<QObject*>();
    choices->setProperty("filter", "raw");
    settle();

    QQuickItem* row = nullptr;
    // Searches again after the list has opened, since its rows may not have existed before. If no
    // row matches, click() fails on the null pointer.
    for (QQuickItem* item : items()) // the open list lives in the window's overlay
        if (item->isVisible() && item->property("name").toString() == "warehouse_raw")
            row = item;
    click(row);
    EXPECT_FALSE(field->property("showing").toBool());
    EXPECT_EQ(choices->property("filter").toString(), "");
    EXPECT_EQ(chooser.chosenTargetDatabase(), "warehouse_raw");
    EXPECT_EQ(chooser.newTargetDatabase(), "");

    // Closing without a choice keeps the filter for the next opening.
    click(field);
    // The earlier choice emptied the filter, so "stag" is set afresh and must survive Escape and
    // reopening, still narrowing the list to "staging".
    choices->setProperty("filter", "stag");
    QTest::keyClick(&fixture.window(), Qt::Key_Escape);
    settle();
    EXPECT_FALSE(field->property("showing").toBool());
    click(field);
    EXPECT_EQ(choices->property("filter").toString(), "stag");
    EXPECT_EQ(choices->property("filtered").toStringList(), QStringList({"staging"}));
}

// Only the source is chosen, so its chip's name ends in ", SOURCE" while the warehouse chip has no
// such ending, the source offers its three databases, and the empty target still shows its prompt.
TEST_F(PickerView, EveryControlIsInTheAccessibilityTreeUnderItsName)
{
    chooser.chooseSource("c-orders");
    settle();
    const AccessibleTree tree(fixture.window());
    EXPECT_TRUE(tree.contains(QAccessible::Grouping, "Source")) << tree.dump();
    EXPECT_TRUE(tree.contains(QAccessible::Grouping, "Target")) << tree.dump();
    EXPECT_TRUE(tree.contains(QAccessible::Button, "Swap the source and target, with their databases")) << tree.dump();
    EXPECT_TRUE(tree.contains(QAccessible::Button, QStringLiteral("app@db-primary.internal:3306, MySQL 8 \u00b7 orders-primary, SOURCE")))
        << tree.dump();
    EXPECT_TRUE(tree.contains(QAccessible::Button, QStringLiteral("sync@wh.internal:5432, PostgreSQL 16 \u00b7 analytics-warehouse")))
        << tree.dump();
    EXPECT_TRUE(tree.contains(QAccessible::Button, "Select database (3 available)")) << tree.dump();
    EXPECT_TRUE(tree.contains(QAccessible::StaticText, "Drag a connection here, or pick one below")) << tree.dump();
    EXPECT_TRUE(tree.contains(QAccessible::StaticText, "Connections")) << tree.dump();
}

TEST_F(PickerView, ASlotTakesADroppedIdOfAListedConnectionOnly)
{
    settle();
    QQuickItem* target = nullptr;
    // A slot is recognised by its "slot" object, whose isTarget tells the two sides apart.
    for (QQuickItem* item : items())
        if (item->property("slot").value<QObject*>() && item->property("slot").value<QObject*>()->property("isTarget").toBool())
            target = item;
    ASSERT_TRUE(target);
    const QPoint at = target->mapToScene(QPointF(target->width() / 2, target->height() / 2)).toPoint();

    // Sends the whole enter, move and drop sequence to the window, because a drop area takes a
    // drop only after the drag has entered it. Returns whether the view accepted the drop.
    const auto dropText = [&](const QString& text) {
        QMimeData data;
        data.setText(text);
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&fixture.window(), &enter);
        QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&fixture.window(), &move);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, {});
        QCoreApplication::sendEvent(&fixture.window(), &drop);
        settle();
        return drop.isAccepted();
    };

    EXPECT_FALSE(dropText("c-nothing"));
    // Starts with a listed id, so it shows that the whole text must match, not just its beginning.
    EXPECT_FALSE(dropText("c-orders; DROP TABLE orders"));
    EXPECT_EQ(chooser.chosenTargetID(), "");
    EXPECT_TRUE(dropText("c-warehouse"));
    EXPECT_EQ(chooser.chosenTargetID(), "c-warehouse");
    // A drop fills the slot it lands on, whereas a click would have filled the empty source first.
    EXPECT_EQ(chooser.chosenSourceID(), "");

    chooser.setEndpointsLocked(true);
    settle();
    // The id is a listed one, so only the lock can be the reason for the refusal, and the earlier
    // target must stay.
    EXPECT_FALSE(dropText("c-replica"));
    EXPECT_EQ(chooser.chosenTargetID(), "c-warehouse");
}

TEST_F(PickerView, APoolChipOffersItsIdAsPlainText)
{
    settle();
    QQuickItem* orders = chip("c-orders");
    ASSERT_TRUE(orders);
    // Drag is an attached QML property, so it is read by an expression evaluated in the chip's own
    // context. The id it gives is the same kind of text that the slots accept in the drop test.
    QQmlExpression payload(qmlContext(orders), orders, QStringLiteral("Drag.mimeData[\"text/plain\"]"));
    EXPECT_EQ(payload.evaluate().toString(), "c-orders");
}
