// The kit's model row: it shows the item at the index the list hands it, and reads that item again whenever
// the item it stands for may have changed, and only then.
#include "design/kit/ModelRow.h"

#include <QStringListModel>

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

/// A row that shows its item's text and counts how often it read it.
class TextRow : public ModelRow {
public:
    TextRow() : ModelRow(nullptr) {}
    using ModelRow::Moves;
    using ModelRow::watch;
    QString shown;
    int reads = 0;

protected:
    void refill() override
    {
        ++reads;
        shown = model() && index() < model()->rowCount() ? model()->index(index(), 0).data().toString() : QString();
    }
    QStringList cellsForReaders() const override { return {shown}; }
};

TEST(ModelRowTest, ShowsTheItemAtItsIndexAfterEveryChangeThatCanReachIt)
{
    QStringListModel model({QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")});
    TextRow row;
    row.watch(&model, TextRow::Moves::none);
    row.setIndex(1);
    EXPECT_EQ(row.shown, QStringLiteral("b"));

    // A reset hands the reused row the same index for another item.
    model.setStringList({QStringLiteral("x"), QStringLiteral("y")});
    EXPECT_EQ(row.shown, QStringLiteral("y"));

    model.setData(model.index(1), QStringLiteral("y2"));
    EXPECT_EQ(row.shown, QStringLiteral("y2"));

    // Taken back from the pool at the index it had: read again, and no index change announced.
    int indexChanges = 0;
    QObject::connect(&row, &ModelRow::indexChanged, [&] { ++indexChanges; });
    const int before = row.reads;
    row.setIndex(1);
    EXPECT_EQ(row.reads, before + 1);
    EXPECT_EQ(indexChanges, 0);
    row.setIndex(0);
    EXPECT_EQ(row.shown, QStringLiteral("x"));
    EXPECT_EQ(indexChanges, 1);
}

TEST(ModelRowTest, IgnoresOtherRowsAndTheModelItNoLongerFollows)
{
    QStringListModel first({QStringLiteral("a"), QStringLiteral("b")});
    QStringListModel second({QStringLiteral("p"), QStringLiteral("q")});
    TextRow row;
    row.watch(&first, TextRow::Moves::insertedRemoved);
    row.setIndex(0);
    const int reads = row.reads;
    first.setData(first.index(1), QStringLiteral("b2"));
    EXPECT_EQ(row.reads, reads);

    row.watch(&second, TextRow::Moves::none);
    row.setIndex(0);
    EXPECT_EQ(row.shown, QStringLiteral("p"));
    first.setStringList({QStringLiteral("gone")});
    first.setData(first.index(0), QStringLiteral("gone2"));
    EXPECT_EQ(row.shown, QStringLiteral("p"));
}

} // namespace
} // namespace pindrel::test
