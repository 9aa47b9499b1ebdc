// The run view's table grid under a followed comparison: a fresher record announces only the cells whose
// texts moved, and a table the engine reaches later is a row added, not a new list.
#include "features/comparisons/run/ComparisonRunTables.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>

namespace pindrel::test {
namespace {

ComparisonTable table(std::string name)
{
    ComparisonTable t;
    t.sourceTable = std::move(name);
    t.targetTable = t.sourceTable;
    t.state = "comparing";
    t.sourceRows = 1000;
    t.targetRows = 1000;
    return t;
}

TEST(ComparisonRunTables, AFresherRecordChangesOnlyTheMovedCellsAndAppendsNewTables)
{
    ComparisonRunTables rows;
    QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
    std::vector<ComparisonTable> tables{table("t0"), table("t1")};
    rows.setTables(tables);
    QSignalSpy resets(&rows, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&rows, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);

    rows.setTables(tables);
    EXPECT_EQ(changed.count(), 0);

    tables[1].missing = 3;
    tables[1].activeMs = 1500;
    rows.setTables(tables);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 1);
    QList<int> roles = changed[0][2].value<QList<int>>();
    std::sort(roles.begin(), roles.end());
    EXPECT_EQ(roles, (QList<int>{ComparisonRunTables::MissingRole, ComparisonRunTables::MissingStyleRole,
                                 ComparisonRunTables::TimeRole}));

    tables.push_back(table("t2"));
    rows.setTables(tables);
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 2);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(rows.data(rows.index(2), ComparisonRunTables::SourceTableRole), "t2");

    rows.setTables({table("other")});
    EXPECT_EQ(resets.count(), 1);
    EXPECT_EQ(rows.rowCount(), 1);
}

} // namespace
} // namespace pindrel::test
