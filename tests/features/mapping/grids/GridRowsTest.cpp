// The grids' rows over a model showing a proposal: what each cell says, the claims a picker shows, the
// texts when there is nothing to choose, and the edits that go back to the model. Then both grids drawn
// with warnings and errors in light and dark to <build>/mapping-renders, with no QML warning.
#include "tests/support/view/AccessibleTree.h"
#include "tests/support/view/QmlFixture.h"
#include "tests/support/view/ViewTesting.h"

#include <QAbstractItemModelTester>
#include <QTest>

#include "features/mapping/grids/ColumnPairRows.h"
#include "features/mapping/grids/TablePairRows.h"
#include "tests/features/mapping/support/MappingEngine.h"


#include <gmock/gmock.h>


namespace pindrel::test {
namespace {

// Starts from the shared warning for a table and adds what concerns one column. The remedy may be
// absent or an empty string; the proposal below uses the empty one to check that it reaches the
// view as empty text.
MappingWarning columnWarning(WarningSeverity severity, std::string table, std::string column, std::string message,
                             std::optional<std::string> remedy = {})
{
    MappingWarning w = warning(severity, std::move(table));
    w.column = std::move(column);
    w.message = std::move(message);
    w.remedy = std::move(remedy);
    return w;
}

/// The fake's proposal with warnings, a filter, estimates and an expression, so every cell has something.
Mapping richProposal()
{
    // The tests rely on the order of the pairs: 0 is orders, 1 is customers and 2 is audit_log,
    // which has no target. Within orders, column 1 is customer_id and column 2 is total.
    Mapping m = proposedMapping();
    // One error and one warning on the same pair show which of them the status cell reports: it
    // reads "1 error", so the error wins.
    m.pairs[0].warnings = std::vector{
        columnWarning(WarningSeverity::error, "orders", "total", "decimal(10,2) values may not fit numeric(8,2).",
                      std::string("Widen the target column or cast the value.")),
        columnWarning(WarningSeverity::warn, "orders", "customer_id", "No index on the target column.", std::string())};
    m.pairs[0].rowEstimate = 2'500'000;
    m.pairs[0].filter = "created_at > '2024-01-01'";
    m.pairs[0].columns[2].expression = "ROUND(total * 1.2, 2) /* gross amount, rounded to the cent */";
    m.pairs[0].columns[1].cast = "bigint";
    m.pairs[1].warnings = std::vector{warning(WarningSeverity::warn, "customers")};
    // Just below 2000, to show that estimates are cut and not rounded up: 1999 becomes "1k". The
    // zero on the next pair is shown as a dash.
    m.pairs[1].rowEstimate = 1999;
    m.pairs[2].rowEstimate = 0;
    return m;
}

class GridRows : public MappingFixture {
protected:
    // The proposal has to be set before discovery, which is what fetches it. The rows are bound
    // only after the target schema has arrived too, because the target pickers list its tables and
    // columns.
    void SetUp() override
    {
        fake.setProposal(richProposal());
        discovered();
        ASSERT_TRUE(waitUntil([&] { return model->targetSchema().has_value(); }));
        tables.setMapping(model.get());
        columns.setMapping(model.get());
    }
    // Cells with several parts come as one map under one role. Anything that is not a map converts
    // to an empty one, so a wrong role shows up as missing keys in the expectation.
    QVariantMap cell(const QAbstractListModel& rows, int row, int role) const
    {
        return rows.data(rows.index(row), role).toMap();
    }
    QString text(const QAbstractListModel& rows, int row, int role) const
    {
        return rows.data(rows.index(row), role).toString();
    }
    /// The claimants the picker of a row shows, as "name:claimant".
    QStringList claims(const QAbstractListModel& rows, int row, int role) const
    {
        // For example "Customers:customers" is the target table Customers taken by the source
        // table customers, while "orders:" is a choice with no claimant shown.
        QStringList out;
        for (const QVariant& c : cell(rows, row, role)["choices"].toList())
            out << c.toMap()["name"].toString() + ":" + c.toMap()["claimant"].toString();
        return out;
    }

    // Both row models stand before their checkers, whose initialisers take their addresses.
    // Members are destroyed in reverse order, so the checkers also go first.
    TablePairRows tables;
    ColumnPairRows columns;
    // Every test's changes to the mapping run through Qt's model checker, from the first reset on.
    QAbstractItemModelTester tablesChecked{&tables, QAbstractItemModelTester::FailureReportingMode::Fatal};
    // In this mode a breach of the item model rules, such as a wrong row count during an insert,
    // aborts the whole test program instead of failing one expectation.
    QAbstractItemModelTester columnsChecked{&columns, QAbstractItemModelTester::FailureReportingMode::Fatal};
};

TEST_F(GridRows, TableRowsShowEachPairsCells)
{
    ASSERT_EQ(tables.rowCount(), 3);
    EXPECT_EQ(tables.countText(), "3 tables");
    EXPECT_EQ(text(tables, 0, TablePairRows::RowsRole), "2.5M");
    EXPECT_EQ(text(tables, 1, TablePairRows::RowsRole), "1k");
    EXPECT_EQ(text(tables, 2, TablePairRows::RowsRole), QStringLiteral("\u2014"));
    EXPECT_EQ(cell(tables, 0, TablePairRows::StatusRole_)["text"], "1 error");
    EXPECT_EQ(cell(tables, 1, TablePairRows::StatusRole_)["text"], "1 warning");
    // A pair without a target still has a row; its status, its target detail and its "paired" flag
    // each say that it is unpaired.
    EXPECT_EQ(cell(tables, 2, TablePairRows::StatusRole_)["text"], "Unpaired");
    EXPECT_EQ(cell(tables, 0, TablePairRows::FilterRole)["help"], "created_at > '2024-01-01'");
    EXPECT_EQ(cell(tables, 1, TablePairRows::FilterRole)["help"], "No filter");
    EXPECT_EQ(cell(tables, 0, TablePairRows::TargetRole)["detail"], "3 cols");
    EXPECT_EQ(cell(tables, 2, TablePairRows::TargetRole)["detail"], "not on target");
    EXPECT_FALSE(cell(tables, 2, TablePairRows::SelectRole)["paired"].toBool());
}

TEST_F(GridRows, ATargetTableIsClaimedOnlyByAnotherSelectedPair)
{
    // Row 0 is the orders pair. Its own hold on the target orders is left out, while Customers is
    // marked as taken by customers.
    EXPECT_THAT(claims(tables, 0, TablePairRows::TargetRole), ::testing::ElementsAre("orders:", "Customers:customers", "facts:"));
    // Now both pairs point at the target orders. The first to claim it is the orders pair, so its
    // own row shows no claimant while the customers row names orders. Customers has been given up
    // and is free in both rows.
    model->setTargetTable("customers", "orders");
    EXPECT_THAT(claims(tables, 0, TablePairRows::TargetRole), ::testing::ElementsAre("orders:", "Customers:", "facts:"));
    EXPECT_THAT(claims(tables, 1, TablePairRows::TargetRole), ::testing::ElementsAre("orders:orders", "Customers:", "facts:"));
}

TEST_F(GridRows, RowsFollowTheModelsSearchFilterAndSelection)
{
    // Rows are activated by position but toggled by name further down, so toggling does not depend
    // on what the filter or the search leaves visible.
    tables.activate(1);
    EXPECT_EQ(model->selectedTable(), "customers");
    EXPECT_EQ(tables.selectedRow(), 1);
    // Index 3 is the unpaired filter, which leaves only audit_log of the three pairs.
    tables.setFilterIndex(3);
    EXPECT_EQ(model->filter(), PairFilter::unpaired);
    ASSERT_EQ(tables.rowCount(), 1);
    EXPECT_EQ(tables.selectedRow(), -1);  // filtered out, still the model's selection
    EXPECT_EQ(model->selectedTable(), "customers");
    // The filter is put back before searching; orders has a target, so the unpaired filter would
    // hide it and the search would find nothing.
    tables.setFilterIndex(0);
    // Upper case on purpose: the text reaches the model as typed, yet it still matches orders.
    tables.setSearch("ORD");
    EXPECT_EQ(model->search(), "ORD");
    ASSERT_EQ(tables.rowCount(), 1);
    tables.toggle("orders");
    EXPECT_FALSE(pairNamed("orders").selected);
}

TEST_F(GridRows, ColumnRowsShowTheSelectedPair)
{
    // The selection is cleared explicitly, so the empty state is tested whatever discovery left
    // selected.
    model->setSelectedTable(std::nullopt);
    EXPECT_FALSE(columns.hasPair());
    EXPECT_EQ(columns.rowCount(), 0);
    model->setSelectedTable("orders");
    ASSERT_TRUE(columns.hasPair());
    EXPECT_EQ(columns.title(), QStringLiteral("orders \u2192 orders"));
    EXPECT_EQ(columns.mappedText(), "3 mapped");
    ASSERT_EQ(columns.rowCount(), 3);
    const QVariantList warnings = columns.warnings();
    ASSERT_EQ(warnings.size(), 2);
    // The column's name is put in front of the message, since the list gathers the warnings of the
    // whole pair.
    EXPECT_EQ(warnings[0].toMap()["text"], "total: decimal(10,2) values may not fit numeric(8,2).");
    EXPECT_EQ(warnings[1].toMap()["remedy"], "");
    EXPECT_EQ(cell(columns, 1, ColumnPairRows::CastRole)["cast"], "bigint");

    // Leaving a column out lowers the count from 3 to 2 at once, before the check it triggers has
    // been answered.
    columns.setIncluded("total", false);
    EXPECT_EQ(columns.mappedText(), "2 mapped");
    drain();  // the include's own check
    // Counted only after the drain; otherwise the include's check could arrive later and look like
    // a request caused by the cast.
    const auto sent = fake.engine.requests().size();
    columns.commitCast("customer_id", " bigint\t");  // unchanged once trimmed: no edit, no check
    drain();
    EXPECT_EQ(fake.engine.requests().size(), sent);
    // Blanks at both ends are trimmed before storing. This cast differs from the stored one even
    // then, so it counts as an edit.
    columns.commitCast("total", "  varchar(20) ");
    EXPECT_EQ(columnNamed("orders", "total").cast, "varchar(20)");

    // An empty filter is the same as none for hasFilter, and the pair then holds the empty text.
    columns.setFilter("");
    EXPECT_FALSE(columns.hasFilter());
    EXPECT_EQ(pairNamed("orders").filter, "");
}

TEST_F(GridRows, ATargetColumnIsClaimedOnlyByAnotherIncludedColumn)
{
    model->setSelectedTable("orders");
    // Both customer_id and total now point at the target customer_id.
    columns.chooseTarget("total", "customer_id");
    // customer_id's own row drops itself; total's row sees the first included claimant.
    EXPECT_THAT(claims(columns, 1, ColumnPairRows::TargetRole), ::testing::ElementsAre("id:id", "customer_id:", "total:"));
    EXPECT_THAT(claims(columns, 2, ColumnPairRows::TargetRole), ::testing::ElementsAre("id:id", "customer_id:customer_id", "total:"));
    // A column that is left out gives up its claim. That leaves total as the one claimant, and its
    // own row does not list itself, so customer_id appears free there.
    columns.setIncluded("customer_id", false);
    EXPECT_THAT(claims(columns, 2, ColumnPairRows::TargetRole), ::testing::ElementsAre("id:id", "customer_id:", "total:"));
}

TEST_F(GridRows, PickersWithoutChoicesSayWhy)
{
    // Without a target table there are no columns to offer, so the picker asks for the table first
    // and the title ends in a dash.
    model->setSelectedTable("audit_log");
    EXPECT_EQ(columns.title(), QStringLiteral("audit_log \u2192 \u2014"));
    EXPECT_EQ(cell(columns, 0, ColumnPairRows::TargetRole)["emptyMessage"], "Choose a target table for audit_log first.");
    EXPECT_EQ(cell(columns, 0, ColumnPairRows::TargetRole)["detail"], "not on target");
    EXPECT_EQ(cell(columns, 0, ColumnPairRows::CastRole)["placeholder"], "no cast");

    // Next comes a target table that exists but has no columns. The pair is pointed at facts, the
    // fake's schema is replaced by one where facts is empty, and only the rediscovery makes the
    // model read it.
    model->setTargetTable("audit_log", "facts");
    fake.setSchema("c-tgt", "warehouse", database("warehouse", {table("facts", {})}));
    await([&](auto done) { model->rediscover("audit_log", done); });
    EXPECT_EQ(cell(columns, 0, ColumnPairRows::TargetRole)["emptyMessage"], "facts has no columns.");
    EXPECT_EQ(cell(tables, 0, TablePairRows::TargetRole)["emptyMessage"], "warehouse holds no tables.");
}

// Both grids are given the same mapping, so the table selected in the model decides which columns
// the lower grid shows. The object names let the tests find each grid.
const QByteArray gridsView = R"(
import QtQuick
import QtQuick.Layouts
import Pindrel.Design
import Pindrel.Mapping

Item {
    id: root
    required property var mapping
    Rectangle { anchors.fill: parent; color: Theme.palette.canvas }
    ColumnLayout {
        x: Theme.metrics.space7
        y: Theme.metrics.space7
        width: parent.width - 2 * Theme.metrics.space7
        spacing: Theme.metrics.space6
        TablePairGrid { objectName: "tables"; mapping: root.mapping; Layout.fillWidth: true }
        ColumnPairGrid { objectName: "columns"; mapping: root.mapping; Layout.fillWidth: true }
    }
}
)";

class GridRender : public GridRows {
protected:
    // This override replaces the base SetUp, so the base has to be called for the proposal and the
    // bound rows to exist. A fatal failure inside it returns only from the base call; googletest
    // still does not run the test body.
    void SetUp() override
    {
        GridRows::SetUp();
        AccessibleTree::activate();
        ASSERT_NE(fixture.load(gridsView, {960, 1180}, {{"mapping", QVariant::fromValue<QObject*>(model.get())}}), nullptr);
        fixture.window().show();
    }
    QImage settle() { return fixture.settledGrab(); }
    void saveLooks(const QString& name) { fixture.saveInBothLooks(QStringLiteral("grids-") + name); }

    // Only items with a "pressed" property count, which finds the button and not the label inside
    // it with the same text. The first visible match wins.
    QQuickItem* withText(const QString& text)
    {
        // From the window's root, so that the pop-overs on its overlay are searched too.
        for (QQuickItem* item : descendants(fixture.window().contentItem()))
            if (item->isVisible() && item->property("text").toString() == text && item->property("pressed").isValid())
                return item;
        return nullptr;
    }
    void click(QQuickItem* item)
    {
        ASSERT_TRUE(item);
        fixture.click(item);
        settle();
    }

    WarningRecorder recorder;
    QmlFixture fixture;
};

TEST_F(GridRender, BothGridsWithWarningsAndErrorsInLightAndDark)
{
    // Three states are drawn in turn: no pair selected, a pair with an error and a warning, and a
    // table without a target.
    model->setSelectedTable(std::nullopt);
    saveLooks("no-pair");
    model->setSelectedTable("orders");
    saveLooks("orders");
    model->setSelectedTable("audit_log");
    saveLooks("unpaired");
    // Taken while audit_log is still selected, because the picker for entry belongs to that
    // table's columns. The names of the table grid's controls do not depend on the selection.
    const AccessibleTree tree(fixture.window());
    EXPECT_TRUE(tree.contains(QAccessible::Button, "Re-read this table from both servers")) << tree.dump();
    EXPECT_TRUE(tree.contains(QAccessible::Button, "Target table of orders")) << tree.dump();
    EXPECT_TRUE(tree.contains(QAccessible::Button, "Target column of entry")) << tree.dump();
    EXPECT_TRUE(tree.contains(QAccessible::CheckBox, "Include orders")) << tree.dump();
    EXPECT_TRUE(recorder.warnings().isEmpty()) << recorder.warnings().join(u'\n').toStdString();
}

TEST_F(GridRender, TheFilterIsStoredOnlyByApplyAndTheResetAsksFirst)
{
    model->setSelectedTable("orders");
    settle();
    click(withText("Edit filter"));
    saveLooks("filter-open");
    // The filter editor is recognised by having both a draft and a table property. Visibility is
    // not asked for, and the last match is kept. The pointer is used again after the editor was
    // closed and reopened, so the item has to survive closing.
    QQuickItem* editor = nullptr;
    for (QQuickItem* item : descendants(fixture.window().contentItem()))
        if (item->property("draft").isValid() && item->property("table").isValid())
            editor = item;
    ASSERT_TRUE(editor);
    EXPECT_EQ(editor->property("draft").toString(), "created_at > '2024-01-01'");

    // Closed by Escape: whatever was typed is dropped.
    editor->setProperty("draft", "id > 3");
    QTest::keyClick(&fixture.window(), Qt::Key_Escape);
    settle();
    EXPECT_EQ(pairNamed("orders").filter, "created_at > '2024-01-01'");

    // Apply with the draft emptied stores the empty text.
    click(withText("Edit filter"));
    editor->setProperty("draft", "");
    click(withText("Apply"));
    EXPECT_EQ(pairNamed("orders").filter, "");
    // The button's label follows the stored filter: "Edit filter" while there is one, "Add filter"
    // once it is empty.
    EXPECT_TRUE(withText("Add filter"));

    QObject* tables = nullptr;
    for (QQuickItem* item : descendants(fixture.window().contentItem()))
        if (item->objectName() == "tables")
            tables = item;
    // The first press has to raise the question instead of resetting, and Cancel has to withdraw
    // it. The reset itself is not confirmed here.
    click(withText("Reset all"));
    EXPECT_TRUE(tables->property("confirmingReset").toBool());
    saveLooks("reset-confirm");
    click(withText("Cancel"));
    EXPECT_FALSE(tables->property("confirmingReset").toBool());
    EXPECT_TRUE(recorder.warnings().isEmpty()) << recorder.warnings().join(u'\n').toStdString();
}

TEST_F(GridRender, BothResetsExplainThemselvesOnHover)
{
    model->setSelectedTable("orders");
    settle();
    // Each button's text is paired with the exact help expected for it. The exact match matters: a
    // tip still showing from the first button cannot pass for the second one's.
    const std::pair<const char*, const char*> resets[] = {
        {"Reset all", "Read both schemas again and pair them from scratch"},
        {"Reset columns", "Pair this table's columns by name again, discarding its edits"},
    };
    for (const auto& [button, help] : resets) {
        QQuickItem* reset = withText(button);
        ASSERT_TRUE(reset) << button;
        // The pointer is moved to the middle of the button, converted to scene coordinates because
        // the event is sent to the window and not to the item.
        QTest::mouseMove(&fixture.window(), reset->mapToScene(QPointF(reset->width() / 2, reset->height() / 2)).toPoint());
        // A tool tip appears some time after the pointer arrives, so the window is searched again
        // on each poll instead of once.
        EXPECT_TRUE(waitUntil([&] {
            for (QQuickItem* item : descendants(fixture.window().contentItem()))
                if (item->isVisible() && item->property("text").toString() == help)
                    return true;
            return false;
        })) << "no tool tip for " << button;
    }
}

} // namespace
} // namespace pindrel::test
