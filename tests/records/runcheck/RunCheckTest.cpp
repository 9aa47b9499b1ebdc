/*
 * Decodes a ReconcileReport reply, compares its fields and its rewritten text, then decodes the
 * reply again with one key removed at a time and expects a DaemonException.
 */
#include "records/runcheck/RunCheck.h"

#include "tests/support/RecordTesting.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

using namespace pindrel;

TEST(ReconcileReport, EveryKeyIsRequired)
{
    const nlohmann::json reply = {{"trigger", "login"}, {"checked", 7}, {"live", 2}, {"orphaned", 4}, {"failures", 1}};
    const auto report = DaemonClient::decodeBody<ReconcileReport>(reply.dump());
    EXPECT_EQ(report.trigger, "login");
    EXPECT_EQ(report.checked, 7);
    EXPECT_EQ(report.live, 2);
    EXPECT_EQ(report.orphaned, 4);
    EXPECT_EQ(report.failures, 1);
    // The reply object keeps its keys sorted, so the order expected here comes from toJson, not
    // from the input.
    EXPECT_EQ(report.toJson().dump(), R"({"trigger":"login","checked":7,"live":2,"orphaned":4,"failures":1})");

    for (const auto& [key, value] : reply.items()) {
        nlohmann::json j = reply;
        j.erase(key);
        EXPECT_THROW(DaemonClient::decodeBody<ReconcileReport>(j.dump()), DaemonException) << key;
    }
}
