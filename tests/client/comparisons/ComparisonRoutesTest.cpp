/*
 * Checks the routes that start, list, read, cancel and delete comparisons. A table of cases pairs
 * each call with its scripted reply and the exact request it must send, and a shared helper runs
 * the table. The other tests talk to a fake engine directly, to cover lists with one bad entry,
 * replies that have only a status, refusals with and without a usable body, and ids that need
 * escaping. Cancel and delete never decode a reply, while start, list and read do.
 */
#include "client/comparisons/ComparisonRoutes.h"
#include "tests/support/RecordTesting.h"

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

namespace {

// A complete run, so that a test can erase one key and know that this key alone causes the error.
const std::string kComparisonRun = R"({"run_id":"cmp_3","plan_id":"plan_1","plan_name":"P","name":"Check","state":"running",)"
                         R"("live_here":true,"source_database":"a","target_database":"b","tables_total":2,)"
                         R"("tables_compared":1,"tables_failed":0,"tables_skipped":0,"source_rows":10,"target_rows":9,)"
                         R"("missing":1,"differing":0,"extra":0,"drift":1,"in_sync":false,"active_ms":400})";

} // namespace

TEST(ComparisonRoutes, EachRouteSendsItsExactRequest)
{
    // The project is "team-sales"; in a query value the hyphen is escaped to %2D.
    const std::string q = "?project=team%2Dsales";
    // The columns are the case's name, the call, the engine's reply, then the method, target and
    // body expected. A body of nullopt belongs to the calls that send none. Start always sends an
    // object: without a range size it is "{}", with the key left out and not set to null. The
    // replies "" and "gone" are not JSON, which cancel and delete must not mind.
    const std::vector<RouteCase> cases = {
        {"start", [](auto& c) { EXPECT_EQ(startComparison(c, "plan_1", "team-sales", std::nullopt).tables, 4); },
         R"({"run_id":"cmp_3","tables":4})", "POST", "/v1/plans/plan_1/compare" + q, "{}"},
        {"start with a range size", [](auto& c) { startComparison(c, "plan_1", "team-sales", 50000); },
         R"({"run_id":"cmp_3","tables":4})", "POST", "/v1/plans/plan_1/compare" + q, R"({"range_rows":50000})"},
        {"list", [](auto& c) { EXPECT_EQ(comparisons(c, "team-sales").size(), 1u); }, R"({"runs":[)" + kComparisonRun + "]}",
         "GET", "/v1/comparisons" + q, std::nullopt},
        {"read", [](auto& c) { EXPECT_TRUE(comparison(c, "cmp_3", "team-sales").isRunning()); }, kComparisonRun, "GET",
         "/v1/comparisons/cmp_3" + q, std::nullopt},
        {"cancel", [](auto& c) { cancelComparison(c, "cmp_3", "team-sales"); }, "", "POST",
         "/v1/comparisons/cmp_3/cancel" + q, std::nullopt},
        {"delete", [](auto& c) { deleteComparison(c, "cmp_3", "team-sales"); }, "gone", "DELETE",
         "/v1/comparisons/cmp_3" + q, std::nullopt},
    };
    // One key at most: the bodies are also the exact text.
    expectRouteCases(cases, true);
}

TEST(ComparisonRoutes, ListFailsAsAWhole)
{
    FakeEngine engine;
    const DaemonClient client = clientOf(engine);
    engine.replyJson(200, "{}");
    EXPECT_EQ(decodingDetail([&] { comparisons(client, "p"); }), "the response had no \"runs\" field");
    // The first run stays intact and the second lacks its state. The error names runs[1], and the
    // good run is not handed back on its own.
    auto bad = nlohmann::json::parse(kComparisonRun);
    bad.erase("state");
    engine.replyJson(200, R"({"runs":[)" + kComparisonRun + "," + bad.dump() + "]}");
    EXPECT_EQ(decodingDetail([&] { comparisons(client, "p"); }), "runs[1]: the required key \"state\" is missing");
}

TEST(ComparisonRoutes, StatusOnlyRoutesAndRejections)
{
    FakeEngine engine;
    const DaemonClient client = clientOf(engine);
    // Writes the response out by hand: a status line and the blank line, with no headers or body.
    // The replyJson below then takes the handler's place.
    engine.setHandler([](const ReceivedRequest&) { return ScriptedReply{"HTTP/1.1 204 No Content\r\n\r\n"}; });
    EXPECT_NO_THROW(cancelComparison(client, "cmp_3", "p"));
    EXPECT_NO_THROW(deleteComparison(client, "cmp_3", "p"));
    // One refusal serves two kinds of route, one that ignores its reply and one that decodes it.
    // Both must give the engine's message.
    engine.replyJson(404, R"({"code":"not_found","message":"No comparison cmp_3.","recoverable":false})");
    EXPECT_EQ(rejectedMessage([&] { deleteComparison(client, "cmp_3", "p"); }), "No comparison cmp_3.");
    EXPECT_EQ(rejectedMessage([&] { comparison(client, "cmp_3", "p"); }), "No comparison cmp_3.");
    // With no body to take a message from, the text is built from the status.
    engine.replyJson(500, "");
    EXPECT_EQ(rejectedMessage([&] { startComparison(client, "plan_1", "p", std::nullopt); }),
              "The sync engine refused the request (HTTP 500).");
}

TEST(ComparisonRoutes, IdsStayOneSegment)
{
    FakeEngine engine;
    const DaemonClient client = clientOf(engine);
    engine.replyJson(200, kComparisonRun);
    // The space becomes %20 and each slash %2F, so "cmp 3/../x" stays one segment. The reply
    // describes cmp_3, and that the ids differ is no error.
    comparison(client, "cmp 3/../x", "p");
    EXPECT_EQ(engine.lastRequest().target, "/v1/comparisons/cmp%203%2F..%2Fx?project=p");
}
