/*
 * Checks the requests and replies of the change stream routes: listing, readiness, start, policy,
 * activity, events, stop, acknowledge and delete. The fixture supplies the fake engine and a
 * client bound to it. A test scripts a reply, calls a route and compares the recorded request with
 * the expected method, target and, where there is one, JSON body. A scripted reply stays in force
 * until the next one is set, so several calls may follow one replyJson.
 */
#include "client/cdc/CDCRoutes.h"

#include "tests/support/RecordTesting.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace pindrel;
using namespace std::chrono_literals;

namespace {

// One whole stream as the engine reports it, used alone as the policy reply and inside a list.
// Both policy flags are true, which the policy test relies on.
const char* kStream = R"({"plan_id": "p1", "plan_name": "Orders", "state": "running", "live_here": true,
    "binlog_file": "bin.000001", "binlog_offset": 4, "allow_deletes": true, "disable_fk_checks": true,
    "consecutive_failures": 0, "current_scanned": 0, "current_applied": 0, "skipped_deletes": 0,
    "skipped_unmanaged": 0, "cycles": 1, "rows_applied": 0, "events_scanned": 0, "inserted": 0, "updated": 0,
    "deleted": 0, "last_cycle_ms": 0, "last_cycle_rows": 0, "schema_alerts": 0})";

// Named after the routes because TEST_F uses the class name as the name of the suite.
class CDCRoutes : public test::RouteTest {};

} // namespace

TEST_F(CDCRoutes, StreamsEncodesTheProject)
{
    engine.replyJson(200, std::string(R"({"streams": [)") + kStream + "]}");
    const auto list = streams(client, "my project/x-1");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].planID, "p1");
    // The query value is escaped strictly: the space becomes %20, the slash %2F and even the
    // hyphen %2D. Left bare in the path, the hyphen is allowed, as the plan id test shows.
    expectRequest("GET", "/v1/cdc?project=my%20project%2Fx%2D1");
}

TEST_F(CDCRoutes, StreamsWithoutItsKeyFails)
{
    // Valid JSON with another list in it. The missing key must be reported and not taken for an
    // empty list.
    engine.replyJson(200, R"({"runs": []})");
    try {
        streams(client, "proj");
        FAIL() << "decoded";
    } catch (const DaemonException& e) {
        ASSERT_TRUE(e.error().as<DaemonError::Decoding>());
        EXPECT_EQ(e.error().as<DaemonError::Decoding>()->detail, "the response had no \"streams\" field");
    }
}

TEST_F(CDCRoutes, ReadinessIsABodilessPost)
{
    engine.replyJson(200, R"({"followable": true, "can_read_log": true, "log_problems": [], "current_offset": 9,
        "start_offset": 4, "has_snapshot": false})");
    const CDCReadiness r = cdcReadiness(client, "p1", "proj");
    EXPECT_TRUE(r.canReadLog);
    expectRequest("POST", "/v1/plans/p1/cdc/preflight?project=proj");
}

TEST_F(CDCRoutes, StartAndPolicySendBothSettings)
{
    // No body comes back, so the start must succeed without decoding anything.
    engine.replyJson(204, "");
    startStream(client, "p1", "proj", false, false);
    expectRequest("POST", "/v1/plans/p1/cdc/start?project=proj",
                  nlohmann::json{{"allow_deletes", false}, {"disable_fk_checks", false}});

    engine.replyJson(200, kStream);
    const CDCStream s = setStreamPolicy(client, "p1", "proj", true, false);
    expectRequest("PUT", "/v1/plans/p1/cdc/policy?project=proj",
                  nlohmann::json{{"allow_deletes", true}, {"disable_fk_checks", false}});
    // The stream as the engine now holds it, not as asked.
    EXPECT_TRUE(s.allowDeletes);
    // The call asked for false and the reply says true. A route that echoed its own arguments
    // would fail here.
    EXPECT_TRUE(s.disableFKChecks);
}

TEST_F(CDCRoutes, ActivityAndEventsCarryNoProject)
{
    engine.replyJson(200, R"({"tables": []})");
    EXPECT_TRUE(streamActivity(client, "p1").empty());
    expectRequest("GET", "/v1/plans/p1/cdc/activity");

    engine.replyJson(200, R"({"events": []})");
    // The level has three forms: left out, it adds no query at all; given as an empty text, it is
    // still sent, as "level="; given as "a b", it is escaped to "a%20b". Leaving out and passing
    // "" must therefore stay distinct.
    streamEvents(client, "p1");
    expectRequest("GET", "/v1/plans/p1/cdc/events");
    streamEvents(client, "p1", "warn");
    expectRequest("GET", "/v1/plans/p1/cdc/events?level=warn");
    streamEvents(client, "p1", "");
    expectRequest("GET", "/v1/plans/p1/cdc/events?level=");
    streamEvents(client, "p1", "a b");
    expectRequest("GET", "/v1/plans/p1/cdc/events?level=a%20b");
}

TEST_F(CDCRoutes, ReplylessRoutesLookOnlyAtTheStatus)
{
    engine.replyJson(204, "");
    stopStream(client, "p1");
    expectRequest("POST", "/v1/plans/p1/cdc/stop");
    acknowledgeSchemaChange(client, "p1");
    expectRequest("POST", "/v1/plans/p1/cdc/acknowledge");
    // With a success status even a body that cannot be parsed is ignored.
    engine.replyJson(200, "not json at all");
    deleteStream(client, "p1");
    expectRequest("DELETE", "/v1/plans/p1/cdc");

    // The status is still judged: a 409 raises the engine's own refusal although the route has no
    // reply to decode.
    engine.replyJson(409, R"({"code": "busy", "message": "The stream is still applying.", "recoverable": true})");
    try {
        stopStream(client, "p1");
        FAIL() << "succeeded";
    } catch (const DaemonException& e) {
        const auto* rejected = e.error().as<DaemonError::Rejected>();
        ASSERT_TRUE(rejected);
        EXPECT_EQ(rejected->error.code, "busy");
        EXPECT_EQ(rejected->error.message, "The stream is still applying.");
    }
}

TEST_F(CDCRoutes, PlanIdsStayOneSegment)
{
    engine.replyJson(204, "");
    stopStream(client, "3f2a9-b_c.d");
    expectRequest("POST", "/v1/plans/3f2a9-b_c.d/cdc/stop");
    // The slash becomes %2F, so "../x y" stays a single segment and cannot climb to another route.
    // The dots need no escape once the slash is gone.
    deleteStream(client, "../x y");
    expectRequest("DELETE", "/v1/plans/..%2Fx%20y/cdc");
}

TEST_F(CDCRoutes, UnencodableQueryValuesAreNeverSent)
{
    engine.replyJson(200, R"({"streams": []})");
    // FF never occurs in UTF-8, and C3 opens a two-byte character whose second byte is absent.
    // Neither can be escaped as text.
    EXPECT_THROW(streams(client, "\xFF"), EncodingError);
    EXPECT_THROW(streamEvents(client, "p1", std::string("\xC3")), EncodingError);
    // The error must be raised before anything is sent, so the engine has recorded no request from
    // either call.
    EXPECT_TRUE(engine.requests().empty());
}
