// The keyed rows under the item model tester: a new list tells the views exactly which rows came, went,
// moved or changed, so that rows on screen and the ones a user is on stay put.
#include "design/kit/KeyedRows.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

/// What the model announced, one line per signal.
class SignalLog {
public:
    // The lambdas capture `this` and have no context object, so the connections do not end with
    // the log. The rows must announce nothing more once the log is gone; the tests declare the log
    // after the rows and make no further change to them.
    explicit SignalLog(KeyedRows& rows)
    {
        QObject::connect(&rows, &QAbstractItemModel::rowsInserted, [this](auto, int a, int b) { add("insert", a, b); });
        QObject::connect(&rows, &QAbstractItemModel::rowsRemoved, [this](auto, int a, int b) { add("remove", a, b); });
        // Only the first moved row and the destination are kept, so a block of rows moving
        // together would read like a single one. Qt counts the destination in the order before the
        // move.
        QObject::connect(&rows, &QAbstractItemModel::rowsMoved,
                         [this](auto, int a, int, auto, int to) { lines.push_back(QStringLiteral("move %1>%2").arg(a).arg(to)); });
        QObject::connect(&rows, &QAbstractItemModel::dataChanged,
                         [this](const QModelIndex& a, const QModelIndex& b) { add("change", a.row(), b.row()); });
        QObject::connect(&rows, &QAbstractItemModel::modelReset, [this] { lines.push_back(QStringLiteral("reset")); });
    }
    QStringList lines;

private:
    void add(const char* what, int first, int last)
    {
        lines.push_back(QStringLiteral("%1 %2-%3").arg(QLatin1String(what)).arg(first).arg(last));
    }
};

/// Rows from "key" or "key=value" words.
std::vector<QVariantList> rowsOf(const QStringList& words)
{
    std::vector<QVariantList> rows;
    for (const QString& word : words) {
        const QStringList parts = word.split(u'=');
        // A word without a value gets "v", so "b" gives {"b", "v"} and "b=x" gives {"b", "x"}: the
        // same key with another value, which is how a case asks for a change.
        rows.push_back({parts[0], parts.value(1, QStringLiteral("v"))});
    }
    return rows;
}

QStringList keysOf(const KeyedRows& rows)
{
    QStringList keys;
    for (int i = 0; i < rows.count(); ++i)
        keys.push_back(rows.value(i, QStringLiteral("id")).toString() + u'=' + rows.value(i, QStringLiteral("text")).toString());
    return keys;
}

struct Case {
    const char* name;
    QStringList before;
    QStringList after;
    QStringList announced;
};

TEST(KeyedRows, ANewListAnnouncesOnlyTheRowsThatCameWentMovedOrChanged)
{
    // Each line counts rows in the list as the previous signal left it. For a b c d to d x b: c
    // goes at 2, a goes at 0, leaving b d; d moves 1>0, giving d b; x comes in at 1.
    const Case cases[] = {
        {"same rows again", {"a", "b", "c"}, {"a", "b", "c"}, {}},
        {"one value changed", {"a", "b", "c"}, {"a", "b=x", "c"}, {"change 1-1"}},
        {"rows came", {"a", "c"}, {"x", "a", "b", "y", "c", "z"},
         {"insert 0-0", "insert 2-3", "insert 5-5"}},
        {"neighbours went at once", {"a", "b", "c", "d", "e"}, {"a", "e"}, {"remove 1-3"}},
        {"a row moved and changed", {"a", "b", "c"}, {"c=x", "a", "b"}, {"move 2>0", "change 0-0"}},
        {"came, went and moved together", {"a", "b", "c", "d"}, {"d", "x", "b"},
         {"remove 2-2", "remove 0-0", "move 1>0", "insert 1-1"}},
        {"a list that fills is drawn anew", {}, {"a", "b"}, {"reset"}},
        {"a list that empties is drawn anew", {"a", "b"}, {}, {"reset"}},
        {"keys that repeat are drawn anew", {"a", "b"}, {"a", "a"}, {"reset"}},
        {"empty again", {}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyedRows rows({"id", "text"});
        rows.setRows(rowsOf(c.before));
        // The first fill comes before the tester and the log, so its own reset is not recorded. In
        // fatal mode the tester aborts the run at the first broken model rule.
        QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
        SignalLog log(rows);
        rows.setRows(rowsOf(c.after));
        EXPECT_EQ(log.lines, c.announced);
        // The signals can be right while the stored values are not, so the rows are also read
        // back, with the default "v" written out.
        QStringList expected;
        for (const QVariantList& row : rowsOf(c.after))
            expected.push_back(row[0].toString() + u'=' + row[1].toString());
        EXPECT_EQ(keysOf(rows), expected);
    }
}

TEST(KeyedRows, RowsKeyedByPositionChangeInPlaceAndGrowOrShrinkAtTheEnd)
{
    KeyedRows rows({"id", "text"}, KeyedRows::Keys::position);
    QAbstractItemModelTester tester(&rows, QAbstractItemModelTester::FailureReportingMode::Fatal);
    rows.setRows(rowsOf({"a", "a", "b"}));
    SignalLog log(rows);
    rows.setRows(rowsOf({"a", "b", "b", "c"}));
    rows.setRows(rowsOf({"a"}));
    rows.setRows({});
    // By position, a a b to a b b c changes row 1, keeps row 2 and adds row 3. Going to one row
    // removes 1-3, and going to none resets. Repeated words cause no reset here, as the words are
    // not the keys.
    EXPECT_EQ(log.lines, (QStringList{"change 1-1", "insert 3-3", "remove 1-3", "reset"}));
}

TEST(KeyedRows, ReadsRolesByNameAndCountsItsRows)
{
    KeyedRows rows({"id", "text"});
    int counted = 0;
    QObject::connect(&rows, &KeyedRows::countChanged, [&] { ++counted; });
    rows.setRows(rowsOf({"a=one", "b=two"}));
    rows.setRows(rowsOf({"a=1", "b=2"}));
    // The second list has the same two keys with new values, so only the first one changes the
    // count.
    EXPECT_EQ(counted, 1);
    EXPECT_EQ(rows.count(), 2);
    EXPECT_EQ(rows.data(rows.index(1), rows.role("text")), "2");
    EXPECT_EQ(rows.row(0), (QVariantMap{{"id", "a"}, {"text", "1"}}));
    EXPECT_EQ(rows.roleNames().value(rows.role("id")), "id");
    // Row 2 is one past the end. A row or role that does not exist gives an invalid value, an
    // empty map or -1.
    EXPECT_FALSE(rows.value(2, "id").isValid());
    EXPECT_FALSE(rows.value(0, "nothing").isValid());
    EXPECT_TRUE(rows.row(-1).isEmpty());
    EXPECT_EQ(rows.role("nothing"), -1);
}

} // namespace
} // namespace pindrel::test
