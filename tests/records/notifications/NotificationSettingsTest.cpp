/*
 * Covers the notification settings from JSON to behaviour: decoding with a nested channel, error
 * messages, round trips, the unset defaults, and the rules behind proven(), set() and wants(). The
 * decoding tests start from one complete body, used as text or parsed into a copy to be changed.
 * The behaviour tests build settings in memory and run through tables of inputs and expected
 * outcomes. Changing the list of kinds affects both the defaults test and the order that set()
 * must produce.
 */
#include "records/notifications/NotificationSettings.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace pindrel;
using testing::StrEq;
using testing::ThrowsMessage;

namespace {

// Compact and in the writer's key order, as the round trip compares the output with this exact
// text.
const char* kSettings = R"({"enabled":true,"send_when":"always","events":["comparison","cdc"],)"
                        R"("tested_at":"2026-12-12T22:04:15Z","test_error":"",)"
                        R"("channel":{"authorization":"authorized","reported_at":"2026-12-12T22:00:00Z","running":true}})";

json::Json settings() { return json::Json::parse(kSettings); }

using Events = std::vector<std::string>;

} // namespace

TEST(NotificationSettings, DecodesSettings)
{
    const auto s = json::decode<NotificationSettings>(kSettings);
    EXPECT_TRUE(s.enabled);
    EXPECT_EQ(s.sendWhen, "always");
    EXPECT_EQ(s.events, (Events{"comparison", "cdc"}));
    EXPECT_EQ(s.testedAt, parseTimestamp("2026-12-12T22:04:15Z"));
    // An empty error text is kept as a present value and is not turned into an absent one.
    EXPECT_EQ(s.testError, "");
    EXPECT_EQ(s.channel.authorization, "authorized");
    EXPECT_EQ(s.channel.reportedAt, parseTimestamp("2026-12-12T22:00:00Z"));
    EXPECT_TRUE(s.channel.running);
    EXPECT_TRUE(s.proven());
}

TEST(NotificationSettings, OptionalMembersMissingOrNull)
{
    // The same three optional members are once erased and once set to null, including the one
    // inside the channel, and both bodies must decode alike.
    json::Json missing = settings();
    missing.erase("tested_at");
    missing.erase("test_error");
    missing["channel"].erase("reported_at");
    json::Json null = settings();
    null["tested_at"] = nullptr;
    null["test_error"] = nullptr;
    null["channel"]["reported_at"] = nullptr;
    for (const auto& body : {missing, null}) {
        const auto s = json::decode<NotificationSettings>(body.dump());
        EXPECT_FALSE(s.testedAt);
        EXPECT_FALSE(s.testError);
        EXPECT_FALSE(s.channel.reportedAt);
    }
}

TEST(NotificationSettings, Failures)
{
    struct Case {
        std::function<void(json::Json&)> change;
        std::string text;
    };
    // A fault inside the channel has "channel: " in front of the inner message, and a list fault
    // carries its index, so the null in "events" is reported as events[1].
    const Case cases[] = {
        {[](json::Json& j) { j.erase("channel"); }, R"(the required key "channel" is missing)"},
        {[](json::Json& j) { j["channel"] = nullptr; }, R"(the required key "channel" is null)"},
        {[](json::Json& j) { j["enabled"] = 0; }, "enabled: expected a Boolean, found a number"},
        {[](json::Json& j) { j.erase("send_when"); }, R"(the required key "send_when" is missing)"},
        {[](json::Json& j) { j["events"] = {"cdc", nullptr}; }, "events[1]: expected a string, found null"},
        {[](json::Json& j) { j["tested_at"] = "yesterday"; }, "tested_at: not an RFC 3339 timestamp: yesterday"},
        {[](json::Json& j) { j["test_error"] = 1; }, "test_error: expected a string, found a number"},
        {[](json::Json& j) { j["channel"].erase("running"); }, R"(channel: the required key "running" is missing)"},
        {[](json::Json& j) { j["channel"]["authorization"] = nullptr; },
         R"(channel: the required key "authorization" is null)"},
        {[](json::Json& j) { j["channel"] = "authorized"; }, "channel: expected an object, found a string"},
    };
    for (const auto& c : cases) {
        json::Json body = settings();
        c.change(body);
        EXPECT_THAT([&] { json::decode<NotificationSettings>(body.dump()); },
                    ThrowsMessage<json::DecodeError>(StrEq(c.text)))
            << body.dump();
    }
}

TEST(NotificationSettings, RoundTrip)
{
    const auto s = json::decode<NotificationSettings>(kSettings);
    EXPECT_EQ(s.toJson().dump(), kSettings);
    EXPECT_EQ(json::decode<NotificationSettings>(s.toJson().dump()), s);

    // Unset settings leave out the absent optionals but still write the empty list and the empty
    // authorization, since those keys are required when the text is read back.
    const auto unset = NotificationSettings::unset();
    EXPECT_EQ(unset.toJson().dump(),
              R"({"enabled":false,"send_when":"on_failure","events":[],"channel":{"authorization":"","running":false}})");
    EXPECT_EQ(json::decode<NotificationSettings>(unset.toJson().dump()), unset);
}

TEST(NotificationSettings, UnsetAndUnknown)
{
    const auto unset = NotificationSettings::unset();
    EXPECT_FALSE(unset.enabled);
    EXPECT_EQ(unset.sendWhen, "on_failure");
    EXPECT_TRUE(unset.events.empty());
    EXPECT_FALSE(unset.testedAt);
    EXPECT_FALSE(unset.testError);
    EXPECT_EQ(unset.channel, NotificationChannel::unknown());
    EXPECT_EQ(NotificationChannel::unknown().authorization, "");
    EXPECT_FALSE(NotificationChannel::unknown().reportedAt);
    EXPECT_FALSE(NotificationChannel::unknown().running);
    // The order is part of the check, because set() lists the events it keeps in this order.
    EXPECT_EQ(NotificationSettings::kinds,
              (std::array<std::string_view, 5>{"comparison", "reconciliation", "snapshot", "cdc", "schedule"}));
}

TEST(NotificationSettings, Proven)
{
    const auto at = parseTimestamp("2026-12-12T22:04:15Z");
    struct Case {
        std::optional<Timestamp> testedAt;
        std::optional<std::string> testError;
        bool proven;
    };
    // A test counts as proven when it has a time and its error is absent or empty. Without a time
    // no error value helps, and with a time any error text makes it false.
    const Case cases[] = {
        {std::nullopt, std::nullopt, false}, {std::nullopt, "", false}, {std::nullopt, "denied", false},
        {at, std::nullopt, true},           {at, "", true},            {at, "The menu bar item is not running.", false},
    };
    for (const auto& c : cases) {
        NotificationSettings s;
        s.testedAt = c.testedAt;
        s.testError = c.testError;
        // The dash in the failure output tells an absent error from an empty one.
        EXPECT_EQ(s.proven(), c.proven) << c.testedAt.has_value() << " " << c.testError.value_or("-");
    }
}

TEST(NotificationSettings, SetAndWants)
{
    struct Case {
        Events before;
        std::string kind;
        bool on;
        Events after;
    };
    // Switching a kind on rebuilds the list: known kinds come in their fixed order, duplicates
    // merge and unknown texts drop out, so cdc, comparison plus snapshot becomes comparison,
    // snapshot, cdc. Switching off only removes every copy of that kind and leaves the rest alone,
    // even the unknown "x" or a doubled "schedule".
    const Case cases[] = {
        {{"cdc", "comparison"}, "snapshot", true, {"comparison", "snapshot", "cdc"}},
        {{"cdc", "x", "cdc", "schedule"}, "cdc", false, {"x", "schedule"}},
        {{"x"}, "schedule", true, {"schedule"}},
        {{"comparison", "x"}, "x", true, {"comparison"}},
        {{"comparison", "comparison"}, "comparison", true, {"comparison"}},
        {{"schedule", "schedule", "cdc"}, "comparison", false, {"schedule", "schedule", "cdc"}},
        {{}, "reconciliation", true, {"reconciliation"}},
        {{}, "cdc", false, {}},
    };
    for (const auto& c : cases) {
        NotificationSettings s;
        s.events = c.before;
        s.set(c.kind, c.on);
        EXPECT_EQ(s.events, c.after) << c.kind << " " << c.on;
        // "x" is not one of the kinds, so it is not wanted even after being switched on.
        EXPECT_EQ(s.wants(c.kind), c.on && c.kind != "x") << c.kind;
    }
}
