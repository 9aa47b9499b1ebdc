// A connection's health from its last check, and the age texts of the health cell.
#include "features/connections/list/ConnectionHealth.h"
#include "features/connections/text/ConnectionsText.h"
#include "tests/features/connections/support/ConnectionsFake.h"

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

using Kind = ConnectionHealth::Kind;

// The limit is inclusive: a good check 900 seconds old is still reachable, one of 901 is stale. A
// failed check is unreachable at any age, so 7200 does not turn it stale, and without a check the
// ok flag does not matter.
TEST(ConnectionHealth, FreshnessEndsAfterNineHundredSecondsAndFailuresKeepTheirReason)
{
    struct Case { std::optional<std::int64_t> age; bool ok; Kind kind; };
    const Case cases[] = {
        {std::nullopt, true, Kind::unchecked},
        {0, true, Kind::reachable},
        {900, true, Kind::reachable},
        {901, true, Kind::stale},
        {7200, false, Kind::unreachable},
        {5, false, Kind::unreachable},
    };
    for (const Case& c : cases) {
        const ConnectionHealth health = ConnectionHealth::of(connection("c", "n", "h", c.age, c.ok));
        // In a failure message, -1 marks the case that has no check.
        EXPECT_EQ(health.kind, c.kind) << c.age.value_or(-1);
        if (c.age) {
            EXPECT_EQ(health.age, static_cast<double>(*c.age));
        }
    }
    EXPECT_EQ(ConnectionHealth::of(connection("c", "n", "h", 5, false)).reason, "connection refused");

    DaemonConnection silent = connection("c", "n", "h", 5, false);
    // The age passed above gives the connection a validation to change. With its error removed, a
    // general sentence takes the reason's place and also reaches the help text.
    silent.validation->error.reset();
    EXPECT_EQ(ConnectionHealth::of(silent).reason, "The server could not be reached.");
    EXPECT_EQ(connectiontext::healthLook(ConnectionHealth::of(silent)).help, "The server could not be reached.");
}

// The values after the kind are the latency in milliseconds, the age in seconds and the reason. 3
// * 60 seconds read "3m ago" and 2 * 86400 read "2d ago"; a latency of 0 is shown, not left out.
TEST(ConnectionHealth, EachStateDrawsItsPillAndDetail)
{
    ConnectionHealth reachable{Kind::reachable, 0, 3 * 60, {}};
    const connectiontext::HealthLook look = connectiontext::healthLook(reachable);
    EXPECT_EQ(look.title, "Connected");
    EXPECT_EQ(look.role, StatusRole::ok);
    EXPECT_EQ(look.symbol, "checkmark.circle.fill");
    EXPECT_EQ(look.detail, QString::fromUtf8("0 ms \u00b7 3m ago"));

    ConnectionHealth stale{Kind::stale, 12345, 2 * 86400, {}};
    EXPECT_EQ(connectiontext::healthLook(stale).title, "Last seen");
    EXPECT_EQ(connectiontext::healthLook(stale).role, StatusRole::warn);
    EXPECT_EQ(connectiontext::healthLook(stale).detail, QString::fromUtf8("12345 ms \u00b7 2d ago"));

    // A default-constructed health is the unchecked state.
    const connectiontext::HealthLook unchecked = connectiontext::healthLook(ConnectionHealth{});
    EXPECT_EQ(unchecked.title, "Not checked");
    EXPECT_EQ(unchecked.role, StatusRole::neutral);
    EXPECT_EQ(unchecked.detail, "never reached");
}

} // namespace
} // namespace pindrel::test
