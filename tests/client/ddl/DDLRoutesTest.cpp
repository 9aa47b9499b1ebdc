/*
 * Checks fetching a DDL script and comparing two schemas against a fake engine. Each test sets a
 * reply, makes the call, then looks at the returned value, the exception or the request that
 * last() gives back. The order matters: a reply stays in force until another is set, and last()
 * shows only the latest call. A script is returned as text once its bytes prove readable, while a
 * comparison is decoded from JSON, so the two fail with different details.
 */
#include "client/ddl/DDLRoutes.h"
#include "tests/support/RecordTesting.h"

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

namespace {

class DDLRoutes : public RouteTest {};

} // namespace

TEST_F(DDLRoutes, ScriptIsTheBodyAsText)
{
    const std::string script = "CREATE TABLE `orders` (\n  `id` bigint\n);\n-- 2 tables\n";
    // Set through a handler because reply() and replyRaw() both go through replyJson, and this
    // body has to be labelled text/plain.
    engine.setHandler([&](const ReceivedRequest&) { return ScriptedReply{FakeEngine::reply(200, script, "text/plain")}; });
    EXPECT_EQ(ddlScript(client, "c-src", "shop"), script);
    EXPECT_EQ(last().method, "GET");
    EXPECT_EQ(last().target, "/v1/connections/c-src/ddl?database=shop&format=sql");
    EXPECT_TRUE(last().body.empty());

    // An empty body counts as a valid, empty script and must not turn into a decoding error.
    engine.setHandler([](const ReceivedRequest&) { return ScriptedReply{FakeEngine::reply(200, "", "text/plain")}; });
    EXPECT_EQ(ddlScript(client, "c-src", "shop"), "");
    // JSON is never read on this route: a JSON-looking body is returned as text.
    replyRaw(200, R"({"code":"x"})");
    EXPECT_EQ(ddlScript(client, "c-src", "shop"), R"({"code":"x"})");
}

TEST_F(DDLRoutes, ScriptThatIsNotTextFails)
{
    // Three ways to break UTF-8: bytes that never occur in it, a lead byte with its continuation
    // missing, and an encoded surrogate (ED A0 80 would be U+D800).
    for (const std::string& body : {std::string("CREATE TABLE t (\xFF\xFE)"), std::string("\xC3"), std::string("ok\xED\xA0\x80")}) {
        engine.setHandler([body](const ReceivedRequest&) { return ScriptedReply{FakeEngine::reply(200, body, "text/plain")}; });
        EXPECT_EQ(decodingDetail([&] { ddlScript(client, "c", "d"); }), "the DDL script was not readable text");
    }
    // The status decides before the body is taken as a script: a 500 surfaces as Rejected with the
    // engine's own message.
    replyRaw(500, R"({"code":"ddl_failed","message":"cannot read schema","recoverable":true})");
    try {
        ddlScript(client, "c", "d");
        FAIL();
    } catch (const DaemonException& e) {
        ASSERT_TRUE(e.error().as<DaemonError::Rejected>());
        EXPECT_EQ(e.error().as<DaemonError::Rejected>()->error.message, "cannot read schema");
    }
}

TEST_F(DDLRoutes, ScriptDatabaseAndConnectionStayInTheirPlaces)
{
    replyRaw(200, "");
    // Sent raw, "a&format=json" would add a second format parameter and "#" would cut the target
    // short. Unreserved characters such as "_" and "-" stay as they are.
    const std::pair<std::string, std::string> databases[] = {
        {"my shop", "my%20shop"},
        {"a&format=json", "a%26format%3Djson"},
        {"x+y;z", "x%2By%3Bz"},
        {"a#b%c", "a%23b%25c"},
        {"shop_2024-05", "shop_2024-05"},
    };
    for (const auto& [db, encoded] : databases) {
        ddlScript(client, "c-src", db);
        EXPECT_EQ(last().target, "/v1/connections/c-src/ddl?database=" + encoded + "&format=sql") << db;
    }
    // The connection is a path segment, so its slash has to become %2F or the route would gain a
    // level.
    ddlScript(client, kHostileID, "shop");
    EXPECT_EQ(last().target, "/v1/connections/" + kHostileSegment + "/ddl?database=shop&format=sql");
}

TEST_F(DDLRoutes, CompareDDLPostsTheEndpointsAndUnwraps)
{
    reply(200, json::Json::parse(R"({"tables":[{"table":"t","status":"identical","source_sql":"a","target_sql":"a",
        "source_lines":[],"target_lines":[],"cosmetic_only":true}],
        "summary":{"identical":1,"different":0,"cosmetic":1,"source_only":0,"target_only":0}})"));
    const DDLReport r = compareDDL(client, "c-src", "shop", "c-tgt", "shop_copy");
    EXPECT_EQ(last().method, "POST");
    EXPECT_EQ(last().target, "/v1/mappings/ddl-compare");
    EXPECT_EQ(lastBody(), (nlohmann::json{{"source_connection_id", "c-src"},
                                          {"source_database", "shop"},
                                          {"target_connection_id", "c-tgt"},
                                          {"target_database", "shop_copy"}}));
    ASSERT_EQ(r.tables.size(), 1u);
    EXPECT_TRUE(r.tables[0].cosmeticOnly);
    EXPECT_EQ(r.summary.cosmetic, 1);

    // An empty table list is present and therefore accepted, which leaves the absent summary as
    // the reported error.
    replyRaw(200, R"({"tables":[]})");
    EXPECT_EQ(decodingDetail([&] { compareDDL(client, "a", "b", "c", "d"); }), "the required key \"summary\" is missing");
}
