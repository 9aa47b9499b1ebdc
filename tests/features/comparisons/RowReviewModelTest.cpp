/*
 * Drives a RowReviewModel against canned answers from a fake engine and checks three things: the
 * requests it sends, the texts it derives and the cells its grid model exposes. A fixture test
 * stages an answer, makes the call that starts a read, waits for loading to end, then looks at the
 * model and the request log. Staging has to come before the call, as the engine answers with what
 * is staged when the request reaches it. The column and cell rules are also checked on a bare
 * ReviewRows, filled directly with a page and needing no engine.
 */
#include "features/comparisons/review/RowReviewModel.h"
#include "tests/features/comparisons/CompareFixtures.h"
#include "tests/support/WaitUntil.h"

#include <QAbstractItemModelTester>

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

// Keys count up from the offset, so offset 200 with 50 rows gives "200" to "249". `kept`, `found`
// and `rows` are independent, which lets a test claim 100 kept rows while sending one.
std::string pageBody(const std::string& kind, std::int64_t offset, std::int64_t kept, std::int64_t found, int rows)
{
    ComparisonRowPage page;
    page.table = "orders";
    page.kind = kind;
    page.keyColumns = {"id"};
    page.columns = {"id", "name", "note"};
    page.kept = kept;
    page.found = found;
    page.offset = offset;
    page.limit = 100;
    for (int i = 0; i < rows; ++i) {
        ComparisonRow row;
        row.key = {std::to_string(offset + i)};
        // Both value columns differ between the sides: "a" against "b", and a null against an
        // empty string, which must not be shown alike.
        row.source = RowValues{std::to_string(offset + i), "a", std::nullopt};
        row.target = RowValues{std::to_string(offset + i), "b", ""};
        row.included = true;
        // This text is what an include request sends back to name the row, so row 1 of a page at
        // offset 0 travels as "[1]".
        row.keyJSON = std::string("[").append(std::to_string(offset + i)).append("]");
        page.rows.push_back(row);
    }
    return page.toJson().dump();
}

// Member order matters: the model is built from the fake's client and the tester from the model's
// rows, and destruction runs the other way round.
struct RowReviewTest : ::testing::Test {
    RouteEngine fake;
    RowReviewModel model{fake.client(), "p1", "r1", "orders", {250, 3, 0}};
    // Watches the rows model through the whole test; in Fatal mode a broken model rule or signal
    // aborts the run instead of failing one expectation.
    QAbstractItemModelTester tester{model.rows(), QAbstractItemModelTester::FailureReportingMode::Fatal};

    // The route names no query, so this body answers whatever kind and offset are asked for. A
    // test must stage the page that fits the request it expects.
    void pages(const std::string& kind, std::int64_t offset, std::int64_t kept, std::int64_t found, int rows,
               std::chrono::milliseconds delay = {})
    {
        fake.route("GET /v1/comparisons/r1/rows", 200, pageBody(kind, offset, kept, found, rows), delay);
    }
    // Also true at once when no read is under way, so call it after the step that starts one.
    bool settled()
    {
        return waitUntil([&] { return !model.loading(); });
    }
    // Needs at least one request in the log, since back() on an empty list is undefined.
    std::string lastTarget() const { return fake.sent().back(); }
};

TEST_F(RowReviewTest, PagesOverKeptWithGuardsAtBothEnds)
{
    // With 250 kept and a limit of 100 the pages start at 0, 100 and 200, so the first can go on
    // but not back.
    pages("update", 0, 250, 250, 100);
    model.loadIfNeeded();
    ASSERT_TRUE(settled());
    EXPECT_EQ(lastTarget(), "GET /v1/comparisons/r1/rows?project=p1&table=orders&kind=update&offset=0&limit=100");
    EXPECT_FALSE(model.canGoBack());
    EXPECT_TRUE(model.canGoOn());
    model.back(); // at offset 0: nothing sent
    model.loadIfNeeded(); // a page is held: nothing sent
    EXPECT_EQ(fake.sent().size(), 1u);

    // Staged for offset 200 because the two calls below run without a wait between them and should
    // end there: 0 + 100 + 100.
    pages("update", 200, 250, 250, 50);
    model.next();
    model.next();
    ASSERT_TRUE(settled());
    EXPECT_EQ(model.offset(), 200);
    EXPECT_FALSE(model.canGoOn());
    const auto before = fake.sent().size();
    model.next(); // the last page: nothing sent
    EXPECT_EQ(fake.sent().size(), before);
    // The offset counts from 0 and the text from 1: 200 + 1 up to 200 + 50. Kept equals found
    // here, so the text mentions no held rows and the listing note stays empty.
    EXPECT_EQ(model.positionText(), QStringLiteral("Showing 201\u2013250 of 250"));
    EXPECT_EQ(model.rangeText(), QStringLiteral("201\u2013250 of 250"));
    EXPECT_TRUE(model.listingNote().isEmpty());

    // Choosing a tab, the one shown included, goes back to its first page.
    model.show(0);
    // Checked before the wait: the offset moves when the tab is chosen, not when the answer comes.
    // The staged body is still the one for offset 200, so the check after the wait is on the
    // request.
    EXPECT_EQ(model.offset(), 0);
    ASSERT_TRUE(settled());
    EXPECT_EQ(lastTarget(), "GET /v1/comparisons/r1/rows?project=p1&table=orders&kind=update&offset=0&limit=100");
}

TEST_F(RowReviewTest, OneRowTravelsByItsKeyAndAllRowsAsTheEmptyList)
{
    pages("update", 0, 2, 2, 2);
    fake.route("POST /v1/comparisons/r1/rows/include", 200, R"({"changed":1,"excluded":7})");
    model.loadIfNeeded();
    ASSERT_TRUE(settled());
    EXPECT_TRUE(model.exclusionText().isEmpty());

    model.setRow(1, false);
    // One first read, one change and one re-read make 3. Waiting for the count makes sure the
    // re-read has been sent before settled() waits for its answer.
    ASSERT_TRUE(waitUntil([&] { return fake.sent().size() == 3; })); // the change, then the page again
    EXPECT_EQ(fake.lastBody("POST /v1/comparisons/r1/rows/include"),
              json::Json::parse(R"({"table":"orders","kind":"update","keys":["[1]"],"included":false})"));
    ASSERT_TRUE(settled());
    // The 7 comes from the change's answer. The page read again still has both rows included, so
    // it can't have been counted from them.
    EXPECT_EQ(model.exclusionText(), QStringLiteral("\u00b7 7 excluded across this comparison"));

    model.setAll(true);
    ASSERT_TRUE(waitUntil([&] { return fake.sent().size() == 5; }));
    EXPECT_EQ(fake.lastBody("POST /v1/comparisons/r1/rows/include"),
              json::Json::parse(R"({"table":"orders","kind":"update","keys":[],"included":true})"));

    // A row index outside the page sends nothing, never an empty list.
    model.setRow(5, false);
    // The page holds rows 0 and 1, so 5 and -1 miss it on either side. As an empty key list means
    // all rows, sending one for a bad index would change the whole kind.
    model.setRow(-1, true);
    // Gives anything queued a chance to go out before the log is counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(fake.sent().size(), 5u);
}

TEST_F(RowReviewTest, AStalePageForAnotherKindIsDropped)
{
    pages("update", 0, 5, 5, 5, std::chrono::milliseconds(300));
    model.loadIfNeeded();
    // The slow request must have arrived before the route changes, or it would be answered with
    // the insert page.
    ASSERT_TRUE(waitUntil([&] { return fake.engine.requests().size() == 1; }));
    pages("insert", 0, 3, 3, 3);
    model.show(1);
    ASSERT_TRUE(settled());
    ASSERT_TRUE(model.page());
    EXPECT_EQ(model.page()->kind, "insert");
    // The update page has 5 rows and the insert page 3, so the count also tells which one is held.
    EXPECT_EQ(model.rows()->rowCount(), 3);
}

TEST_F(RowReviewTest, GridTextsMarkDifferencesOnWhatIsShown)
{
    // Fewer kept than found brings out the listing note and the "held" wording. A single row is
    // sent, yet the position reads 1 to 100: its end follows from offset, limit and kept, not from
    // the rows received.
    pages("update", 0, 100, 250, 1);
    model.loadIfNeeded();
    ASSERT_TRUE(settled());
    EXPECT_EQ(model.listingNote(), QStringLiteral("This table has 250 differences of this kind; the first 100 are "
                                                  "listed. A reconciliation still acts on all of them unless you "
                                                  "exclude them."));
    EXPECT_EQ(model.positionText(), QStringLiteral("Showing 1\u2013100 of 100 held (250 found)"));
    EXPECT_EQ(model.valueHeaders(), (QStringList{"NAME", "NOTE"}));
    // Columns: the mark, id, then name and note each as source and target.
    ReviewRows* rows = model.rows();
    // One mark, one key and two values with two sides each: 1 + 1 + 2 * 2 = 6. Columns 4 and 5 are
    // therefore the source and target of "note".
    ASSERT_EQ(rows->columnCount(), 6);
    EXPECT_EQ(rows->data(rows->index(0, 4), Qt::DisplayRole), QStringLiteral("NULL"));
    EXPECT_EQ(rows->data(rows->index(0, 5), Qt::DisplayRole), QStringLiteral("''"));
    EXPECT_TRUE(rows->data(rows->index(0, 5), ReviewRows::DiffersRole).toBool());
    EXPECT_EQ(model.tabTitles().front(), QStringLiteral("To be updated (250)"));

    // One value, asked for at index 1: past the end gives a dash, as does a missing side below.
    RowValues shortKey{std::string("x")};
    EXPECT_EQ(reviewtext::display(shortKey, 1), QStringLiteral("\u2014"));
    EXPECT_EQ(reviewtext::display(std::optional<RowValues>{}, 0), QStringLiteral("\u2014"));
    // The text "NULL" and a real null look the same on screen. Differences are marked on what is
    // shown, so such a pair goes unmarked.
    EXPECT_EQ(reviewtext::display(RowValues{std::string("NULL")}, 0), reviewtext::display(RowValues{std::nullopt}, 0));
}

TEST_F(RowReviewTest, AnotherKindShowsItsSidesOverTheHeldRowsUntilItsPageComes)
{
    pages("update", 0, 1, 1, 1);
    model.loadIfNeeded();
    ASSERT_TRUE(settled());
    ASSERT_EQ(model.rows()->columnCount(), 6);
    // The delay keeps the update row in place while the insert columns already apply. The checks
    // up to the next wait must run inside that window.
    pages("insert", 0, 0, 0, 0, std::chrono::milliseconds(200));
    model.show(1);
    ReviewRows* rows = model.rows();
    ASSERT_EQ(rows->rowCount(), 1);
    // One side per value now: mark, key and two sources. "a" still differs from the held target
    // "b", but with no target beside it the cell is not marked.
    EXPECT_EQ(rows->columnCount(), 4);
    EXPECT_EQ(rows->cellOf(2), QStringLiteral("source"));
    EXPECT_EQ(rows->data(rows->index(0, 2), Qt::DisplayRole), QStringLiteral("a"));
    EXPECT_FALSE(rows->data(rows->index(0, 2), ReviewRows::DiffersRole).toBool());
    ASSERT_TRUE(settled());
    EXPECT_EQ(rows->rowCount(), 0);
}

/// One page with a key that is NULL, an empty key, a short key list, and a row without a source.
ComparisonRowPage edgePage()
{
    // The key column "region" sits between the value columns "note" and "size", so values must be
    // found by column name or index, not by skipping the first columns.
    ComparisonRowPage page;
    page.keyColumns = {"id", "region"};
    page.columns = {"id", "note", "region", "size"};
    ComparisonRow plain;
    plain.key = {std::nullopt, ""};
    // "note" pairs the text "NULL" with a real null, which look equal, while "size" pairs "a" with
    // "b", which do not.
    plain.source = RowValues{"1", "NULL", "eu", "a"};
    plain.target = RowValues{"1", std::nullopt, "eu", "b"};
    plain.included = true;
    ComparisonRow noSource;
    noSource.key = {std::string("2")};
    // The target's "note" is itself a dash, equal to what a missing source shows. `included` is
    // left unset, and the test expects this row to read as excluded.
    noSource.target = RowValues{"2", "\u2014", "eu", "x"};
    ComparisonRow neither;
    neither.key = {std::string("3"), std::string("us")};
    page.rows = {plain, noSource, neither};
    return page;
}

TEST(ReviewRows, ColumnsCellsAndHeaderFollowTheKind)
{
    // The lists run left to right by column. A label spanning several columns stands in the first
    // of them and leaves the others blank in the first header row.
    struct Case {
        DifferenceKind kind;
        QStringList cells;
        QStringList firstHeader;
        QStringList secondHeader;
        QStringList firstRow;
        QList<bool> differs;
    };
    const QString dash = QStringLiteral("\u2014");
    const Case cases[] = {
        {DifferenceKind::update,
         {"mark", "key", "key", "source", "target", "source", "target"},
         {"", "KEY", "", "NOTE", "", "SIZE", ""},
         {"", "id", "region", "source", "target", "source", "target"},
         {"", "NULL", "''", "NULL", "NULL", "a", "b"},
         {false, false, false, false, false, true, true}},
        {DifferenceKind::insert,
         {"mark", "key", "key", "source", "source"},
         {"", "KEY", "", "NOTE", "SIZE"},
         {"", "id", "region", "source", "source"},
         {"", "NULL", "''", "NULL", "a"},
         {false, false, false, false, false}},
        {DifferenceKind::delete_,
         {"mark", "key", "key", "target", "target"},
         {"", "KEY", "", "NOTE", "SIZE"},
         {"", "id", "region", "target", "target"},
         {"", "NULL", "''", "NULL", "b"},
         {false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(title(c.kind)));
        ReviewRows rows;
        // Attached before the page is set, so the change of columns and rows is checked too.
        QAbstractItemModelTester tester{&rows, QAbstractItemModelTester::FailureReportingMode::Fatal};
        rows.setPage(edgePage(), c.kind);
        ReviewHeader* header = rows.header();
        QAbstractItemModelTester headerTester{header, QAbstractItemModelTester::FailureReportingMode::Fatal};
        // Asserted rather than expected, because the loop below indexes the lists by column.
        ASSERT_EQ(rows.columnCount(), c.cells.size());
        ASSERT_EQ(header->columnCount(), c.cells.size());
        for (int column = 0; column < rows.columnCount(); ++column) {
            SCOPED_TRACE(column);
            EXPECT_EQ(rows.cellOf(column), c.cells[column]);
            EXPECT_EQ(header->data(header->index(0, column), Qt::DisplayRole), c.firstHeader[column]);
            EXPECT_EQ(header->data(header->index(1, column), Qt::DisplayRole), c.secondHeader[column]);
            EXPECT_EQ(rows.data(rows.index(0, column), Qt::DisplayRole), c.firstRow[column]);
            EXPECT_EQ(rows.data(rows.index(0, column), ReviewRows::DiffersRole).toBool(), c.differs[column]);
        }
        // The labels stand over the whole key and the whole value column.
        EXPECT_EQ(header->data(header->index(0, 1), ReviewHeader::SpanRole), 2);
        EXPECT_EQ(header->data(header->index(0, 3), ReviewHeader::SpanRole), c.kind == DifferenceKind::update ? 2 : 1);
        EXPECT_EQ(header->data(header->index(1, static_cast<int>(c.cells.size()) - 1), ReviewHeader::ToneRole),
                  c.kind == DifferenceKind::update ? QStringLiteral("target") : QStringLiteral("label"));
        // A short key list ends in a dash; the excluded row says so on every cell.
        EXPECT_EQ(rows.data(rows.index(1, 2), Qt::DisplayRole), dash);
        EXPECT_FALSE(rows.data(rows.index(1, 4), ReviewRows::IncludedRole).toBool());
        // One past the last column answers with an empty string.
        EXPECT_EQ(rows.cellOf(rows.columnCount()), QString());
    }

    // Without a source every source value is a dash, and a target value against it is marked unless it is a
    // dash too; a row without either side is never marked.
    ReviewRows rows;
    rows.setPage(edgePage(), DifferenceKind::update);
    EXPECT_EQ(rows.data(rows.index(1, 3), Qt::DisplayRole), dash);
    EXPECT_FALSE(rows.data(rows.index(1, 3), ReviewRows::DiffersRole).toBool());
    // Column 5 is the source side of "size": a dash against the target's "x". Both sides of a
    // differing pair carry the mark, so it shows on the dash as well.
    EXPECT_TRUE(rows.data(rows.index(1, 5), ReviewRows::DiffersRole).toBool());
    for (int column = 0; column < rows.columnCount(); ++column)
        EXPECT_FALSE(rows.data(rows.index(2, column), ReviewRows::DiffersRole).toBool()) << column;
}

TEST_F(RowReviewTest, AFailedFirstReadHoldsNoPageAndIsTriedAgain)
{
    fake.route("GET /v1/comparisons/r1/rows", 500, apiError("rows unavailable"));
    model.loadIfNeeded();
    ASSERT_TRUE(settled());
    EXPECT_FALSE(model.page());
    EXPECT_EQ(model.error(), QStringLiteral("rows unavailable"));
    EXPECT_TRUE(model.positionText().isEmpty());
    // The model was built with a count of 250, yet without a page there is nothing to go on from.
    EXPECT_FALSE(model.canGoOn());
    pages("update", 0, 1, 1, 1);
    // Sends again because the failed read left no page; with one held, this same call sends
    // nothing. The good answer also clears the error.
    model.loadIfNeeded();
    ASSERT_TRUE(settled());
    EXPECT_TRUE(model.page());
    EXPECT_FALSE(model.error());
}

} // namespace
} // namespace pindrel::test
