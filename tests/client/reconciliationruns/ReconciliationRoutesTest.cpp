/*
 * Checks the calls that apply a comparison and then list, read, cancel or delete the resulting
 * runs. A table of cases covers the exact request of each route, and the remaining tests cover bad
 * replies, refusals and escaping. Applying goes through the comparison's path, while the other
 * calls use /v1/repairs. Each call names the project in the query.
 */
#include "client/reconciliationruns/ReconciliationRoutes.h"
#include "tests/support/RecordTesting.h"

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

namespace {

const std::string kReconciliationRun = R"({"run_id":"rep_4","plan_id":"plan_1","plan_name":"P","name":"Fix","state":"running",)"
                         R"("live_here":true,"source_database":"a","target_database":"b","allowed_deletes":false,)"
                         R"("tables_total":1,"tables_repaired":0,"tables_failed":0,"tables_skipped":0,"inserted":0,)"
                         R"("updated":0,"deleted":0,"changes":0,"settled":false,"active_ms":10})";

// allow_deletes is true here although the first case below sends false, so that case shows the
// result is read from the reply.
const std::string kReconciliationStarted = R"({"run_id":"rep_4","tables":2,"allow_deletes":true})";

} // namespace

TEST(ReconciliationRoutes, EachRouteSendsItsExactRequest)
{
    // A hex escape takes in every hex digit after it. It ends here because q is not one; a letter
    // from a to f in that place would change the byte.
    const std::string q = "?project=\xC3\xA9quipe%201"; // letters stay, even outside ASCII; the space does not
    const std::string project = "\xC3\xA9quipe 1";
    // Choices that are not made stay out of the apply body: an empty table list, no row range, and
    // a script path that is absent or empty. The delete case gets the broken JSON "[1,2" as its
    // reply and must still succeed.
    const std::vector<RouteCase> cases = {
        {"apply everything", [&](auto& c) { EXPECT_TRUE(applyComparison(c, "cmp_3", project, false, {}, std::nullopt, std::nullopt).allowDeletes); },
         kReconciliationStarted, "POST", "/v1/comparisons/cmp_3/apply" + q, R"({"allow_deletes":false})"},
        {"apply with an empty script path", [&](auto& c) { applyComparison(c, "cmp_3", project, true, {}, std::nullopt, std::string()); },
         kReconciliationStarted, "POST", "/v1/comparisons/cmp_3/apply" + q, R"({"allow_deletes":true})"},
        {"apply all choices", [&](auto& c) { applyComparison(c, "cmp_3", project, true, {"orders", "customers"}, 20000, std::string("/home/ada/fix.sql")); },
         kReconciliationStarted, "POST", "/v1/comparisons/cmp_3/apply" + q,
         R"({"allow_deletes":true,"tables":["orders","customers"],"range_rows":20000,"script_path":"/home/ada/fix.sql"})"},
        {"list", [&](auto& c) { EXPECT_EQ(reconciliations(c, project).size(), 1u); }, R"({"runs":[)" + kReconciliationRun + "]}",
         "GET", "/v1/repairs" + q, std::nullopt},
        {"read", [&](auto& c) { EXPECT_EQ(reconciliation(c, "rep_4", project).id(), "rep_4"); }, kReconciliationRun, "GET",
         "/v1/repairs/rep_4" + q, std::nullopt},
        {"cancel", [&](auto& c) { cancelReconciliation(c, "rep_4", project); }, "", "POST",
         "/v1/repairs/rep_4/cancel" + q, std::nullopt},
        {"delete", [&](auto& c) { deleteReconciliation(c, "rep_4", project); }, "[1,2", "DELETE",
         "/v1/repairs/rep_4" + q, std::nullopt},
    };
    expectRouteCases(cases);
}

TEST(ReconciliationRoutes, ListFailsAsAWhole)
{
    FakeEngine engine;
    const DaemonClient client = clientOf(engine);
    // The path says "repairs", but the list is expected under "runs", so this reply counts as
    // having no list.
    engine.replyJson(200, R"({"repairs":[]})");
    EXPECT_EQ(decodingDetail([&] { reconciliations(client, "p"); }), "the response had no \"runs\" field");
    auto bad = nlohmann::json::parse(kReconciliationRun);
    bad.erase("allowed_deletes");
    // The broken run comes first and a good one follows, yet the call returns nothing. The detail
    // points at index 0.
    engine.replyJson(200, R"({"runs":[)" + bad.dump() + "," + kReconciliationRun + "]}");
    EXPECT_EQ(decodingDetail([&] { reconciliations(client, "p"); }),
              "runs[0]: the required key \"allowed_deletes\" is missing");
}

TEST(ReconciliationRoutes, StatusOnlyRoutesAndRejections)
{
    FakeEngine engine;
    const DaemonClient client = clientOf(engine);
    // This reply is only a status line and a blank line, with no headers, so the client must not
    // need a Content-Length to finish.
    engine.setHandler([](const ReceivedRequest&) { return ScriptedReply{"HTTP/1.1 204 No Content\r\n\r\n"}; });
    EXPECT_NO_THROW(deleteReconciliation(client, "rep_4", "p"));
    EXPECT_NO_THROW(cancelReconciliation(client, "rep_4", "p"));
    engine.replyJson(404, R"({"code":"not_found","message":"No reconciliation rep_4.","recoverable":false})");
    EXPECT_EQ(rejectedMessage([&] { deleteReconciliation(client, "rep_4", "p"); }), "No reconciliation rep_4.");
    engine.replyJson(409, R"({"code":"already_repaired","message":"This comparison was already reconciled.","recoverable":false})");
    EXPECT_EQ(rejectedMessage([&] { applyComparison(client, "cmp_3", "p", false, {}, std::nullopt, std::nullopt); }),
              "This comparison was already reconciled.");
}

TEST(ReconciliationRoutes, IdsStayOneSegment)
{
    FakeEngine engine;
    const DaemonClient client = clientOf(engine);
    engine.replyJson(200, kReconciliationStarted);
    // The question mark is escaped, as it would otherwise start the query, while the equals sign
    // may stay in a path segment: "cmp?x=1" becomes cmp%3Fx=1.
    applyComparison(client, "cmp?x=1", "p", false, {}, std::nullopt, std::nullopt);
    EXPECT_EQ(engine.lastRequest().target, "/v1/comparisons/cmp%3Fx=1/apply?project=p");
    engine.replyJson(204, "");
    // An unescaped hash would start a fragment and cut off the rest of the target, including the
    // project.
    deleteReconciliation(client, "rep#4", "p");
    EXPECT_EQ(engine.lastRequest().target, "/v1/repairs/rep%234?project=p");
}
