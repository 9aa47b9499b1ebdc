/*
 * Checks the snapshot routes for plans and runs: starting, listing, reading, resuming, naming,
 * deleting and cancelling. A table of cases pins the exact method, target and body of each call,
 * and the smaller tests after it cover awkward ids and bad replies. Routes that return a record
 * fail when a required key is missing, while resume, delete and cancel look only at the status.
 * The fixtures hold just enough to decode, so the values in them are mostly zero or empty.
 */
#include "client/snapshots/SnapshotRoutes.h"
#include "tests/support/RecordTesting.h"

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

namespace {

// The plan id and name are empty but present, because a run without "plan_id" does not decode. The
// name differs from the one sent by the naming case, so that case proves its result comes from the
// reply.
const std::string kSnapshotRun = R"({"run_id":"snap_7","plan_id":"","plan_name":"","name":"Ad hoc copy","named":false,)"
                         R"("state":"running","live_here":true,"rows_copied":10,"rows_estimated":0,"tables_total":1,)"
                         R"("tables_done":0,"tables_failed":0,"tables_skipped":0,"active_ms":900,"read_ms":400,)"
                         R"("write_ms":300,"chunks":1,"followable":false})";

const std::string kPlanPreflight =
    R"({"plan_id":"plan_1","plan_name":"P","source_database":"a","target_database":"b","tables":[],)"
    R"("tables_runnable":0,"tables_blocked":0,"tables_destructive":0,"tables_not_resumable":0,"rows_estimated":0,)"
    R"("runnable":true,"source_user":"u","target_user":"v","source_missing_privileges":[],)"
    R"("target_missing_privileges":[],"followable":true,"follow_problems":[]})";

const std::string kSnapshotStarted = R"({"run_id":"snap_8","tables":3})";

} // namespace

TEST(SnapshotRoutes, EachRouteSendsItsExactRequest)
{
    const std::string project = "proj 1/a";
    // The space and the slash in the project are both escaped, so "proj 1/a" becomes proj%201%2Fa.
    // Reading and cancelling a run take no project and do not use this suffix.
    const std::string q = "?project=proj%201%2Fa";
    // Each row holds a label, the call, the scripted reply, the method, the target and the body,
    // with nullopt where no body is given. The start rows show how optional arguments are sent: an
    // unset resume id or follow setting leaves its key out, but an empty id is still sent as
    // "resume_run_id":"". A follow setting with both flags false is sent in full. The resume row
    // is answered with text that is not JSON and must still succeed.
    const std::vector<RouteCase> cases = {
        {"preflight", [&](auto& c) { EXPECT_TRUE(snapshotPreflight(c, "plan_1", project).runnable); }, kPlanPreflight,
         "POST", "/v1/plans/plan_1/snapshot/preflight" + q, std::nullopt},
        {"start plain", [&](auto& c) { EXPECT_EQ(startSnapshot(c, "plan_1", project, false, std::nullopt, std::nullopt).runID, "snap_8"); },
         kSnapshotStarted, "POST", "/v1/plans/plan_1/snapshot" + q, R"({"clear_targets":false})"},
        {"start resuming with an empty id",
         [&](auto& c) { startSnapshot(c, "plan_1", project, true, std::string(), std::nullopt); }, kSnapshotStarted, "POST",
         "/v1/plans/plan_1/snapshot" + q, R"({"clear_targets":true,"resume_run_id":""})"},
        {"start with all", [&](auto& c) { startSnapshot(c, "plan_1", project, true, std::string("snap_2"), FollowAfterSnapshot(false, false)); },
         kSnapshotStarted, "POST", "/v1/plans/plan_1/snapshot" + q,
         R"({"clear_targets":true,"resume_run_id":"snap_2","follow_after":{"allow_deletes":false,"disable_fk_checks":false}})"},
        {"start followed", [&](auto& c) { startSnapshot(c, "plan_1", project, true, std::nullopt, FollowAfterSnapshot(true, false)); },
         kSnapshotStarted, "POST", "/v1/plans/plan_1/snapshot" + q,
         R"({"clear_targets":true,"follow_after":{"allow_deletes":true,"disable_fk_checks":false}})"},
        {"list", [&](auto& c) { EXPECT_EQ(snapshots(c, project).size(), 1u); }, R"({"runs":[)" + kSnapshotRun + "]}", "GET",
         "/v1/snapshots" + q, std::nullopt},
        {"read", [&](auto& c) { EXPECT_EQ(snapshot(c, "snap_7").id(), "snap_7"); }, kSnapshotRun, "GET", "/v1/snapshots/snap_7",
         std::nullopt},
        {"resume", [&](auto& c) { resumeSnapshot(c, "snap_7", project); }, "not json at all", "POST",
         "/v1/snapshots/snap_7/resume" + q, std::nullopt},
        {"name", [&](auto& c) { EXPECT_EQ(nameSnapshot(c, "snap_7", project, "Before the migration").name, "Ad hoc copy"); },
         kSnapshotRun, "PUT", "/v1/snapshots/snap_7/name" + q, R"({"name":"Before the migration"})"},
        {"name reset", [&](auto& c) { nameSnapshot(c, "snap_7", project, ""); }, kSnapshotRun, "PUT",
         "/v1/snapshots/snap_7/name" + q, R"({"name":""})"},
        {"delete", [&](auto& c) { deleteSnapshot(c, "snap_7", project); }, "", "DELETE", "/v1/snapshots/snap_7" + q,
         std::nullopt},
        {"cancel", [&](auto& c) { cancelSnapshot(c, "snap_7"); }, "{}", "POST", "/v1/snapshots/snap_7/cancel",
         std::nullopt},
    };
    expectRouteCases(cases);
}

TEST(SnapshotRoutes, IdsStayOneSegment)
{
    FakeEngine engine;
    const DaemonClient client = clientOf(engine);
    engine.replyJson(200, kSnapshotRun);
    // The two dots can stay here because the escaped slash keeps them part of a longer segment, so
    // they no longer mean one level up.
    snapshot(client, "../plans?x#y");
    EXPECT_EQ(engine.lastRequest().target, "/v1/snapshots/..%2Fplans%3Fx%23y");
    engine.replyJson(200, kSnapshotStarted);
    startSnapshot(client, "a/b", "p", false, std::nullopt, std::nullopt);
    EXPECT_EQ(engine.lastRequest().target, "/v1/plans/a%2Fb/snapshot?project=p");
    engine.replyJson(204, "");
    // Here the dots are the whole segment and must be escaped, or the target could be resolved to
    // a different path.
    cancelSnapshot(client, "..");
    EXPECT_EQ(engine.lastRequest().target, "/v1/snapshots/%2E%2E/cancel");
}

TEST(SnapshotRoutes, ListNeedsTheRunsKey)
{
    FakeEngine engine;
    const DaemonClient client = clientOf(engine);
    // An empty list is a valid answer, while a reply without the key, as in the next step, is an
    // error.
    engine.replyJson(200, R"({"runs":[]})");
    EXPECT_TRUE(snapshots(client, "p").empty());
    engine.replyJson(200, "{}");
    EXPECT_EQ(decodingDetail([&] { snapshots(client, "p"); }), "the response had no \"runs\" field");
    // The first run is complete and the second has only its id. One bad entry fails the whole
    // call, and the detail names its index, 1, and the first missing key.
    engine.replyJson(200, R"({"runs":[)" + kSnapshotRun + R"(,{"run_id":"x"}]})");
    EXPECT_EQ(decodingDetail([&] { snapshots(client, "p"); }), "runs[1]: the required key \"plan_id\" is missing");
}

TEST(SnapshotRoutes, StatusOnlyRoutesLookAtTheStatusAlone)
{
    FakeEngine engine;
    const DaemonClient client = clientOf(engine);
    // The handler writes the raw response itself, with no headers and no body, so these calls
    // cannot depend on either.
    engine.setHandler([](const ReceivedRequest&) { return ScriptedReply{"HTTP/1.1 204 No Content\r\n\r\n"}; });
    EXPECT_NO_THROW(deleteSnapshot(client, "snap_7", "p"));
    EXPECT_NO_THROW(resumeSnapshot(client, "snap_7", "p"));
    EXPECT_NO_THROW(cancelSnapshot(client, "snap_7"));
    // From here the scripted reply takes over from the handler. Ignoring the body on success does
    // not mean ignoring it on failure: the message is still read from a rejection.
    engine.replyJson(404, R"({"code":"not_found","message":"No snapshot run snap_7.","recoverable":false})");
    EXPECT_EQ(rejectedMessage([&] { deleteSnapshot(client, "snap_7", "p"); }), "No snapshot run snap_7.");
    EXPECT_EQ(rejectedMessage([&] { cancelSnapshot(client, "snap_7"); }), "No snapshot run snap_7.");
    engine.replyJson(409, R"({"code":"busy","message":"The plan is already being copied.","recoverable":true})");
    EXPECT_EQ(rejectedMessage([&] { startSnapshot(client, "plan_1", "p", true, std::nullopt, std::nullopt); }),
              "The plan is already being copied.");
}

TEST(SnapshotRoutes, BadReplyAndBadProjectFailWithoutGuessing)
{
    FakeEngine engine;
    const DaemonClient client = clientOf(engine);
    // The run id alone is not enough. The call fails instead of filling in a table count that the
    // engine never gave.
    engine.replyJson(200, R"({"run_id":"snap_8"})");
    EXPECT_EQ(decodingDetail([&] { startSnapshot(client, "plan_1", "p", true, std::nullopt, std::nullopt); }),
              "the required key \"tables\" is missing");
    // A project id that is not valid text is never sent raw.
    const auto before = engine.requests().size();
    // This is an EncodingError and not a DaemonException, so a caller that catches only the latter
    // will not see it.
    EXPECT_THROW(snapshots(client, "\xFF"), EncodingError);
    EXPECT_EQ(engine.requests().size(), before);
}
