/*
 * Tests the two ad hoc snapshot calls, preflight and start, against a fake engine. Both send the
 * same request body, except that only start adds the confirmation text. Rejections, incomplete
 * replies and unsendable text must all reach the caller as errors.
 */
#include "client/snapshots/AdHocSnapshotRoutes.h"
#include "tests/records/snapshots/AdHocSnapshotFixtures.h"
#include "tests/support/RecordTesting.h"

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

TEST(AdHocSnapshotRoutes, PreflightNeverSendsTheConfirmationAndStartAlwaysDoes)
{
    FakeEngine engine;
    const DaemonClient client = clientOf(engine);
    const AdHocSnapshotRequest request = filledRequest();
    // The closing brace is left off on purpose, so that each check can finish the object with "}"
    // or add a confirm key first.
    const std::string expected = R"({"source_connection_id":"conn_src","source_database":"shop",)"
                                 R"("target_connection_id":"conn_dst","target_database":"shop_copy",)"
                                 R"("tables":["orders","customers"],"mode":"replace","create_database":true)";

    engine.replyJson(200, kPreflight);
    EXPECT_EQ(adHocPreflight(client, request, "proj_1").tablesDropped, 1);
    ReceivedRequest sent = engine.lastRequest();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.target, "/v1/snapshots/preflight?project=proj%5F1");
    // The request does hold a confirmation, so this shows that preflight leaves it out and not
    // that there was none to send.
    EXPECT_TRUE(sameJson(sent.body, expected + "}")) << sent.body;

    engine.replyJson(200, R"({"run_id":"snap_42","tables":2,"mode":"replace"})");
    const StartedSnapshot started = startAdHocSnapshot(client, request, "proj_1");
    EXPECT_EQ(started.runID, "snap_42");
    EXPECT_EQ(started.mode, "replace");
    sent = engine.lastRequest();
    EXPECT_EQ(sent.method, "POST");
    EXPECT_EQ(sent.target, "/v1/snapshots/run?project=proj%5F1");
    EXPECT_TRUE(sameJson(sent.body, expected + R"(,"confirm":"sync@staging.internal:5432"})")) << sent.body;

    // An empty confirmation is still sent as "confirm":"". The client neither drops the key nor
    // refuses the call.
    AdHocSnapshotRequest unconfirmed = request;
    unconfirmed.confirm.clear();
    startAdHocSnapshot(client, unconfirmed, "proj_1");
    EXPECT_TRUE(sameJson(engine.lastRequest().body, expected + R"(,"confirm":""})"));
}

TEST(AdHocSnapshotRoutes, FailuresReachTheCaller)
{
    FakeEngine engine;
    const DaemonClient client = clientOf(engine);
    engine.replyJson(422, R"({"code":"confirm_mismatch","message":"The confirmation does not match.","recoverable":true})");
    EXPECT_EQ(rejectedMessage([&] { startAdHocSnapshot(client, filledRequest(), "p"); }),
              "The confirmation does not match.");
    auto j = nlohmann::json::parse(kMinimalPreflight);
    j.erase("tables_dropped");
    // The reply is complete apart from one required key, so the error can only be about that key.
    engine.replyJson(200, j.dump());
    EXPECT_EQ(decodingDetail([&] { adHocPreflight(client, filledRequest(), "p"); }),
              "the required key \"tables_dropped\" is missing");
    // Text that cannot be written as JSON stops the call before anything is sent.
    AdHocSnapshotRequest bad = filledRequest();
    bad.tables = {"\xFF"};
    // The two calls above already reached the engine, so the check compares counts and cannot
    // expect an empty list.
    const auto before = engine.requests().size();
    EXPECT_ANY_THROW(adHocPreflight(client, bad, "p"));
    EXPECT_EQ(engine.requests().size(), before);
}
