/*
 * Decodes a notice and a notification channel from literal JSON and checks the fields, the written
 * text and the error messages. The notice tests share one compact body: one reads it whole and
 * expects the same text back, the other damages a parsed copy for each failure. The channel test
 * covers the optional report time, first absent and then set.
 */
#include "records/notifications/Notice.h"
#include "records/notifications/NotificationChannel.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace pindrel;
using testing::StrEq;
using testing::ThrowsMessage;

namespace {

// The text has no blanks and keeps the writer's key order, because the written notice is compared
// with it character by character. The negative id shows that the sign is accepted.
const char* kNotice = R"({"notice_id":-7,"project_id":"p-1","project_name":"Billing","run_id":"cmp-12",)"
                      R"("kind":"comparison","state":"succeeded","title":"Comparison finished",)"
                      R"("body":"orders: 3 rows differ","created_at":"2026-12-12T22:04:15Z"})";

} // namespace

TEST(Notice, DecodesAndWrites)
{
    const auto n = json::decode<Notice>(kNotice);
    EXPECT_EQ(n.id, -7);
    EXPECT_EQ(n.projectID, "p-1");
    EXPECT_EQ(n.projectName, "Billing");
    EXPECT_EQ(n.runID, "cmp-12");
    EXPECT_EQ(n.kind, "comparison");
    EXPECT_EQ(n.state, "succeeded");
    EXPECT_EQ(n.title, "Comparison finished");
    EXPECT_EQ(n.body, "orders: 3 rows differ");
    EXPECT_EQ(n.createdAt, parseTimestamp("2026-12-12T22:04:15Z"));
    EXPECT_EQ(n.toJson().dump(), kNotice);
    EXPECT_EQ(json::decode<Notice>(n.toJson().dump()), n);
}

TEST(Notice, Failures)
{
    struct Case {
        std::function<void(json::Json&)> change;
        std::string text;
    };
    // The last row removes "created_at" first and "title" second, but "title" is reported since it
    // is read earlier.
    const Case cases[] = {
        {[](json::Json& j) { j.erase("notice_id"); }, R"(the required key "notice_id" is missing)"},
        {[](json::Json& j) { j["notice_id"] = "7"; }, "notice_id: expected an integer, found a string"},
        {[](json::Json& j) { j["notice_id"] = 7.5; }, "notice_id: expected a whole number, found 7.5"},
        {[](json::Json& j) { j["project_name"] = nullptr; }, R"(the required key "project_name" is null)"},
        {[](json::Json& j) { j["body"] = false; }, "body: expected a string, found a Boolean"},
        {[](json::Json& j) { j.erase("created_at"); j.erase("title"); }, R"(the required key "title" is missing)"},
    };
    for (const auto& c : cases) {
        // The body is parsed anew for each row, so one change cannot leak into the next.
        json::Json body = json::Json::parse(kNotice);
        c.change(body);
        EXPECT_THAT([&] { json::decode<Notice>(body.dump()); }, ThrowsMessage<json::DecodeError>(StrEq(c.text)))
            << body.dump();
    }
}

TEST(NotificationChannel, EqualityAndRoundTrip)
{
    const auto c = json::decode<NotificationChannel>(R"({"authorization":"denied","running":false})");
    EXPECT_EQ(c.authorization, "denied");
    EXPECT_FALSE(c.reportedAt);
    EXPECT_EQ(c.toJson().dump(), R"({"authorization":"denied","running":false})");
    // Setting the report time is enough to make the channels unequal, and the value must survive
    // writing and reading.
    NotificationChannel reported = c;
    reported.reportedAt = parseTimestamp("2026-12-12T22:00:00Z");
    EXPECT_NE(reported, c);
    EXPECT_EQ(json::decode<NotificationChannel>(reported.toJson().dump()), reported);
}
