// The target picker: its rules (current row, claims, filter, empty texts) and its pop-over drawn open in
// light and dark to <build>/mapping-renders, with no QML warning.
#include "tests/support/view/AccessibleTree.h"
#include "tests/support/view/QmlFixture.h"
#include "tests/support/view/ViewTesting.h"

#include "features/mapping/picker/TargetChoices.h"

#include <QSignalSpy>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <gmock/gmock.h>

// Tests a picker's rules twice over: directly on a TargetChoices object, and through two pickers
// in a small QML scene. The rule tests feed it choice maps and compare its rows as flat strings,
// so names, trailing texts and the current mark are checked together. The scene tests open and
// filter the pickers in both looks, then read the accessible tree and click the clear row, whose
// result arrives in the scene's own list of picked names. Each scene test starts from a freshly
// loaded window with the table choices set from C++.
Q_IMPORT_QML_PLUGIN(Pindrel_MappingPlugin)

using namespace pindrel;
using namespace pindrel::test;

namespace {

// An empty claimant stands for an unclaimed choice.
QVariantMap choice(const QString& name, const QString& detail = {}, const QString& claimant = {})
{
    return {{"name", name}, {"detail", detail}, {"claimant", claimant}};
}

// The first n of eleven fixed names, so n must stay within 0 to 11. The detail counts from three:
// row 0 reads "3 columns", row 3 "6 columns".
QVariantList tables(int n)
{
    const QStringList names{"orders", "ORDERS_archive", "customers", "order_items", "payments", "products",
                            "audit_log", "facts", "shipments", "returns", "invoices"};
    QVariantList out;
    for (int i = 0; i < n; ++i)
        out.push_back(choice(names[i], QStringLiteral("%1 columns").arg(i + 3)));
    return out;
}

// Flattens each row to "name|trailing", with "|current" added on the current one, so one matcher
// covers order, text and mark.
QStringList rowTexts(const TargetChoices& c)
{
    QStringList out;
    for (const QVariant& r : c.rows()) {
        const QVariantMap m = r.toMap();
        out << m["name"].toString() + "|" + m["trailing"].toString() + (m["isCurrent"].toBool() ? "|current" : "");
    }
    return out;
}

// Eight and nine choices sit on either side of the threshold, so an off-by-one in either direction
// fails.
TEST(TargetChoices, TheFilterFieldComesWithTheNinthChoice)
{
    TargetChoices c;
    c.setChoices(tables(8));
    EXPECT_FALSE(c.searchable());
    c.setChoices(tables(9));
    EXPECT_TRUE(c.searchable());
}

TEST(TargetChoices, FilterCurrentRowClaimsAndEmptyTexts)
{
    TargetChoices c;
    QVariantList list = tables(4);
    list[0] = choice("orders", "5 columns", "orders_v1");     // claimed but current: no note
    list[2] = choice("customers", "4 columns", "clients");    // claimed: the note replaces the detail
    c.setChoices(list);
    // The current name finds its row ignoring case, yet the label keeps the spelling it was set
    // with.
    c.setCurrent("Orders");
    EXPECT_EQ(c.currentLabel(), "Orders");
    EXPECT_THAT(rowTexts(c), ::testing::ElementsAre("orders|5 columns|current", "ORDERS_archive|4 columns",
                                                    "customers|used by clients", "order_items|6 columns"));

    // A filter of blanks alone counts as no filter. " ord " is trimmed and matched ignoring case,
    // so it keeps ORDERS_archive and drops customers.
    c.setFilter("  ");
    EXPECT_EQ(c.rows().size(), 4);
    c.setFilter(" ord ");
    EXPECT_THAT(rowTexts(c), ::testing::ElementsAre("orders|5 columns|current", "ORDERS_archive|4 columns", "order_items|6 columns"));
    c.setFilter("xyz ");
    EXPECT_TRUE(c.rows().isEmpty());
    // The message quotes the filter as typed, with its trailing blank, although matching trims it.
    EXPECT_EQ(c.emptyText(), "Nothing matches \"xyz \".");

    c.setEmptyMessage("The target has no tables.");
    // The filter "xyz " is still set here: with no choices at all, the empty message wins over the
    // no-match text.
    c.setChoices({});
    EXPECT_EQ(c.emptyText(), "The target has no tables.");
    c.setCurrent("");
    EXPECT_EQ(c.currentLabel(), QStringLiteral("\u2014"));
}

TEST(TargetChoices, ChoosingEmptiesTheFilterAndReportsTheNameAsGiven)
{
    TargetChoices c;
    c.setChoices(tables(9));
    c.setCurrent("ORDERS");
    c.setFilter("ord");
    QSignalSpy chosen(&c, &TargetChoices::chosen);
    // The name is reported even though it is already current in another case, and as "orders", not
    // "ORDERS". An empty name is reported too: that is how a selection is cleared.
    c.choose("orders");
    c.choose("");
    ASSERT_EQ(chosen.count(), 2);
    EXPECT_EQ(chosen[0][0].toString(), "orders");
    EXPECT_EQ(chosen[1][0].toString(), "");
    EXPECT_EQ(c.filter(), "");
}

// The first picker gets its choices from SetUp, the second has three of its own and so stays below
// the filter threshold. Chosen names are gathered in the root's list, which the click test reads
// back.
const QByteArray view = R"(
import QtQuick
import Pindrel.Design
import Pindrel.Mapping

Item {
    id: root
    property var picked: []
    Rectangle { anchors.fill: parent; color: Theme.palette.canvas }
    Row {
        x: Theme.metrics.space7
        y: Theme.metrics.space7
        spacing: Theme.metrics.space7
        TargetPicker {
            objectName: "tables"
            width: 220
            accessibleDescription: "Target table of orders"
            current: "orders"
            detail: "5 columns"
            emptyMessage: "The target has no tables."
            onChosen: (name) => root.picked = root.picked.concat([name])
        }
        TargetPicker {
            objectName: "columns"
            width: 220
            accessibleDescription: "Target column of note"
            detail: "text"
            choices: [ { name: "id", detail: "bigint", claimant: "id" }, { name: "note", detail: "text", claimant: "" },
                       { name: "created_at", detail: "timestamp", claimant: "placed_at" } ]
        }
    }
}
)";

// The recorder is declared before the fixture, so it is constructed first and destroyed last.
struct PickerRender : ::testing::Test {
    WarningRecorder recorder;
    QmlFixture fixture;

    void SetUp() override
    {
        AccessibleTree::activate();
        // A fatal failure in SetUp keeps the test body from running on a window that never loaded.
        ASSERT_NE(fixture.load(view, {640, 520}), nullptr);
        fixture.window().show();
        // Eleven choices are enough to bring up the filter field, and the claimed one gives the
        // accessible tree a row with a note.
        QVariantList list = tables(11);
        list[2] = choice("customers", "4 columns", "clients");
        picker("tables")->setProperty("choices", list);
    }

    QQuickItem* picker(const char* name)
    {
        for (QQuickItem* item : descendants(fixture.window().contentItem()))
            if (item->objectName() == QLatin1String(name))
                return item;
        return nullptr;
    }
    QImage settle() { return fixture.settledGrab(); }
    void click(QQuickItem* item)
    {
        // ASSERT returns from this helper only; the calling test goes on.
        ASSERT_TRUE(item);
        fixture.click(item);
        settle();
    }
    // The callback runs once for each look, after the theme is set and before the grab, so it must
    // stand being run twice.
    void saveLooks(const QString& name, const std::function<void()>& afterLook = {})
    {
        for (AppearancePreference look : {AppearancePreference::light, AppearancePreference::dark}) {
            fixture.theme().setSelection({Accent::violet, look, Ambience::aurora});
            if (afterLook)
                afterLook();
            saveRender(settle(), QStringLiteral("target-picker-%1-%2").arg(name, rawValue(look)));
        }
    }
};

TEST_F(PickerRender, OpenWithItsFilterAndClosedInLightAndDark)
{
    QQuickItem* tablesPicker = picker("tables");
    saveLooks("closed");
    saveLooks("open", [&] {
        // The picker is still open on the second look, so a bare click would act on an open picker
        // instead of opening it.
        if (!tablesPicker->property("showing").toBool())
            click(tablesPicker);
    });
    QObject* rules = tablesPicker->property("rules").value<QObject*>();
    // Sets the filter on the rules object itself, without typing into the field. "ORD" leaves
    // three of the eleven tables and "xyz" none.
    saveLooks("filtered", [&] { rules->setProperty("filter", "ORD"); });
    saveLooks("nothing", [&] { rules->setProperty("filter", "xyz"); });
    rules->setProperty("filter", "");
    click(tablesPicker);
    saveLooks("columns-open", [&] {
        if (!picker("columns")->property("showing").toBool())
            click(picker("columns"));
    });
    // Checked last, so warnings from every look drawn above count.
    EXPECT_TRUE(recorder.warnings().isEmpty()) << recorder.warnings().join(u'\n').toStdString();
}

TEST_F(PickerRender, RowsAreReadOutAndAClickChoosesAndCloses)
{
    QQuickItem* tablesPicker = picker("tables");
    click(tablesPicker);
    // Read after the click, when the rows are on screen.
    const AccessibleTree tree(fixture.window());
    EXPECT_TRUE(tree.contains(QAccessible::Button, "Target table of orders")) << tree.dump();
    EXPECT_TRUE(tree.contains(QAccessible::ListItem, "Clear selection")) << tree.dump();
    EXPECT_TRUE(tree.contains(QAccessible::ListItem, "customers, used by clients")) << tree.dump();

    QQuickItem* clear = nullptr;
    for (QQuickItem* item : descendants(fixture.window().contentItem()))
        if (item->isVisible() && item->property("isClear").toBool())
            clear = item;
    click(clear);
    EXPECT_FALSE(tablesPicker->property("showing").toBool());
    // The view's root is the content item's first child. One empty string in the list shows that
    // clearing was reported once, which an empty list would not.
    const QStringList picked = fixture.window().contentItem()->childItems().front()->property("picked").toStringList();
    EXPECT_EQ(picked, QStringList{QString()});
}

} // namespace
