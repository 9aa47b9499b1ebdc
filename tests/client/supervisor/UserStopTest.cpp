// The user's stop, left in a file by whichever program stopped the engine: no program starts an engine on
// its own while it stands; the user's start, or an engine started since, ends it.
#include "tests/client/supervisor/SupervisorFixture.h"

#include "client/supervisor/StopMark.h"

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;
using namespace std::chrono_literals;

using UserStop = SupervisorFixture;

TEST_F(UserStop, NoEngineIsStartedOnItsOwnUntilTheUserStartsOne)
{
    StopMark(stopMarkPath()).set("e0");
    DaemonSupervisor s = supervisor(answeringEngine());
    const StartResult result = s.ensureRunning(5s);
    EXPECT_EQ(result, StartResult::stoppedByUser());
    EXPECT_EQ(result.problem(), "The engine is stopped. Nothing will run until it is started again.");
    EXPECT_FALSE(childRan());

    EXPECT_EQ(s.startEngine(10s), StartResult::started());
    EXPECT_TRUE(childRan());
    EXPECT_FALSE(StopMark(stopMarkPath()).stands());
}

TEST_F(UserStop, AnEngineStartedSinceEndsTheStopAndTheStoppedOneDoesNot)
{
    engineIsUp(); // answers with the epoch "e1"
    const StopMark mark(stopMarkPath());
    const struct {
        std::optional<std::string> stopped;
        bool stands;
    } cases[] = {{"e1", true}, {std::nullopt, true}, {"e0", false}};
    for (const auto& c : cases) {
        mark.set(c.stopped);
        EXPECT_EQ(supervisor(std::nullopt).ensureRunning(1s), StartResult::alreadyRunning());
        EXPECT_EQ(mark.stands(), c.stands) << c.stopped.value_or("(none)");
    }
}

TEST_F(UserStop, TheStopLeavesTheMarkNamingTheEngineAndARefusalTakesItBack)
{
    const StopMark mark(stopMarkPath());
    engine_.setHandler([](const ReceivedRequest& request) {
        if (request.target == "/v1/status")
            return ScriptedReply{FakeEngine::reply(200, kStatusBody)};
        return ScriptedReply{FakeEngine::reply(409, R"({"code":"busy","message":"A job is running.","recoverable":true})")};
    });
    EXPECT_THROW(stopEngineForUser(DaemonClient(engine_.path(), 2s), mark), DaemonException);
    EXPECT_FALSE(mark.stands());

    engine_.setHandler([](const ReceivedRequest& request) {
        if (request.target == "/v1/status")
            return ScriptedReply{FakeEngine::reply(200, kStatusBody)};
        return ScriptedReply{FakeEngine::reply(200, "{}"), AfterReply::Close};
    });
    try {
        stopEngineForUser(DaemonClient(engine_.path(), 2s), mark);
    } catch (const DaemonException&) {
        // An agent state it cannot read is no refusal: the engine is going.
    }
    EXPECT_TRUE(mark.stands());
    EXPECT_EQ(readText(stopMarkPath()), "e1");
}
