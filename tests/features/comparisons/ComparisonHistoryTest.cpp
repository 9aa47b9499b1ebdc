// The history's list: a new list is taken as it is, never copied, and a fresher record of one run
// replaces that run's row alone.
#include "features/comparisons/history/ComparisonHistory.h"
#include "tests/features/comparisons/CompareFixtures.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

TEST(ComparisonHistory, TakesANewListWithoutCopyingIt)
{
    ComparisonHistory history;
    QAbstractItemModelTester tester(&history, QAbstractItemModelTester::FailureReportingMode::Fatal);
    std::vector<Comparison> runs{comparisonRun("r1", "succeeded"), comparisonRun("r2", "running")};
    const Comparison* held = runs.data();
    history.setRuns(std::move(runs));
    EXPECT_EQ(history.runs().data(), held);
    EXPECT_EQ(history.count(), 2);
}

TEST(ComparisonHistory, AFresherRecordReplacesOnlyItsOwnRow)
{
    ComparisonHistory history;
    QAbstractItemModelTester tester(&history, QAbstractItemModelTester::FailureReportingMode::Fatal);
    history.setRuns({comparisonRun("r1", "succeeded"), comparisonRun("r2", "running"), comparisonRun("r3", "failed")});
    QSignalSpy changed(&history, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&history, &QAbstractItemModel::modelReset);

    auto settled = comparisonRun("r2", "succeeded");
    EXPECT_TRUE(history.replace(settled));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].value<QModelIndex>().row(), 1);
    EXPECT_EQ(changed[0][1].value<QModelIndex>().row(), 1);
    EXPECT_EQ(history.runs()[1].state, "succeeded");

    // The same record again, or one the history does not list, touches nothing.
    EXPECT_TRUE(history.replace(settled));
    EXPECT_FALSE(history.replace(comparisonRun("r9", "running")));
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(reset.count(), 0);
    EXPECT_EQ(history.count(), 3);
}

} // namespace
} // namespace pindrel::test
