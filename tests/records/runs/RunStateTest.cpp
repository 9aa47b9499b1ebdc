/*
 * Pins the predicates that classify a run from its state text, some of them also from whether it
 * is live here, and the function that measures how long a run has taken. The state cases go
 * through one table, so each predicate is checked against each row. The clock cases pass the
 * current time in as an argument, which keeps the results independent of the real clock.
 */
#include "records/runs/RunClock.h"
#include "records/runs/RunState.h"
#include "tests/support/RecordTesting.h"

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

TEST(RunState, PredicatesOverStateAndOwnership)
{
    struct Case {
        std::string state;
        bool liveHere;
        bool running, settled, live, stranded, resumable;
    };
    // Live and stranded split running by liveHere, so a running row has exactly one of them set.
    // Failed, cancelled and orphaned are resumable just when not live here; succeeded is not
    // resumable either way.
    const Case cases[] = {
        {"running", true, true, false, true, false, false},
        {"running", false, true, false, false, true, false}, // stranded
        {"succeeded", false, false, true, false, false, false},
        {"succeeded", true, false, true, false, false, false},
        {"failed", true, false, true, false, false, false},
        {"failed", false, false, true, false, false, true},
        {"cancelled", false, false, true, false, false, true},
        {"cancelled", true, false, true, false, false, false},
        {"orphaned", false, false, true, false, false, true},
        {"orphaned", true, false, true, false, false, false},
        {"paused", false, false, false, false, false, false}, // unknown texts are none of them
        {"Running", true, false, false, false, false, false},
        {"skipped", false, false, false, false, false, false},
        {"", false, false, false, false, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.state + (c.liveHere ? " live here" : " not live here"));
        EXPECT_EQ(runs::isRunning(c.state), c.running);
        EXPECT_EQ(runs::isSettled(c.state), c.settled);
        EXPECT_EQ(runs::isLive(c.state, c.liveHere), c.live);
        EXPECT_EQ(runs::isStranded(c.state, c.liveHere), c.stranded);
        EXPECT_EQ(runs::isResumable(c.state, c.liveHere), c.resumable);
    }
}

TEST(RunClock, WallSecondsRunToTheEndOrToNow)
{
    const Timestamp start = at("2026-03-02T01:00:00Z");
    const Timestamp end = at("2026-03-02T01:01:30.250Z");
    // With an end given, the 2030 now has no effect: 1 min 30.250 s is 90.25.
    EXPECT_DOUBLE_EQ(*runs::wallSeconds(start, end, at("2030-01-01T00:00:00Z")), 90.25);
    EXPECT_DOUBLE_EQ(*runs::wallSeconds(start, std::nullopt, at("2026-03-02T01:00:10Z")), 10.0);
    EXPECT_DOUBLE_EQ(*runs::wallSeconds(start, std::nullopt, at("2026-03-02T01:00:20Z")), 20.0);
    // Without a start there is no duration, even when an end is known.
    EXPECT_FALSE(runs::wallSeconds(std::nullopt, end, at("2026-03-02T01:00:20Z")));
    EXPECT_FALSE(runs::wallSeconds(std::nullopt, std::nullopt, at("2026-03-02T01:00:20Z")));
}
