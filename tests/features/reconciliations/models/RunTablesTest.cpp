// The run view's tables panel under a followed reconciliation: a fresher record announces only the cells
// whose texts moved (every row's when the run's own wording changes), and a table reached later is a row added.
#include "features/reconciliations/run/RunTables.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <algorithm>

namespace pindrel::test {
namespace {

ReconciliationTable table(std::string name)
{
    ReconciliationTable t;
    t.sourceTable = std::move(name);
    t.targetTable = t.sourceTable;
    t.state = "running";
    t.attempts = 1;
    return t;
}

QList<int> sorted(QList<int> roles)
{
    std::sort(roles.begin(), roles.end());
    return roles;
}

TEST(RunTables, AFresherRecordChangesOnlyTheMovedCellsAndAppendsNewTables)
{
    RunTables rows;
    QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
    Reconciliation run;
    run.runID = "r1";
    run.state = "running";
    run.tables = std::vector<ReconciliationTable>{table("t0"), table("t1")};
    rows.setRun(run);
    QSignalSpy resets(&rows, &QAbstractItemModel::modelReset);
    QSignalSpy inserted(&rows, &QAbstractItemModel::rowsInserted);
    QSignalSpy changed(&rows, &QAbstractItemModel::dataChanged);

    rows.setRun(run);
    EXPECT_EQ(changed.count(), 0);

    (*run.tables)[0].inserted = 40;
    rows.setRun(run);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].toModelIndex().row(), 0);
    EXPECT_EQ(sorted(changed[0][2].value<QList<int>>()), QList<int>{RunTables::InsertedRole});

    run.tables->push_back(table("t2"));
    rows.setRun(run);
    ASSERT_EQ(inserted.count(), 1);
    EXPECT_EQ(inserted[0][1].toInt(), 2);
    EXPECT_EQ(resets.count(), 0);
    EXPECT_EQ(changed.count(), 1);

    // Deletes allowed words the deletes cell of every row, read against the run as it was and as it is.
    changed.clear();
    run.allowedDeletes = true;
    rows.setRun(run);
    ASSERT_EQ(changed.count(), 3);
    for (const QList<QVariant>& signal : changed)
        EXPECT_EQ(sorted(signal[2].value<QList<int>>()), QList<int>{RunTables::DeletesRole});
    EXPECT_EQ(rows.data(rows.index(1), RunTables::DeletesRole), "0");
    EXPECT_EQ(resets.count(), 0);
}

} // namespace
} // namespace pindrel::test
