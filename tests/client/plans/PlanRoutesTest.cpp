/*
 * Checks the plan, hook and expression calls through the RouteTest fixture. reply() or replyRaw()
 * scripts the engine's answer, the call goes out through client, and last() or lastBody() shows
 * what was sent. A scripted answer stays in force until the next one, so several calls can share
 * it, but it must have the shape the call decodes. Beyond the requests, the tests cover the
 * records built from replies and the errors that incomplete ones raise.
 */
#include "client/plans/ExpressionRoutes.h"
#include "client/plans/PlanHookRoutes.h"
#include "client/plans/PlanRoutes.h"
#include "records/mapping/DriftReport.h"
#include "tests/support/RecordTesting.h"
#include "tests/records/plans/PlanFixtures.h"

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

namespace {

// TEST_F takes the suite name from the fixture class, so this empty subclass gives the tests their
// own name.
class PlanRoutes : public RouteTest {};

// Builds a reply with three drifts. The first and last are equal and the middle one is not
// applied, so tests can check both the split by flag and rows that share an identity. The outer
// "applied" is a separate key from the one in each drift.
json::Json reconcileReply()
{
    json::Json needsDecision = driftJson();
    needsDecision["kind"] = "column_dropped";
    needsDecision["side"] = "target";
    needsDecision["applied"] = false;
    needsDecision["blocking"] = true;
    json::Json reply = {{"mapping", mappingJson()},
                        {"summary", summaryJson()},
                        {"drift", json::Json::array({driftJson(), needsDecision, driftJson()})},
                        {"unmanaged_target_tables", json::Json::array({"tmp_import", "old_orders"})},
                        {"applied", true},
                        {"blocking", true},
                        {"runnable", false}};
    return reply;
}

} // namespace

TEST_F(PlanRoutes, ListsPlansOfAProject)
{
    reply(200, json::Json{{"plans", json::Json::array({savedPlanJson(), barePlanJson()})}});
    const std::vector<SavedPlan> list = plans(client, "Team A/1");
    EXPECT_EQ(last().method, "GET");
    EXPECT_EQ(last().target, "/v1/plans?project=Team%20A%2F1");
    EXPECT_TRUE(last().body.empty());
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[1].id, "p-1");

    // An object without "plans" is an error and is not read as an empty list.
    reply(200, json::Json::object());
    try {
        plans(client, "x");
        FAIL();
    } catch (const DaemonException& e) {
        ASSERT_TRUE(e.error().as<DaemonError::Decoding>());
        EXPECT_EQ(e.error().as<DaemonError::Decoding>()->detail, "the response had no \"plans\" field");
    }
    // One bad plan fails the whole list.
    json::Json bad = barePlanJson();
    bad.erase("updated_at");
    reply(200, json::Json{{"plans", json::Json::array({savedPlanJson(), bad})}});
    EXPECT_THROW(plans(client, "x"), DaemonException);
}

TEST_F(PlanRoutes, ReadsOnePlan)
{
    reply(200, savedPlanJson());
    EXPECT_EQ(plan(client, "p-7f3a").name, "Shop to warehouse");
    EXPECT_EQ(last().method, "GET");
    EXPECT_EQ(last().target, "/v1/plans/p-7f3a");
}

TEST_F(PlanRoutes, CreatesAPlanWithNameEndpointsAndMapping)
{
    reply(201, savedPlanJson());
    // The mapping is decoded from the fixture and has to encode back to the same JSON in the
    // request body.
    const Mapping mapping = decoded<Mapping>(mappingJson());
    const SavedPlan p = createPlan(client, "proj 1", "Shop to warehouse", "c-src", "shop", "c-tgt", "warehouse", mapping);
    EXPECT_EQ(p.id, "p-7f3a");
    EXPECT_EQ(last().method, "POST");
    EXPECT_EQ(last().target, "/v1/plans?project=proj%201");
    // The whole body is compared, so an extra key fails the test just as a missing one does.
    const nlohmann::json expected = {{"name", "Shop to warehouse"},
                                     {"source_connection_id", "c-src"},
                                     {"source_database", "shop"},
                                     {"target_connection_id", "c-tgt"},
                                     {"target_database", "warehouse"},
                                     {"mapping", nlohmann::json::parse(mappingJson().dump())}};
    EXPECT_EQ(lastBody(), expected);
}

TEST_F(PlanRoutes, SavesWithTheNameOnlyWhenGiven)
{
    reply(200, savedPlanJson());
    const Mapping mapping = decoded<Mapping>(mappingJson());
    const nlohmann::json mappingBody = nlohmann::json::parse(mappingJson().dump());

    // No name leaves the key out of the body, so the request says nothing about the name.
    savePlan(client, "p-7f3a", std::nullopt, mapping);
    EXPECT_EQ(last().method, "PUT");
    EXPECT_EQ(last().target, "/v1/plans/p-7f3a");
    EXPECT_EQ(lastBody(), (nlohmann::json{{"mapping", mappingBody}}));

    // An empty name differs from no name: the key is sent with "" as its value.
    savePlan(client, "p-7f3a", std::string(), mapping);
    EXPECT_EQ(lastBody(), (nlohmann::json{{"mapping", mappingBody}, {"name", ""}}));

    savePlan(client, "p-7f3a", "New name", mapping);
    EXPECT_EQ(lastBody()["name"], "New name");
}

TEST_F(PlanRoutes, DeleteAcceptsAnySuccessStatus)
{
    // The statuses run from 200 to 299 and one body is not JSON, so the delete must not try to
    // decode what comes back.
    for (const auto& [status, body] : std::vector<std::pair<int, std::string>>{
             {200, "{}"}, {204, ""}, {299, "not json at all"}, {202, R"({"deleted":true})"}}) {
        replyRaw(status, body);
        EXPECT_NO_THROW(deletePlan(client, "p-7f3a")) << status;
        EXPECT_EQ(last().method, "DELETE");
        EXPECT_EQ(last().target, "/v1/plans/p-7f3a");
        EXPECT_TRUE(last().body.empty());
    }
    replyRaw(404, R"({"code":"not_found","message":"no such plan","recoverable":false})");
    EXPECT_THROW(deletePlan(client, "p-7f3a"), DaemonException);
}

TEST_F(PlanRoutes, ReconcileSendsApplyOnlyWhenTrue)
{
    reply(200, reconcileReply());
    reconcilePlan(client, "p-7f3a", false);
    EXPECT_EQ(last().method, "POST");
    EXPECT_EQ(last().target, "/v1/plans/p-7f3a/reconcile");
    EXPECT_TRUE(last().body.empty());
    // A POST without a body must not announce a length either. The header is looked for in the raw
    // request text.
    EXPECT_EQ(last().raw.find("Content-Length"), std::string::npos);

    // The reply scripted above also answers this call; only the query changes with the flag.
    reconcilePlan(client, "p-7f3a", true);
    EXPECT_EQ(last().target, "/v1/plans/p-7f3a/reconcile?apply=true");
    EXPECT_TRUE(last().body.empty());
}

TEST_F(PlanRoutes, ReconcileBuildsTheDriftReport)
{
    reply(200, reconcileReply());
    const DriftReport r = reconcilePlan(client, "p-7f3a", false);
    EXPECT_EQ(r.mapping.pairs.size(), 2u);
    EXPECT_EQ(r.summary.pairs, 2);
    ASSERT_EQ(r.drifts.size(), 3u);
    EXPECT_EQ(r.unmanagedTargetTables, (std::vector<std::string>{"tmp_import", "old_orders"}));
    // persisted comes from the reply's outer "applied" key. It is true here although the middle
    // drift was not applied.
    EXPECT_TRUE(r.persisted);
    EXPECT_TRUE(r.blocking);
    EXPECT_FALSE(r.runnable);
    EXPECT_FALSE(r.isClean());
    // The split keeps the drifts' order and depends only on each drift's own flag.
    ASSERT_EQ(r.applied().size(), 2u);
    EXPECT_EQ(r.applied()[0], r.drifts[0]);
    EXPECT_EQ(r.applied()[1], r.drifts[2]);
    ASSERT_EQ(r.needsAttention().size(), 1u);
    EXPECT_EQ(r.needsAttention()[0].kind, "column_dropped");
    // Rows whose identities collide (drifts 0 and 2) are still two rows.
    EXPECT_EQ(r.drifts[0].id(), r.drifts[2].id());

    json::Json clean = reconcileReply();
    // The list of unmanaged tables may be missing and then reads as empty. The other outer keys
    // are required, as the envelope test below checks.
    clean.erase("unmanaged_target_tables");
    clean["drift"] = json::Json::array();
    clean["applied"] = false;
    reply(200, clean);
    const DriftReport c = reconcilePlan(client, "p-7f3a", false);
    EXPECT_TRUE(c.unmanagedTargetTables.empty());
    // This reply still has blocking true and runnable false, so isClean() must not depend on those
    // two flags.
    EXPECT_TRUE(c.isClean());
    EXPECT_FALSE(c.persisted);
    EXPECT_TRUE(c.applied().empty());
}

TEST(ReconcileEnvelopeRecord, FailsOnBadKeysAndRoundTrips)
{
    json::Json reply = {{"mapping", mappingJson()},
                        {"summary", summaryJson()},
                        {"drift", json::Json::array({driftJson()})},
                        {"unmanaged_target_tables", json::Json::array({"t"})},
                        {"applied", false},
                        {"blocking", false},
                        {"runnable", true}};
    // "unmanaged_target_tables" is not in this list because the key is optional. When it is
    // present its elements still have to be strings, which the next case checks.
    std::vector<Breakage> cases = missingAndNull("", {"mapping", "summary", "drift", "applied", "blocking", "runnable"});
    cases.push_back({"", "unmanaged_target_tables", json::Json::array({1}), "unmanaged_target_tables[0]: expected a string, found a number"});
    // The first member is a JSON pointer to the object being broken, here the first drift. The
    // message writes the same place as drift[0].
    cases.push_back({"/drift/0", "blocking", nullptr, "drift[0]: the required key \"blocking\" is null"});
    expectBreakages<ReconcileEnvelope>(reply, cases);
    expectRoundTrip<ReconcileEnvelope>(reply);
    // The record must also round-trip when the optional key is absent.
    reply.erase("unmanaged_target_tables");
    expectRoundTrip<ReconcileEnvelope>(reply);
}

TEST_F(PlanRoutes, EvaluateAlwaysSendsEveryKey)
{
    reply(200, expressionResultJson());
    // The empty filter must still arrive as a key with "" as its value.
    const ExpressionResult r = evaluateExpression(client, "c-src", "shop", "customers", "UPPER(email)", "");
    EXPECT_EQ(r.result, "ALICE@EXAMPLE.COM");
    EXPECT_EQ(last().method, "POST");
    EXPECT_EQ(last().target, "/v1/expressions/evaluate");
    EXPECT_EQ(lastBody(), (nlohmann::json{{"connection_id", "c-src"},
                                          {"database", "shop"},
                                          {"table", "customers"},
                                          {"expression", "UPPER(email)"},
                                          {"filter", ""}}));
}

TEST_F(PlanRoutes, HooksAreSentExactly)
{
    reply(200, planHooksJson());
    // Empty hooks are sent as empty strings; neither key is dropped.
    const PlanHooks h = setPlanHooks(client, "p-7f3a", "Team A/1", "", "");
    EXPECT_EQ(h.beforeStatements, 2);
    EXPECT_EQ(last().method, "PUT");
    EXPECT_EQ(last().target, "/v1/plans/p-7f3a/hooks?project=Team%20A%2F1");
    EXPECT_EQ(lastBody(), (nlohmann::json{{"before_sql", ""}, {"after_sql", ""}}));

    // The outer spaces, the line break and the semicolon at the start of a line must reach the
    // engine untouched, so the SQL is neither trimmed nor split on the way.
    const std::string before = "  SET @a = 1\n;SET @b = 2  ";
    setPlanHooks(client, "p-7f3a", "p", before, "ANALYZE TABLE t");
    EXPECT_EQ(lastBody(), (nlohmann::json{{"before_sql", before}, {"after_sql", "ANALYZE TABLE t"}}));

    json::Json incomplete = planHooksJson();
    // The key is present but null, which counts as an error for a required count. The detail has
    // no path before it because the key is at the top level.
    incomplete["after_statements"] = nullptr;
    reply(200, incomplete);
    try {
        setPlanHooks(client, "p-7f3a", "p", "", "");
        FAIL();
    } catch (const DaemonException& e) {
        ASSERT_TRUE(e.error().as<DaemonError::Decoding>());
        EXPECT_EQ(e.error().as<DaemonError::Decoding>()->detail, "the required key \"after_statements\" is null");
    }
}

TEST_F(PlanRoutes, IdsCannotChangeTheRoute)
{
    reply(200, savedPlanJson());
    // The query form expected further down shows that this id holds a slash, question mark, hash,
    // percent sign and space. Unescaped, the slash would add a segment, and the question mark
    // would start the query.
    plan(client, kHostileID);
    EXPECT_EQ(last().target, "/v1/plans/" + kHostileSegment);
    savePlan(client, kHostileID, std::nullopt, Mapping{});
    EXPECT_EQ(last().target, "/v1/plans/" + kHostileSegment);
    deletePlan(client, kHostileID);
    EXPECT_EQ(last().target, "/v1/plans/" + kHostileSegment);
    // The reply is changed before this call because a saved plan would not decode as a reconcile
    // reply.
    reply(200, reconcileReply());
    reconcilePlan(client, kHostileID, true);
    EXPECT_EQ(last().target, "/v1/plans/" + kHostileSegment + "/reconcile?apply=true");
    reply(200, planHooksJson());
    setPlanHooks(client, kHostileID, kHostileID, "", "");
    // The same id is used twice here, once as a path segment and once as a query value, and must
    // be escaped in both places.
    EXPECT_EQ(last().target, "/v1/plans/" + kHostileSegment + "/hooks?project=a%2Fb%3Fc%23d%25e%20f");
    // Ordinary ids travel unchanged.
    reply(200, savedPlanJson());
    plan(client, "3f2a9-b_c.d~e");
    EXPECT_EQ(last().target, "/v1/plans/3f2a9-b_c.d~e");
}
