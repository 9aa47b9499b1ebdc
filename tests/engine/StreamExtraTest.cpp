// What the engine keeps of a stream beyond its record: a bounded history, and state files written before
// the cycle clock existed still read.

#include "engine/state/Clock.h"
#include "engine/state/RunEntries.h"

#include <gtest/gtest.h>

namespace pindrel::engine {
namespace {

TEST(StreamExtra, HistoryDropsTheOldestBeyondItsBound)
{
    StreamExtra x;
    const auto extra = static_cast<std::int64_t>(StreamExtra::kMostEvents) + 5;
    for (std::int64_t i = 0; i < extra; ++i)
        x.addEvent(Clock().now(), "info", "applied", "row " + std::to_string(i));
    ASSERT_EQ(x.events.size(), StreamExtra::kMostEvents);
    EXPECT_EQ(x.events.front().id, 6);
    EXPECT_EQ(x.events.back().id, extra);
    EXPECT_EQ(x.nextEventID, extra + 1);
}

TEST(StreamExtra, ReadsWhatItWritesAndOlderStateWithoutTheCycleClock)
{
    StreamExtra x;
    x.addEvent(Clock().now(), "warn", "delete_skipped", "Skipped a delete on orders.", "details");
    x.cycleSeconds = 1.5;
    const StreamExtra back = json::decode<StreamExtra>(x.toJson().dump());
    ASSERT_EQ(back.events.size(), 1u);
    EXPECT_EQ(back.events[0], x.events[0]);
    EXPECT_EQ(back.cycleSeconds, 1.5);
    EXPECT_EQ(back.nextEventID, 2);

    const StreamExtra older = json::decode<StreamExtra>(R"({"events": [], "tables": [], "next_event_id": 7})");
    EXPECT_EQ(older.cycleSeconds, 0);
    EXPECT_EQ(older.nextEventID, 7);
}

} // namespace
} // namespace pindrel::engine
