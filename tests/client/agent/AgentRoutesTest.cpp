/*
 * Checks the routes that read, install, restart, stop and remove the agent, against a fake engine
 * that answers with a scripted reply and records what it was sent. The first four decode a report
 * from the reply, so an empty reply is a failure for them even with status 200. Removal looks at
 * the status alone and ignores the body. A refusal reaches the caller as a DaemonException that
 * carries the engine's code and message.
 */
#include "client/agent/AgentRoutes.h"

#include "tests/support/FakeEngine.h"

#include <gtest/gtest.h>

using namespace pindrel;
using test::FakeEngine;

namespace {

const std::string kReport = R"({"installed":true,"managed":false,"healthy":true,"loaded":true,"running":false,)"
                            R"("plist_path":"/p","program_exists":true,"log_path":"/l","error_log_path":"/e"})";

} // namespace

TEST(AgentRoutes, ReportRoutesSendNoBodyAndDecodeTheReport)
{
    struct Case {
        // Lambdas bring the routes to one signature: restartEngine and stopEngine take a second
        // argument with a default, and a default is lost when a function is held through a
        // pointer.
        std::function<AgentState(const DaemonClient&)> call;
        std::string method;
        std::string target;
    };
    // Reading and installing share one target, so only the method tells them apart.
    const Case cases[] = {
        {[](const DaemonClient& c) { return agent(c); }, "GET", "/v1/agent"},
        {[](const DaemonClient& c) { return installAgent(c); }, "POST", "/v1/agent"},
        {[](const DaemonClient& c) { return restartEngine(c); }, "POST", "/v1/agent/restart"},
        {[](const DaemonClient& c) { return stopEngine(c); }, "POST", "/v1/agent/stop"},
    };
    for (const auto& c : cases) {
        // A new engine for each case, so that the last request can only be this case's.
        FakeEngine engine;
        engine.replyJson(200, kReport);
        const AgentState s = c.call(DaemonClient(engine.path()));
        EXPECT_TRUE(s.installed);
        EXPECT_FALSE(s.managed);
        EXPECT_EQ(s.logPath, "/l");
        const auto request = engine.lastRequest();
        EXPECT_EQ(request.method, c.method);
        EXPECT_EQ(request.target, c.target);
        EXPECT_EQ(request.body, "");
        // An empty body alone would not show this: the header must be absent from the raw request,
        // not sent with a length of 0.
        EXPECT_EQ(request.raw.find("Content-Length"), std::string::npos) << c.target;
    }
}

TEST(AgentRoutes, RestartAndStopFailOnAnEmptyReply)
{
    FakeEngine engine;
    engine.replyJson(200, "");
    const DaemonClient client(engine.path());
    for (const auto& call : {restartEngine, stopEngine}) {
        try {
            // Called through a pointer, so the second argument has to be written out.
            call(client, {});
            ADD_FAILURE() << "an empty reply decoded";
        } catch (const DaemonException& e) {
            EXPECT_TRUE(e.error().as<DaemonError::Decoding>());
        }
    }
}

TEST(AgentRoutes, RemoveAgentAcceptsAny2xxAndRejectsOthers)
{
    FakeEngine engine;
    const DaemonClient client(engine.path());
    // Both ends of what is tried matter: 204 has no body, 200 has one that is not JSON, and 299 is
    // the last status of the 2xx range. A route that decoded its reply would fail on the first
    // two.
    for (const auto& [status, body] : std::vector<std::pair<int, std::string>>{{204, ""}, {200, "not json"}, {299, "{}"}}) {
        engine.replyJson(status, body);
        EXPECT_NO_THROW(removeAgent(client)) << status;
        EXPECT_EQ(engine.lastRequest().method, "DELETE");
        EXPECT_EQ(engine.lastRequest().target, "/v1/agent");
    }

    engine.replyJson(409, R"({"code":"agent_busy","message":"The agent is being changed.","recoverable":true})");
    try {
        removeAgent(client);
        ADD_FAILURE() << "a 409 succeeded";
    } catch (const DaemonException& e) {
        const auto* rejected = e.error().as<DaemonError::Rejected>();
        // Stops the test on another kind of error, before the null pointer is read through.
        ASSERT_TRUE(rejected);
        EXPECT_EQ(rejected->error.code, "agent_busy");
        EXPECT_EQ(rejected->error.message, "The agent is being changed.");
    }
}
