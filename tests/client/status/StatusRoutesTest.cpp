/*
 * Drives the status and configuration calls through a client whose replies are scripted. Each step
 * sets a reply, makes one call, then checks the decoded value or the failure text and the request
 * that was sent. The steps share one fixture, so f.last() has to be read before the next call
 * replaces it.
 */
#include "client/status/StatusRoutes.h"
#include "tests/records/status/StatusFixtures.h"
#include "tests/support/RecordTesting.h"

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::test;

TEST(StatusRoutes, StatusAndConfiguration)
{
    EngineFixture f;
    f.reply(200, kStatus);
    EXPECT_EQ(status(f.client).liveRuns, 2);
    EXPECT_EQ(f.last().method, "GET");
    EXPECT_EQ(f.last().target, "/v1/status");
    EXPECT_EQ(f.last().body, "");
    f.reply(200, without(kStatus, "/epoch"));
    EXPECT_EQ(failureOf([&] { status(f.client); }), "decoding: the required key \"epoch\" is missing");
    f.reply(503, R"({"code":"busy","message":"Busy.","recoverable":true})");
    EXPECT_EQ(failureOf([&] { status(f.client); }), "rejected: busy");

    // The second entry is the first with its value replaced, so equal ids show that the value
    // plays no part in id().
    f.reply(200, R"({"config":[)" + kEntry + "," + with(kEntry, "/value", R"("keyring")") + "]}");
    const auto entries = effectiveConfiguration(f.client);
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].id(), entries[1].id());
    EXPECT_EQ(entries[1].value, "keyring");
    EXPECT_EQ(f.last().method, "GET");
    EXPECT_EQ(f.last().target, "/v1/config");

    f.reply(200, R"({"config":[]})");
    EXPECT_TRUE(effectiveConfiguration(f.client).empty());
    f.reply(200, "{}");
    EXPECT_EQ(failureOf([&] { effectiveConfiguration(f.client); }), "decoding: the response had no \"config\" field");
    // One bad entry fails the whole list, and the message counts entries from zero.
    f.reply(200, R"({"config":[)" + kEntry + R"(,{"key":"A"}]})");
    EXPECT_EQ(failureOf([&] { effectiveConfiguration(f.client); }),
              "decoding: config[1]: the required key \"value\" is missing");
}
