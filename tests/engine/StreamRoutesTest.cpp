// Change capture end to end: the readiness check before and after a snapshot, a stream that produces
// events and table activity, its policy, acknowledgement, stop and removal.

#include "tests/engine/SteppedEngine.h"
#include "tests/engine/EngineTesting.h"

#include "client/activity/ActivityRoutes.h"
#include "client/cdc/CDCRoutes.h"
#include "client/snapshots/SnapshotRoutes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>

namespace pindrel::test {
namespace {

// Copies the ready plan with no follow request, so no stream comes of it, and waits for the run to
// succeed. An `ASSERT_TRUE` that fails here returns from this helper alone; the calling test
// carries on.
void snapshotToTheEnd(const DaemonClient& client, const ReadyPlan& ready)
{
    const auto started = startSnapshot(client, ready.plan.id, ready.project.id, true, std::nullopt, std::nullopt);
    ASSERT_TRUE(eventually([&] { return snapshot(client, started.runID).state == "succeeded"; }));
}

// One plan goes through the whole life of a stream, and each stage leans on the one before: the
// snapshot gives the start position, the start gives the stream, and the stop makes removal
// possible.
TEST(StreamRoutes, FollowsAfterASnapshotThenStopsAndIsRemoved)
{
    SteppedEngine engine;
    ASSERT_TRUE(engine.start());
    const DaemonClient client(engine.socketPath());
    const ReadyPlan ready = makeReadyPlan(client);
    const std::string& plan = ready.plan.id;
    const std::string& project = ready.project.id;

    CDCReadiness before = cdcReadiness(client, plan, project);
    EXPECT_TRUE(before.canReadLog);
    EXPECT_FALSE(before.followable);
    EXPECT_FALSE(before.hasSnapshot);
    EXPECT_TRUE(before.problem);
    // The refusal must also leave nothing behind: the two checks that follow find no stream and no
    // event for the plan.
    EXPECT_EQ(refusal([&] { startStream(client, plan, project, false, false); }), "not_followable");
    EXPECT_TRUE(streams(client, project).empty());
    EXPECT_TRUE(streamEvents(client, plan).empty());

    snapshotToTheEnd(client, ready);
    const CDCReadiness ready1 = cdcReadiness(client, plan, project);
    EXPECT_TRUE(ready1.followable);
    EXPECT_TRUE(ready1.hasSnapshot);
    ASSERT_TRUE(ready1.startFile);
    // The log may have moved on since the snapshot noted its position, so the current offset is at
    // or past the start offset.
    EXPECT_GE(ready1.currentOffset, ready1.startOffset);

    startStream(client, plan, project, false, false);
    EXPECT_EQ(refusal([&] { startStream(client, plan, project, false, false); }), "stream_running");
    auto listed = streams(client, project);
    ASSERT_EQ(listed.size(), 1u);
    EXPECT_TRUE(listed[0].isFollowing());
    EXPECT_EQ(listed[0].binlogFile, *ready1.startFile);
    EXPECT_GE(listed[0].binlogOffset, ready1.startOffset);
    ASSERT_TRUE(listed[0].runID);

    // The simulation applies rows, skips deletes (the policy keeps them) and reports a schema change.
    ASSERT_TRUE(eventually([&] {
        // Waits for three effects at once, because the simulation may bring them in different
        // steps. `at(0)` relies on the size check above.
        const CDCStream s = streams(client, project).at(0);
        return s.rowsApplied > 0 && s.skippedDeletes > 0 && s.needsSchemaCheck();
    }));
    const CDCStream following = streams(client, project).at(0);
    EXPECT_GT(following.binlogOffset, ready1.startOffset);
    // The stream was started with deletes off, so deletes count under `skippedDeletes` and not
    // here. That is why inserts and updates alone add up to `rowsApplied`.
    EXPECT_EQ(following.deleted, 0);
    EXPECT_EQ(following.inserted + following.updated, following.rowsApplied);

    const auto tables = streamActivity(client, plan);
    ASSERT_FALSE(tables.empty());
    std::int64_t changed = 0;
    for (const auto& t : tables)
        changed += t.total();
    EXPECT_GT(changed, 0);

    const auto events = streamEvents(client, plan);
    ASSERT_GE(events.size(), 2u);
    // With `>` as the order, the check fails as soon as a later entry has a higher id than the one
    // before it. The oldest entry is therefore `events.back()`, which must be the start.
    EXPECT_TRUE(std::is_sorted(events.begin(), events.end(),
                               [](const CDCEvent& a, const CDCEvent& b) { return a.id > b.id; }))
        << "newest first";
    EXPECT_EQ(events.back().type, "started");
    const std::string from = *ready1.startFile + ":" + std::to_string(ready1.startOffset);
    EXPECT_NE(events.back().message.find(from), std::string::npos) << events.back().message;
    // The level is a lower bound and not an exact match: asking for "warn" may bring "error"
    // entries too.
    const auto warnings = streamEvents(client, plan, std::string("warn"));
    ASSERT_FALSE(warnings.empty());
    for (const auto& e : warnings)
        EXPECT_TRUE(e.level == "warn" || e.level == "error") << e.level;
    // `GE` and not `EQ`, so entries added between the two requests do not fail the test.
    EXPECT_GE(streamEvents(client, plan, std::string()).size(), events.size()) << "an empty level keeps every entry";

    const auto working = activity(client);
    EXPECT_TRUE(std::any_of(working.begin(), working.end(),
                            [&](const EngineActivity& a) { return a.kind == "cdc" && a.runID == *listed[0].runID; }));

    // The policy changes while the stream is still running: the refused delete below shows that it
    // was not stopped for this.
    const CDCStream changedPolicy = setStreamPolicy(client, plan, project, true, true);
    EXPECT_TRUE(changedPolicy.allowDeletes);
    EXPECT_TRUE(changedPolicy.disableFKChecks);
    acknowledgeSchemaChange(client, plan);
    EXPECT_EQ(streams(client, project).at(0).schemaAlerts, 0);

    // Removal needs a stopped stream. Stopping keeps the record and its position; deleting then
    // drops the stream and its table activity.
    EXPECT_EQ(refusal([&] { deleteStream(client, plan); }), "stream_running");
    stopStream(client, plan);
    const CDCStream stopped = streams(client, project).at(0);
    EXPECT_FALSE(stopped.isFollowing());
    EXPECT_EQ(stopped.state, "stopped");
    EXPECT_TRUE(stopped.hasPosition());

    deleteStream(client, plan);
    EXPECT_TRUE(streams(client, project).empty());
    EXPECT_TRUE(streamActivity(client, plan).empty());
    // The plan still exists without its stream, so the refusal names the stream; an unknown plan
    // gets a different code.
    EXPECT_EQ(refusal([&] { stopStream(client, plan); }), "stream_not_found");
    EXPECT_EQ(refusal([&] { streamEvents(client, "plan_unknown"); }), "plan_not_found");
}

TEST(StreamRoutes, ASnapshotAskedToFollowGoesOnToChangeCaptureOnceItSucceeds)
{
    SteppedEngine engine;
    ASSERT_TRUE(engine.start());
    const DaemonClient client(engine.socketPath());
    const ReadyPlan ready = makeReadyPlan(client);
    const auto started = startSnapshot(client, ready.plan.id, ready.project.id, true, std::nullopt,
                                       FollowAfterSnapshot(true, true));
    ASSERT_TRUE(eventually([&] { return snapshot(client, started.runID).state == "succeeded"; }));
    // A second wait, because the run can read as succeeded before the stream is listed.
    ASSERT_TRUE(eventually([&] { return !streams(client, ready.project.id).empty(); }));
    const CDCStream following = streams(client, ready.project.id).at(0);
    EXPECT_TRUE(following.isFollowing());
    EXPECT_TRUE(following.allowDeletes);
    EXPECT_TRUE(following.disableFKChecks);
    EXPECT_EQ(streamEvents(client, ready.plan.id).back().type, "started");

    // The request is used once: a stream stopped afterwards stays stopped.
    stopStream(client, ready.plan.id);
    // At the default speed of 50, these 300 ms give the simulations 15 s in which a leftover
    // request would start the stream again.
    engine.advance(std::chrono::milliseconds(300));
    EXPECT_EQ(streams(client, ready.project.id).at(0).state, "stopped");
}

} // namespace
} // namespace pindrel::test
