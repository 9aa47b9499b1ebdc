/*
 * Tests planning and applying schema changes through the fixture's client: each scripts an engine
 * reply, makes the call, then inspects the decoded report and the JSON body that was sent.
 * Planning sends both endpoints, a direction and a drops flag, while applying sends one
 * connection, one database and the statements. The failure tests keep three cases apart: a reply
 * that cannot be decoded, a rejection by the engine, and an engine that cannot be reached.
 */
#include "client/schemachanges/SchemaChangeRoutes.h"
#include "tests/support/RecordTesting.h"
#include "tests/records/schemachanges/SchemaChangeFixtures.h"

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

namespace {

class SchemaChangeRoutes : public RouteTest {};

} // namespace

TEST_F(SchemaChangeRoutes, PlanSendsDirectionAndDropsFlag)
{
    reply(200, planEnvelopeJson());
    const SchemaChangeReport r =
        planSchemaChanges(client, "c-src", "shop", "c-tgt", "warehouse", ChangeDirection::sourceToTarget, false);
    EXPECT_EQ(r.plan.changes.size(), 3u);
    EXPECT_EQ(r.destinationDatabase, "warehouse");
    EXPECT_EQ(last().method, "POST");
    EXPECT_EQ(last().target, "/v1/schema-changes/plan");
    // The whole body is compared, so an extra key fails too. The drops flag is sent as an explicit
    // false and not left out.
    EXPECT_EQ(lastBody(), (nlohmann::json{{"source_connection_id", "c-src"},
                                          {"source_database", "shop"},
                                          {"target_connection_id", "c-tgt"},
                                          {"target_database", "warehouse"},
                                          {"direction", "source_to_target"},
                                          {"include_drops", false}}));

    // Both the direction and the flag are reversed from the first call, which shows that neither
    // is a fixed value.
    planSchemaChanges(client, "c-src", "shop", "c-tgt", "warehouse", ChangeDirection::targetToSource, true);
    EXPECT_EQ(lastBody()["direction"], "target_to_source");
    EXPECT_TRUE(lastBody()["include_drops"].is_boolean());
    EXPECT_EQ(lastBody()["include_drops"], true);
}

TEST_F(SchemaChangeRoutes, ApplySendsTheStatementsAsAnArray)
{
    reply(200, applyEnvelopeJson());
    const std::vector<ApplyStatement> statements = {
        {"ALTER TABLE `customers` ADD COLUMN `nickname` varchar(64) NULL", ChangeImpact::additive, "customers", false},
        {"ALTER TABLE `orders` DROP COLUMN `legacy_code`", ChangeImpact::destructive, "orders", true},
    };
    const ApplyReport r = applySchemaChanges(client, "c-tgt", "warehouse", statements);
    // Two statements are sent but the result is 7: the count is taken from the reply, and the
    // client does not work it out from its own list.
    EXPECT_EQ(r.applied, 7);
    EXPECT_EQ(last().method, "POST");
    EXPECT_EQ(last().target, "/v1/schema-changes/apply");
    const nlohmann::json body = lastBody();
    EXPECT_EQ(body["connection_id"], "c-tgt");
    EXPECT_EQ(body["database"], "warehouse");
    ASSERT_TRUE(body["statements"].is_array());
    ASSERT_EQ(body["statements"].size(), 2u);
    // The expected entry comes from the statement's own toJson, so this shows that the record is
    // passed on unchanged. The next check spells out a key by name and would catch a renamed one.
    EXPECT_EQ(body["statements"][0], nlohmann::json::parse(statements[0].toJson().dump()));
    EXPECT_EQ(body["statements"][1]["authorised"], true);
    // Only the connection, the database and the statements may be in the body.
    EXPECT_EQ(body.size(), 3u);

    // An empty list must go out as []. A default nlohmann value is null until something is added
    // to it, so building the array only by appending would send null here.
    applySchemaChanges(client, "c-tgt", "warehouse", {});
    EXPECT_EQ(lastBody()["statements"], nlohmann::json::array());
}

TEST_F(SchemaChangeRoutes, ApplyReplyWithoutSkippedFails)
{
    json::Json body = applyEnvelopeJson();
    // The key is removed one level down, which is why the expected detail starts with the path
    // "summary: ".
    body["summary"].erase("skipped");
    reply(200, body);
    try {
        applySchemaChanges(client, "c", "d", {});
        FAIL();
    } catch (const DaemonException& e) {
        ASSERT_TRUE(e.error().as<DaemonError::Decoding>());
        EXPECT_EQ(e.error().as<DaemonError::Decoding>()->detail, "summary: the required key \"skipped\" is missing");
    }
}

TEST_F(SchemaChangeRoutes, RejectionsAndUnreachableEngine)
{
    replyRaw(403, R"({"code":"forbidden","message":"ALTER command denied","recoverable":false})");
    try {
        planSchemaChanges(client, "a", "b", "c", "d", ChangeDirection::sourceToTarget, false);
        FAIL();
    } catch (const DaemonException& e) {
        ASSERT_TRUE(e.error().as<DaemonError::Rejected>());
        EXPECT_EQ(e.error().as<DaemonError::Rejected>()->error.message, "ALTER command denied");
    }
    // Nothing listens at this path, so the call fails before there is any reply. Callers can tell
    // this from a rejection through isEngineDown.
    const DaemonClient nowhere(engine.path() + ".missing");
    try {
        applySchemaChanges(nowhere, "c", "d", {});
        FAIL();
    } catch (const DaemonException& e) {
        EXPECT_TRUE(e.error().isEngineDown());
    }
}
