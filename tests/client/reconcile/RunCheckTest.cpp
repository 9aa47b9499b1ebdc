/*
 * Checks the call that asks the engine to reconcile its runs, and the report it returns. The
 * trigger travels in the query, with no project and no body. Decoding is strict, so a report that
 * lacks a count is an error and does not read as zero.
 */
#include "client/reconcile/RunCheck.h"

#include "tests/support/FakeEngine.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace pindrel;
using namespace std::chrono_literals;

TEST(ReconcileReport, EveryKeyIsRequired)
{
    const nlohmann::json reply = {{"trigger", "login"}, {"checked", 7}, {"live", 2}, {"orphaned", 4}, {"failures", 1}};
    const auto report = DaemonClient::decodeBody<ReconcileReport>(reply.dump());
    EXPECT_EQ(report.trigger, "login");
    EXPECT_EQ(report.checked, 7);
    EXPECT_EQ(report.live, 2);
    EXPECT_EQ(report.orphaned, 4);
    EXPECT_EQ(report.failures, 1);
    // Comparing the text pins the order of the keys as well as their values.
    EXPECT_EQ(report.toJson().dump(), R"({"trigger":"login","checked":7,"live":2,"orphaned":4,"failures":1})");

    for (const auto& [key, value] : reply.items()) {
        // Each round removes one key from a fresh copy, so exactly one is missing at a time.
        nlohmann::json j = reply;
        j.erase(key);
        EXPECT_THROW(DaemonClient::decodeBody<ReconcileReport>(j.dump()), DaemonException) << key;
    }
}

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

    // The body is not JSON and so holds no error code. The client has to make one from the status,
    // here "http_503", and mark the error as recoverable.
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
