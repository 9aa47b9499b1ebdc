/*
 * Checks the request that reads the engine's working list and how its reply is decoded. A fake
 * engine is given a scripted reply, the client asks it over its path, and the test then looks at
 * the decoded lines and at the request the engine recorded. Each reply has to be set before the
 * call it is meant for. The later parts go through replies that must fail as a whole instead of
 * giving a shortened list.
 */
#include "client/activity/ActivityRoutes.h"

#include "tests/support/FakeEngine.h"

#include <gtest/gtest.h>

using namespace pindrel;
using test::FakeEngine;

TEST(ActivityRoutes, ReadsTheWorkingList)
{
    FakeEngine engine;
    const DaemonClient client(engine.path());
    // The runs come as "b" then "a", so a list sorted by id would fail the checks below. The
    // elapsed seconds come once as a whole number and once as 9.5, and both must decode.
    engine.replyJson(200, R"({"working":[)"
                          R"({"run_id":"b","kind":"comparison","phase":"hashing","table":"t","rows":0,"still_seconds":0,"elapsed_seconds":1},)"
                          R"({"run_id":"a","kind":"snapshot","phase":"copying","table":"","rows":5,"still_seconds":50,"elapsed_seconds":9.5}]})");
    const auto lines = activity(client);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].runID, "b");
    EXPECT_EQ(lines[1].runID, "a");
    EXPECT_TRUE(lines[1].quiet());
    EXPECT_EQ(engine.lastRequest().method, "GET");
    EXPECT_EQ(engine.lastRequest().target, "/v1/activity");
    EXPECT_EQ(engine.lastRequest().body, "");

    engine.replyJson(200, R"({"working":[]})");
    EXPECT_TRUE(activity(client).empty());

    struct Case {
        std::string body;
        std::string detail;
    };
    // An absent list is an error, unlike the empty one above. Within a list, the detail names the
    // entry by its index from 0, and tells a null value from an absent key.
    const Case failures[] = {
        {"{}", R"(the response had no "working" field)"},
        {R"({"working":[{"run_id":"a","kind":"k","phase":"p","table":"","rows":null,"still_seconds":0,"elapsed_seconds":0}]})",
         R"(working[0]: the required key "rows" is null)"},
        {R"({"working":[{"run_id":"a","kind":"k","phase":"p","table":"","rows":1,"still_seconds":0}]})",
         R"(working[0]: the required key "elapsed_seconds" is missing)"},
    };
    for (const auto& c : failures) {
        engine.replyJson(200, c.body);
        try {
            activity(client);
            // Reached only if the call did not throw. It records the failure and lets the loop go
            // on to the next body.
            ADD_FAILURE() << c.body;
        } catch (const DaemonException& e) {
            // A null pointer here means another kind of error, so this check must come before the
            // detail is read through it.
            ASSERT_TRUE(e.error().as<DaemonError::Decoding>());
            EXPECT_EQ(e.error().as<DaemonError::Decoding>()->detail, c.detail);
        }
    }

    engine.replyJson(503, R"({"code":"starting","message":"The sync engine is starting.","recoverable":true})");
    EXPECT_THROW(activity(client), DaemonException);
}
