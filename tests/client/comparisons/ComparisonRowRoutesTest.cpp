/*
 * Checks the two routes that work on a comparison's rows: reading one page of them, and including
 * or excluding rows. The page is asked for wholly through the query, while the choice of rows
 * travels as a JSON body with only the project in the query. Replies are scripted on a fake engine
 * before the calls, and its last request is then compared with the expected one. Refusals and
 * undecodable pages must come out as errors.
 */
#include "client/comparisons/ComparisonRowRoutes.h"
#include "tests/records/comparisons/ComparisonRowFixtures.h"
#include "tests/support/RecordTesting.h"

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

TEST(ComparisonRowRoutes, PageQueryAndIncludeBody)
{
    FakeEngine engine;
    const DaemonClient client = clientOf(engine);
    engine.replyJson(200, kPage);
    // The kind is sent as "delete", without the underscore that the C++ name needs because delete
    // is a keyword. In the query the underscore of the project is escaped to %5F, but in the path
    // that of cmp_3 stays.
    const auto page = comparisonRows(client, "cmp_3", "proj_1", "order items", DifferenceKind::delete_, 200, 100);
    EXPECT_EQ(page.limit, 100);
    expectSent(engine.lastRequest(), "GET",
               "/v1/comparisons/cmp_3/rows?project=proj%5F1&table=order%20items&kind=delete&offset=200&limit=100",
               std::nullopt);

    // An unescaped "a&b=c" would end the table's value at "a" and add a parameter b. An offset of
    // 0 is still sent.
    comparisonRows(client, "cmp/3", "p", "a&b=c", DifferenceKind::insert, 0, 100);
    EXPECT_EQ(engine.lastRequest().target,
              "/v1/comparisons/cmp%2F3/rows?project=p&table=a%26b%3Dc&kind=insert&offset=0&limit=100");

    engine.replyJson(200, R"({"changed":100,"excluded":137})");
    // With no keys given, the body still holds "keys" as an empty array. The two counts in the
    // reply differ, so a mix-up of changed and excluded would show.
    const RowsIncluded all = setRowsIncluded(client, "cmp_3", "proj_1", "orders", DifferenceKind::update, {}, false);
    EXPECT_EQ(all.excluded, 137);
    expectSent(engine.lastRequest(), "POST", "/v1/comparisons/cmp_3/rows/include?project=proj%5F1",
               R"({"table":"orders","kind":"update","keys":[],"included":false})");

    // A row's key is itself a JSON text and is sent as a string, with its quotes escaped, not as a
    // nested array.
    setRowsIncluded(client, "cmp_3", "proj_1", "orders", DifferenceKind::delete_, {R"(["17",null])"}, true);
    EXPECT_TRUE(sameJson(engine.lastRequest().body,
                         R"({"table":"orders","kind":"delete","keys":["[\"17\",null]"],"included":true})"));
}

TEST(ComparisonRowRoutes, FailuresReachTheCaller)
{
    FakeEngine engine;
    const DaemonClient client = clientOf(engine);
    // This reply stays set for both calls below, so reading and changing rows are refused alike.
    engine.replyJson(409, R"({"code":"not_settled","message":"The comparison is still running.","recoverable":true})");
    EXPECT_EQ(rejectedMessage([&] { comparisonRows(client, "c", "p", "t", DifferenceKind::update, 0, 100); }),
              "The comparison is still running.");
    EXPECT_EQ(rejectedMessage([&] { setRowsIncluded(client, "c", "p", "t", DifferenceKind::update, {}, true); }),
              "The comparison is still running.");
    auto j = nlohmann::json::parse(kPage);
    // The rest of the page stays valid, so the error can only come from this key.
    j.erase("key_columns");
    engine.replyJson(200, j.dump());
    EXPECT_EQ(decodingDetail([&] { comparisonRows(client, "c", "p", "t", DifferenceKind::update, 0, 100); }),
              "the required key \"key_columns\" is missing");
}
