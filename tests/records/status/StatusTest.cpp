/*
 * Checks that the status and configuration records decode strictly and write themselves back in a
 * fixed key order. Each test first reads an intact fixture, then alters one copy after another and
 * compares the outcome, either the word decoded or the exact failure text.
 */
#include "records/status/ConfigEntry.h"
#include "records/status/DaemonStatus.h"
#include "tests/records/status/StatusFixtures.h"
#include "tests/support/RecordTesting.h"

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

TEST(DaemonStatus, ReadsStrictly)
{
    const auto s = json::decode<DaemonStatus>(kStatus);
    // The members are not in wire order: the two counts come before epoch and version.
    EXPECT_EQ(s, (DaemonStatus{"running", 2, 0, "e-20240501", "1.4.2"}));
    // The fixture's pid is an unknown key; it is accepted on reading and not written back.
    EXPECT_EQ(s.toJson().dump(), R"({"engine":"running","epoch":"e-20240501","version":"1.4.2","live_runs":2,"stuck_runs":0})");

    // The replacement values are JSON text, so a string needs its own quotes. The large live_runs
    // is the highest signed 64-bit value. In the last case two keys are gone and engine is the one
    // reported.
    const struct {
        std::string body;
        std::string failure;
    } cases[] = {
        {with(kStatus, "/engine", R"("")"), "decoded"},
        {with(kStatus, "/live_runs", "9223372036854775807"), "decoded"},
        {without(kStatus, "/epoch"), "the required key \"epoch\" is missing"},
        {with(kStatus, "/version", "null"), "the required key \"version\" is null"},
        {with(kStatus, "/live_runs", R"("2")"), "live_runs: expected an integer, found a string"},
        {with(kStatus, "/stuck_runs", "0.5"), "stuck_runs: expected a whole number, found 0.5"},
        {with(kStatus, "/stuck_runs", "null"), "the required key \"stuck_runs\" is null"},
        {with(kStatus, "/engine", "true"), "engine: expected a string, found a Boolean"},
        {without(without(kStatus, "/stuck_runs"), "/engine"), "the required key \"engine\" is missing"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(decodeFailure<DaemonStatus>(c.body), c.failure) << c.body;
}

TEST(ConfigEntry, ReadsStrictlyAndKeepsItsKeyOrder)
{
    const auto e = json::decode<ConfigEntry>(kEntry);
    EXPECT_EQ(e, (ConfigEntry{"PINDREL_KEY_STORE", "file", "env", "string"}));
    EXPECT_EQ(e.id(), "PINDREL_KEY_STORE");
    // Compared with the fixture byte for byte, so the fixture must stay compact and in this order.
    EXPECT_EQ(e.toJson().dump(), kEntry);
    for (const char* key : {"key", "value", "source", "kind"}) {
        // The leading slash turns the key into the path that without and with expect.
        EXPECT_EQ(decodeFailure<ConfigEntry>(without(kEntry, std::string("/") + key)),
                  "the required key \"" + std::string(key) + "\" is missing");
        EXPECT_EQ(decodeFailure<ConfigEntry>(with(kEntry, std::string("/") + key, "null")),
                  "the required key \"" + std::string(key) + "\" is null");
    }
    EXPECT_EQ(decodeFailure<ConfigEntry>(with(kEntry, "/value", "1")), "value: expected a string, found a number");
}
