/*
 * Checks the kinds of difference and the row records of a comparison, then the routes that fetch
 * and change those rows. The records are decoded from two JSON texts, and single keys are altered
 * or erased to reach one edge at a time. Two distinctions run through the tests: a null value is
 * not an empty text, and a page may hold fewer rows than were found. The route tests reuse the
 * same page as the reply of a fake engine and compare the requests it records.
 */
#include "client/comparisons/ComparisonRows.h"
#include "tests/support/RecordTesting.h"

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

namespace {

// The source holds a null beside an empty text, so that the two can be told apart after decoding.
// key_json repeats the key as one JSON text.
const std::string kRow = R"({"key":["17",null],"source":[null,"","Ada"],"target":["x","","Ada L."],)"
                         R"("included":false,"key_json":"[\"17\",null]"})";

// Kept is below found, 1000 against 2500, which makes this page count as truncated.
const std::string kPage = R"({"table":"customers","kind":"update","key_columns":["id","region"],)"
                          R"("columns":["note","email","name"],"rows":[)" + kRow + R"(],)"
                          R"("kept":1000,"found":2500,"offset":100,"limit":100})";

} // namespace

TEST(DifferenceKind, CasesInOrderWithTheirSides)
{
    struct Case {
        DifferenceKind kind;
        std::string raw, title;
        // Whether the row has a source side and a target side to show: a row to insert has only
        // the first, a row to delete only the second.
        bool source, target;
        std::int64_t count;
    };
    // Three different counts, so that a kind reading the wrong field is caught: differing belongs
    // to update, missing to insert, extra to delete.
    ComparisonTable table;
    table.differing = 3;
    table.missing = 12;
    table.extra = 2;
    const Case cases[] = {
        {DifferenceKind::update, "update", "To be updated", true, true, 3},
        {DifferenceKind::insert, "insert", "To be inserted", true, false, 12},
        {DifferenceKind::delete_, "delete", "To be deleted", false, true, 2},
    };
    // The index runs over the cases and allDifferenceKinds together, so the order of the table
    // above is itself under test.
    for (std::size_t i = 0; i < 3; ++i) {
        const auto& c = cases[i];
        EXPECT_EQ(allDifferenceKinds[i], c.kind);
        EXPECT_EQ(json::toText(c.kind), c.raw);
        EXPECT_EQ(json::fromText<DifferenceKind>(c.raw), c.kind);
        EXPECT_EQ(title(c.kind), c.title);
        EXPECT_EQ(showsSource(c.kind), c.source);
        EXPECT_EQ(showsTarget(c.kind), c.target);
        EXPECT_EQ(differenceCount(table, c.kind), c.count);
    }
    // The texts match by exact case, and an unknown or empty one gives no kind instead of a
    // default.
    for (const char* other : {"Update", "DELETE", "upsert", ""})
        EXPECT_FALSE(json::fromText<DifferenceKind>(other)) << other;
}

TEST(ComparisonRows, KeysAreStrictAndWrittenBackInOrder)
{
    checkRecordKeys<ComparisonRowPage>(kPage, {});
    // Only source and target are listed here, the two keys that the next test sets to null or
    // drops without an error.
    checkRecordKeys<ComparisonRow>(kRow, {"source", "target"});
    checkRecordKeys<RowsIncluded>(R"({"changed":1,"excluded":37})", {});
}

TEST(ComparisonRows, NullsStayDistinctFromEmptyTexts)
{
    const auto page = DaemonClient::decodeBody<ComparisonRowPage>(kPage);
    EXPECT_TRUE(page.truncated());
    ASSERT_EQ(page.rows.size(), 1u);
    const ComparisonRow& row = page.rows[0];
    // The id is the key_json text as it came, so its quotes and its null are those the engine
    // wrote.
    EXPECT_EQ(row.id(), R"(["17",null])");
    EXPECT_EQ(row.key, (RowValues{"17", std::nullopt}));
    ASSERT_TRUE(row.source);
    // Two levels of optional: the side itself may be absent, and within a side each value may be
    // null. Here the side is present and its first value is null.
    EXPECT_FALSE(row.source->at(0));
    EXPECT_EQ(row.source->at(1), std::optional<std::string>(""));
    EXPECT_NE(row.source->at(0), row.source->at(1));

    auto j = nlohmann::json::parse(kRow);
    // One side is set to null and the other erased, and both read as an absent side.
    j["source"] = nullptr;
    j.erase("target");
    const auto oneSided = DaemonClient::decodeBody<ComparisonRow>(j.dump());
    EXPECT_FALSE(oneSided.source);
    EXPECT_FALSE(oneSided.target);
    // The JSON library makes an array of this list, as its items are not pairs. The number in
    // second place is refused with its index, not turned into text.
    j["key"] = {"17", 18};
    EXPECT_EQ(decodingDetail([&] { DaemonClient::decodeBody<ComparisonRow>(j.dump()); }),
              "key[1]: expected a string, found a number");
}

TEST(ComparisonRows, PageShapes)
{
    auto j = nlohmann::json::parse(kPage);
    j["rows"] = nlohmann::json::array();
    // Truncated means that more rows were found than kept: 40 of 40 is not truncated, and neither
    // is 39 found with 40 kept, tried below. A test for mere inequality would get the second one
    // wrong.
    j["kept"] = 40;
    j["found"] = 40;
    // The page holds its kind as plain text, so a word that names no DifferenceKind still decodes
    // and is kept.
    j["kind"] = "renamed";
    const auto page = DaemonClient::decodeBody<ComparisonRowPage>(j.dump());
    EXPECT_TRUE(page.rows.empty());
    EXPECT_FALSE(page.truncated());
    EXPECT_EQ(page.kind, "renamed");
    j["found"] = 39;
    EXPECT_FALSE(DaemonClient::decodeBody<ComparisonRowPage>(j.dump()).truncated());
    j["rows"] = nlohmann::json::parse("[" + kRow + "]");
    // The row is spoiled inside a page, so the detail must carry the path to it, rows[0], before
    // the key's name.
    j["rows"][0].erase("key_json");
    EXPECT_EQ(decodingDetail([&] { DaemonClient::decodeBody<ComparisonRowPage>(j.dump()); }),
              "rows[0]: the required key \"key_json\" is missing");
}

TEST(ComparisonRowRoutes, PageQueryAndIncludeBody)
{
    FakeEngine engine;
    const DaemonClient client = clientOf(engine);
    engine.replyJson(200, kPage);
    // The reply is for another table, kind and offset than those asked for, and the call still
    // succeeds: what comes back is the engine's page, not checked against the request.
    const auto page = comparisonRows(client, "cmp_3", "proj_1", "order items", DifferenceKind::delete_, 200, 100);
    EXPECT_EQ(page.limit, 100);
    expectSent(engine.lastRequest(), "GET",
               "/v1/comparisons/cmp_3/rows?project=proj%5F1&table=order%20items&kind=delete&offset=200&limit=100",
               std::nullopt);

    comparisonRows(client, "cmp/3", "p", "a&b=c", DifferenceKind::insert, 0, 100);
    EXPECT_EQ(engine.lastRequest().target,
              "/v1/comparisons/cmp%2F3/rows?project=p&table=a%26b%3Dc&kind=insert&offset=0&limit=100");

    engine.replyJson(200, R"({"changed":100,"excluded":137})");
    const RowsIncluded all = setRowsIncluded(client, "cmp_3", "proj_1", "orders", DifferenceKind::update, {}, false);
    EXPECT_EQ(all.excluded, 137);
    expectSent(engine.lastRequest(), "POST", "/v1/comparisons/cmp_3/rows/include?project=proj%5F1",
               R"({"table":"orders","kind":"update","keys":[],"included":false})");

    // The braces make a list of one key, and the raw string inside is that key's JSON text. It
    // must arrive as a string with escaped quotes.
    setRowsIncluded(client, "cmp_3", "proj_1", "orders", DifferenceKind::delete_, {R"(["17",null])"}, true);
    EXPECT_TRUE(sameJson(engine.lastRequest().body,
                         R"({"table":"orders","kind":"delete","keys":["[\"17\",null]"],"included":true})"));
}

TEST(ComparisonRowRoutes, FailuresReachTheCaller)
{
    FakeEngine engine;
    const DaemonClient client = clientOf(engine);
    engine.replyJson(409, R"({"code":"not_settled","message":"The comparison is still running.","recoverable":true})");
    EXPECT_EQ(rejectedMessage([&] { comparisonRows(client, "c", "p", "t", DifferenceKind::update, 0, 100); }),
              "The comparison is still running.");
    EXPECT_EQ(rejectedMessage([&] { setRowsIncluded(client, "c", "p", "t", DifferenceKind::update, {}, true); }),
              "The comparison is still running.");
    // Takes one required key from an otherwise valid page. The detail has no path before the name,
    // because the key belongs to the page itself.
    auto j = nlohmann::json::parse(kPage);
    j.erase("key_columns");
    engine.replyJson(200, j.dump());
    EXPECT_EQ(decodingDetail([&] { comparisonRows(client, "c", "p", "t", DifferenceKind::update, 0, 100); }),
              "the required key \"key_columns\" is missing");
}
