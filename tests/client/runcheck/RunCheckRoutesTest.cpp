/*
 * Checks the reconcile call against a fake engine: the trigger travels only in the query string of
 * a bodiless POST, and a rejection whose body is no JSON record still becomes a usable error.
 */
#include "client/runcheck/RunCheckRoutes.h"

#include "tests/support/FakeEngine.h"

#include <gtest/gtest.h>

using namespace pindrel;
using namespace std::chrono_literals;

TEST(ReconcileRuns, PostsTheTriggerWithoutAProject)
{
    test::FakeEngine engine;
    const DaemonClient client(engine.path(), 5s);
    engine.replyJson(200, R"({"trigger": "wake", "checked": 1, "live": 1, "orphaned": 0, "failures": 0})");
    EXPECT_EQ(reconcileRuns(client, "wake").checked, 1);
    const auto r = engine.lastRequest();
    EXPECT_EQ(r.method, "POST");
    EXPECT_EQ(r.target, "/v1/reconcile?trigger=wake");
    EXPECT_TRUE(r.body.empty());
    reconcileRuns(client, "after sleep");
    EXPECT_EQ(engine.lastRequest().target, "/v1/reconcile?trigger=after%20sleep");

    // The body is plain text, so the error code is built from the status, 503 giving http_503, and
    // the failure counts as recoverable.
    engine.replyJson(503, "busy");
    try {
        reconcileRuns(client, "manual");
        FAIL() << "succeeded";
    } catch (const DaemonException& e) {
        const auto* rejected = e.error().as<DaemonError::Rejected>();
        ASSERT_TRUE(rejected);
        EXPECT_EQ(rejected->error.code, "http_503");
        EXPECT_TRUE(rejected->error.recoverable);
    }
}
