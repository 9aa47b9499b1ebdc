/*
 * Checks how a dashboard reply becomes an OverviewSnapshot, how that record is written back, and
 * what SyncHealth derives from its counts. The snapshot tests start from the shared fixture, with
 * or without edits, and send it as text through DaemonClient::decodeBody. Tests that expect
 * trouble use a wrapper that turns the outcome into a string, where "decoded" stands for success.
 */
#include "records/overview/Overview.h"

#include "tests/records/overview/OverviewFixtures.h"
#include "tests/support/RecordTesting.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace pindrel;
using namespace pindrel::test;

namespace {

Timestamp overviewTime(const char* text) { return parseTimestamp(text).value(); }

// The default argument is evaluated at each call, so snapshot() without arguments decodes a newly
// parsed fixture.
OverviewSnapshot snapshot(const nlohmann::json& j = snapshotJson())
{
    return DaemonClient::decodeBody<OverviewSnapshot>(j.dump());
}

std::string decodingFailure(const nlohmann::json& j)
{
    // The decoded value is dropped because callers look at nothing but the resulting text.
    return test::decodingDetail([&] { snapshot(j); });
}

} // namespace

TEST(OverviewSnapshot, DecodesTheWholeDashboard)
{
    const OverviewSnapshot s = snapshot();
    EXPECT_EQ(s.connections.addedRecently, 1);
    EXPECT_EQ(s.tables.plans, 3);
    ASSERT_EQ(s.activeRuns.byKind.size(), 2u);
    // The entry has no id key in the JSON; its id() is its kind.
    EXPECT_EQ(s.activeRuns.byKind[1].id(), "cdc");
    EXPECT_EQ(s.activeRuns.live, 2);
    ASSERT_TRUE(s.schedules.next);
    EXPECT_EQ(s.schedules.next->name, "Nightly");
    ASSERT_EQ(s.recent.size(), 2u);
    EXPECT_EQ(s.recent[0].detail, "3 tables differ");
    EXPECT_FALSE(s.recent[1].detail);
    EXPECT_EQ(s.recent[1].at, overviewTime("2024-05-01T09:00:00.500Z"));
    EXPECT_EQ(s.health.oldest, overviewTime("2024-04-30T00:00:00Z"));
    EXPECT_TRUE(s.upcoming.empty());
    EXPECT_EQ(s.planHealth.status, "fair");
    ASSERT_EQ(s.planHealth.plans.size(), 1u);
    // Status is kept as the text that arrived, so a word like "wobbly" does not fail the reply.
    EXPECT_EQ(s.planHealth.plans[0].status, "wobbly");
    EXPECT_FALSE(s.planHealth.plans[0].components[0].at);
}

TEST(OverviewSnapshot, OptionalPartsMayBeAbsent)
{
    struct Case {
        const char* name;
        nlohmann::json::json_pointer pointer;
        // Picks the form of absence: true writes a null at the pointer, false removes the key.
        bool null;
    };
    const Case cases[] = {
        {"no next schedule", "/schedules/next"_json_pointer, false},
        {"null next schedule", "/schedules/next"_json_pointer, true},
        {"activity without detail", "/recent/0/detail"_json_pointer, false},
        {"component without time", "/plan_health/components/0/at"_json_pointer, false},
        {"health without oldest", "/health/oldest"_json_pointer, true},
    };
    for (const auto& c : cases) {
        nlohmann::json j = snapshotJson();
        // Removal goes through the parent: for /recent/0/detail, the object at /recent/0 loses
        // "detail". The last segment must therefore name an object key, not an array index.
        if (c.null)
            j[c.pointer] = nullptr;
        else
            j[c.pointer.parent_pointer()].erase(c.pointer.back());
        EXPECT_EQ(decodingFailure(j), "decoded") << c.name;
    }
    nlohmann::json empty = snapshotJson();
    // An empty list is a valid value, so it must decode to an empty vector and not be taken for a
    // missing key.
    for (const char* pointer : {"/recent", "/upcoming", "/active_runs/by_kind", "/plan_health/components",
                                "/plan_health/plans"})
        empty[nlohmann::json::json_pointer(pointer)] = nlohmann::json::array();
    const OverviewSnapshot s = snapshot(empty);
    EXPECT_TRUE(s.recent.empty());
    EXPECT_TRUE(s.planHealth.plans.empty());
}

TEST(OverviewSnapshot, AnyMissingRequiredKeyFailsTheWhole)
{
    const char* pointers[] = {
        "/health",
        "/plan_health",
        "/connections/added_recently",
        "/active_runs/live",
        "/active_runs/by_kind/0/count",
        "/schedules/enabled",
        "/schedules/next/next_due_at",
        "/recent/0/at",
        "/recent/1/run_id",
        "/recent/0/level",
        "/health/plans_total",
        "/plan_health/components/0/weight",
        "/plan_health/plans/0/components/0/detail",
        "/plan_health/plans/0/status",
    };
    for (const char* text : pointers) {
        const nlohmann::json::json_pointer pointer(text);
        nlohmann::json j = snapshotJson();
        j[pointer.parent_pointer()].erase(pointer.back());
        const std::string failure = decodingFailure(j);
        // The message has to name the key that was removed: for /active_runs/by_kind/0/count it
        // must contain "count".
        EXPECT_NE(failure.find(pointer.back()), std::string::npos) << text << ": " << failure;
    }
    // The fixture's upcoming list is empty, so the pointers above cannot reach an entry of it. The
    // next schedule is borrowed as its single element, first intact and then without its timezone,
    // to show that one bad entry fails the whole reply.
    nlohmann::json upcoming = snapshotJson();
    upcoming["upcoming"] = {snapshotJson()["schedules"]["next"]};
    EXPECT_EQ(decodingFailure(upcoming), "decoded");
    upcoming["upcoming"][0].erase("timezone");
    EXPECT_NE(decodingFailure(upcoming), "decoded");
}

TEST(SyncHealth, AgreementAndPartial)
{
    struct Case {
        bool measured;
        std::int64_t identical, tables;
        std::optional<double> agreement;
    };
    // Agreement is identical divided by tables, so 3 of 4 gives 0.75. It is empty when nothing was
    // measured or tables is 0, which avoids a division by zero, while 0 of 1 is a real 0.0. The
    // result is not capped: 6 of 4 gives 1.5.
    const Case cases[] = {
        {false, 10, 10, std::nullopt}, {true, 0, 0, std::nullopt}, {true, 3, 4, 0.75},
        {true, 6, 4, 1.5},            {true, 0, 1, 0.0},
    };
    for (const auto& c : cases) {
        SyncHealth h;
        h.measured = c.measured;
        h.identical = c.identical;
        h.tables = c.tables;
        EXPECT_EQ(h.agreement(), c.agreement) << c.measured << " " << c.identical << "/" << c.tables;
    }
    // Partial means that fewer plans were measured than exist, as with 2 of 3; 0 of 0 is not
    // partial.
    const std::tuple<std::int64_t, std::int64_t, bool> partials[] = {{3, 3, false}, {0, 0, false}, {2, 3, true}};
    for (const auto& [measured, total, partial] : partials) {
        SyncHealth h;
        h.plansMeasured = measured;
        h.plansTotal = total;
        EXPECT_EQ(h.partial(), partial) << measured << " of " << total;
    }
}

TEST(OverviewSnapshot, WritesTheKeysItIsReadWith)
{
    nlohmann::json expected = snapshotJson();
    expected.erase("unlisted");
    const json::Json written = snapshot().toJson();
    // Parsing into nlohmann::json sorts the keys, so this compares content and ignores order. The
    // next two checks look at order on the written value itself, where sorted keys would have put
    // active_runs first.
    EXPECT_EQ(nlohmann::json::parse(written.dump()), expected);
    EXPECT_EQ(written.begin().key(), "connections");
    EXPECT_EQ(std::prev(written.end()).key(), "plan_health");
    // A tally without a next schedule leaves that key out instead of writing null.
    EXPECT_EQ(ScheduleTally{}.toJson().dump(), R"({"total":0,"enabled":0})");
}
