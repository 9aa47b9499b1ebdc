/*
 * Checks the notification calls against a fake engine: a test scripts a reply, makes the call,
 * then reads back the request the engine received. Settings and the test notification belong to a
 * project, while notices and the channel state go without one. The reply has to be scripted before
 * the call, and lastRequest() is read right after the call it belongs to. Bad replies surface as
 * DaemonException, holding Rejected for a refused status and Decoding for a body that does not
 * fit.
 */
#include "client/notifications/NotificationRoutes.h"

#include "tests/support/FakeEngine.h"

#include <gtest/gtest.h>

using namespace pindrel;
using test::FakeEngine;

namespace {

const std::string kNotificationSettings = R"({"enabled":true,"send_when":"on_failure","events":["cdc"],)"
                              R"("channel":{"authorization":"not_determined","running":false}})";

} // namespace

TEST(NotificationRoutes, ReadAndSaveSettings)
{
    FakeEngine engine;
    const DaemonClient client(engine.path());
    engine.replyJson(200, kNotificationSettings);

    EXPECT_EQ(notifications(client, "Billing team-1").events, std::vector<std::string>{"cdc"});
    EXPECT_EQ(engine.lastRequest().method, "GET");
    // In the query the hyphen is escaped too, so "team-1" travels as team%2D1.
    EXPECT_EQ(engine.lastRequest().target, "/v1/notifications?project=Billing%20team%2D1");
    EXPECT_EQ(engine.lastRequest().body, "");

    // These settings also carry tested_at, test_error and channel, which the expected body below
    // leaves out. The event "x" must still be sent.
    auto settings = json::decode<NotificationSettings>(
        R"({"enabled":false,"send_when":"always","events":["comparison","x"],"tested_at":"2026-12-12T22:04:15Z",)"
        R"("test_error":"late","channel":{"authorization":"denied","running":true}})");
    const auto saved = saveNotifications(client, "p1", settings);
    // The engine still answers with the first settings, so "not_determined" shows that the result
    // is decoded from the reply; the settings passed in say "denied".
    EXPECT_EQ(saved.channel.authorization, "not_determined");
    EXPECT_EQ(engine.lastRequest().method, "PUT");
    EXPECT_EQ(engine.lastRequest().target, "/v1/notifications?project=p1");
    EXPECT_EQ(json::Json::parse(engine.lastRequest().body),
              json::Json::parse(R"({"enabled":false,"send_when":"always","events":["comparison","x"]})"));
}

TEST(NotificationRoutes, StatusOnlyRoutes)
{
    struct Case {
        std::function<void(const DaemonClient&)> call;
        std::string method;
        std::string target;
        std::string body;
    };
    // A settled notice without an error sends an empty string and keeps the key. The negative id
    // goes into the path as it is.
    const Case cases[] = {
        {[](const DaemonClient& c) { testNotifications(c, "p 1"); }, "POST", "/v1/notifications/test?project=p%201", ""},
        {[](const DaemonClient& c) { settleNotice(c, 7, std::nullopt); }, "POST", "/v1/notices/7/settle",
         R"({"error":""})"},
        {[](const DaemonClient& c) { settleNotice(c, -3, "Notifications are off."); }, "POST", "/v1/notices/-3/settle",
         R"({"error":"Notifications are off."})"},
        {[](const DaemonClient& c) { reportNoticeChannel(c, "authorized"); }, "PUT", "/v1/notices/channel",
         R"({"authorization":"authorized"})"},
    };
    for (const auto& c : cases) {
        // The body "anything" is not JSON, so these calls must go by the status alone and decode
        // nothing.
        for (const auto& [status, reply] : std::vector<std::pair<int, std::string>>{{204, ""}, {200, "anything"}}) {
            FakeEngine engine;
            engine.replyJson(status, reply);
            EXPECT_NO_THROW(c.call(DaemonClient(engine.path()))) << c.target << " " << status;
            const auto request = engine.lastRequest();
            EXPECT_EQ(request.method, c.method);
            EXPECT_EQ(request.target, c.target);
            EXPECT_EQ(request.body, c.body);
        }
        FakeEngine engine;
        engine.replyJson(409, R"({"code":"menu_bar_not_running","message":"The menu bar item is not running.","recoverable":true})");
        try {
            c.call(DaemonClient(engine.path()));
            // ADD_FAILURE lets the remaining rows run, where FAIL would end the test.
            ADD_FAILURE() << c.target << " succeeded on 409";
        } catch (const DaemonException& e) {
            ASSERT_TRUE(e.error().as<DaemonError::Rejected>());
            EXPECT_EQ(e.error().as<DaemonError::Rejected>()->error.code, "menu_bar_not_running");
        }
    }
}

TEST(NotificationRoutes, WaitingNotices)
{
    FakeEngine engine;
    const DaemonClient client(engine.path());
    engine.replyJson(200, R"({"notices":[{"notice_id":1,"project_id":"p","project_name":"P","run_id":"r","kind":"test",)"
                          R"("state":"succeeded","title":"T","body":"B","created_at":"2026-12-12T22:04:15Z"}]})");
    const auto notices = waitingNotices(client);
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(notices[0].id, 1);
    EXPECT_EQ(notices[0].kind, "test");
    EXPECT_EQ(engine.lastRequest().method, "GET");
    EXPECT_EQ(engine.lastRequest().target, "/v1/notices/waiting");

    struct Case {
        std::string body;
        std::string detail;
    };
    // The first body lacks the list itself, the second a key inside an element. The detail then
    // names the element by its index, as in notices[0].
    const Case failures[] = {
        {"{}", R"(the response had no "notices" field)"},
        {R"({"notices":[{"notice_id":1}]})", R"(notices[0]: the required key "project_id" is missing)"},
    };
    for (const auto& c : failures) {
        engine.replyJson(200, c.body);
        try {
            waitingNotices(client);
            ADD_FAILURE() << c.body;
        } catch (const DaemonException& e) {
            ASSERT_TRUE(e.error().as<DaemonError::Decoding>());
            EXPECT_EQ(e.error().as<DaemonError::Decoding>()->detail, c.detail);
        }
    }
}
