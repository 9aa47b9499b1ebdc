// Row review's bookkeeping: rows left out one by one, all at once, and let back in, counted against
// what the table pair found (also beyond the rows that can be listed).

#include "engine/runs/RowExclusions.h"

#include <gtest/gtest.h>

namespace pindrel::engine {
namespace {

// Only three of the ten rows found are listed, so a count above three must come from the total and
// not from this list. Each key is the text of a JSON array, compared as a string.
const std::vector<std::string> kListed{"[\"1\"]", "[\"2\"]", "[\"3\"]"};
constexpr std::int64_t kFound = 10;

TEST(ComparisonRowExclusions, RowsLeftOutOneByOneAreCountedAndLetBackIn)
{
    std::vector<RowExclusion> x;
    // Three keys go in and one change comes out: the second is a repeat, and the third is not in
    // kListed.
    EXPECT_EQ(setIncluded(x, "t", DifferenceKind::insert, {"[\"1\"]", "[\"1\"]", "[\"9\"]"}, false, kFound, kListed), 1)
        << "a repeated key counts once; a key never listed changes nothing";
    EXPECT_TRUE(isExcluded(x, "t", DifferenceKind::insert, "[\"1\"]"));
    EXPECT_FALSE(isExcluded(x, "t", DifferenceKind::update, "[\"1\"]")) << "kinds are kept apart";
    EXPECT_FALSE(isExcluded(x, "u", DifferenceKind::insert, "[\"1\"]")) << "tables are kept apart";
    EXPECT_EQ(excludedCount(x, "t", DifferenceKind::insert, kFound), 1);

    EXPECT_EQ(setIncluded(x, "t", DifferenceKind::insert, {"[\"1\"]"}, true, kFound, kListed), 1);
    EXPECT_EQ(excludedCount(x, "t", DifferenceKind::insert, kFound), 0);
    EXPECT_TRUE(x.empty()) << "nothing left out leaves nothing behind";
}

// An empty key list addresses every row found, listed or not, and keys let back in afterwards are
// exceptions to that.
TEST(ComparisonRowExclusions, AllAtOnceCoversRowsBeyondTheListAndKeepsRowsLetBackIn)
{
    std::vector<RowExclusion> x;
    setIncluded(x, "t", DifferenceKind::update, {"[\"2\"]"}, false, kFound, kListed);
    // Row 2 was already out, so 10 - 1 = 9 rows change state while the excluded total becomes 10.
    EXPECT_EQ(setIncluded(x, "t", DifferenceKind::update, {}, false, kFound, kListed), kFound - 1);
    EXPECT_EQ(excludedCount(x, "t", DifferenceKind::update, kFound), kFound);

    EXPECT_EQ(setIncluded(x, "t", DifferenceKind::update, {"[\"3\"]"}, true, kFound, kListed), 1);
    EXPECT_FALSE(isExcluded(x, "t", DifferenceKind::update, "[\"3\"]"));
    EXPECT_TRUE(isExcluded(x, "t", DifferenceKind::update, "[\"1\"]"));
    EXPECT_TRUE(isExcluded(x, "t", DifferenceKind::update, "[\"77\"]")) << "an unlisted row is left out too";
    EXPECT_EQ(excludedCount(x, "t", DifferenceKind::update, kFound), kFound - 1);
    EXPECT_EQ(setIncluded(x, "t", DifferenceKind::update, {"[\"3\"]"}, false, kFound, kListed), 1);
    EXPECT_EQ(excludedCount(x, "t", DifferenceKind::update, kFound), kFound);

    // Row 3 was left out again just above, so all ten rows change here; the repeated call finds
    // nothing left to change.
    EXPECT_EQ(setIncluded(x, "t", DifferenceKind::update, {}, true, kFound, kListed), kFound);
    EXPECT_EQ(excludedCount(x, "t", DifferenceKind::update, kFound), 0);
    EXPECT_EQ(setIncluded(x, "t", DifferenceKind::update, {}, true, kFound, kListed), 0);
}

} // namespace
} // namespace pindrel::engine
