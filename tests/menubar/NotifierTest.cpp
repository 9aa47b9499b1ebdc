/*
 * Drives a Notifier through whole delivery passes against a scripted engine, a notification centre
 * that records posts and, in the fixture, a clock moved by hand. A pass reads the waiting notices,
 * reports the notification permission when that is due, posts what may be shown and settles each
 * notice with an empty error or a reason. Tests route the engine's answers, run a pass and compare
 * the requests and posts it left. Delivery ends in a callback, so the event loop has to turn
 * before results are compared.
 */
#include "menubar/notices/Notifier.h"
#include "tests/menubar/MenuBarTesting.h"
#include "tests/support/FakeClock.h"
#include "tests/support/HeldReply.h"

#include <gtest/gtest.h>

using namespace pindrel;
using namespace pindrel::menubar;
using namespace pindrel::menubar::test;
using namespace std::chrono_literals;

namespace {

class NotifierTest : public ::testing::Test {
protected:
    NotifierTest() { routeNotices(engine_); }

    /// One pass to its end.
    void pass()
    {
        bool done = false;
        notifier_.deliver([&] { done = true; });
        ASSERT_TRUE(eventually([&] { return done; }));
    }

    void waiting(const std::vector<std::string>& notices)
    {
        // The routed list stays for later passes too: settling a notice does not take it off this
        // fixed reply.
        std::string list;
        for (const auto& n : notices)
            list += (list.empty() ? "" : ",") + n;
        engine_.route("GET /v1/notices/waiting", 200, R"({"notices":[)" + list + "]}");
    }

    /// The bodies sent for each route since the last look, in order.
    std::vector<std::string> sent(const std::string& method, const std::string& prefix)
    {
        // An entry is the target, a space and the body. Reading clears nothing: one test looks for
        // PUT and then for POST and expects both in full.
        std::vector<std::string> out;
        for (const auto& r : engine_.engine.requests())
            if (r.method == method && r.target.starts_with(prefix))
                out.push_back(r.target + " " + r.body);
        return out;
    }

    RouteEngine engine_;
    RecordingCenter center_;
    std::shared_ptr<pindrel::test::FakeClock> clock_ = std::make_shared<pindrel::test::FakeClock>();
    // Members are initialised in the order they are declared, so the engine, the centre and the
    // clock have to stand above the notifier built from them. They are also destroyed after it.
    Notifier notifier_{engine_.client(), center_, clock_};
};

} // namespace

TEST_F(NotifierTest, WithNothingWaitingThePermissionIsReportedAtFirstAndThenEveryThirtySeconds)
{
    center_.answer = Permission::notDetermined;
    pass();
    clock_->advance(29s);
    pass();
    // The second pass came at 29 seconds and sent no report; this step reaches 30 exactly, which
    // already counts as due. Three passes therefore leave two reports.
    clock_->advance(1s);
    pass();
    EXPECT_EQ(center_.permissionRequests, 0); // nothing waits: no question
    EXPECT_EQ(sent("PUT", "/v1/notices/channel"),
              (std::vector<std::string>{R"(/v1/notices/channel {"authorization":"not_determined"})",
                                        R"(/v1/notices/channel {"authorization":"not_determined"})"}));
}

TEST_F(NotifierTest, AFailedReportIsTriedAgainAtTheNextPass)
{
    // Had the failed report started the thirty-second wait, the pass one second later would stay
    // silent and the count would be 1. The third pass adds none, since the second report was
    // taken.
    engine_.route("PUT /v1/notices/channel", 500, R"({"code":"x","message":"no","recoverable":true})");
    pass();
    engine_.route("PUT /v1/notices/channel", 204, "");
    clock_->advance(1s);
    pass();
    clock_->advance(1s);
    pass();
    EXPECT_EQ(sent("PUT", "/v1/notices/channel").size(), 2u);
}

TEST_F(NotifierTest, DeliversEachNoticeAndSettlesItWithAnEmptyError)
{
    pass(); // a report 10 seconds before does not hold back the next one when notices wait
    clock_->advance(10s);
    waiting({noticeJson(42, "comparison", "failed"), noticeJson(43, "test", "test"),
             noticeJson(44, "snapshot", "succeeded"), noticeJson(45, "cdc", "recovered")});
    pass();
    EXPECT_EQ(sent("PUT", "/v1/notices/channel").size(), 2u);
    ASSERT_EQ(center_.posted.size(), 4u);
    const NotificationRequest& first = center_.posted[0];
    EXPECT_EQ(first.identifier, "pindrel-notice-42");
    EXPECT_EQ(first.title, "Comparison finished");
    EXPECT_EQ(first.subtitle, "Billing");
    EXPECT_EQ(first.body, "3 rows differ");
    EXPECT_EQ(first.threadIdentifier, "p1");
    // Of the four states, failed, test, succeeded and recovered, only failed asks for a sound.
    std::vector<bool> sounds;
    for (const auto& r : center_.posted)
        sounds.push_back(r.sound);
    EXPECT_EQ(sounds, (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(sent("POST", "/v1/notices/"),
              (std::vector<std::string>{R"(/v1/notices/42/settle {"error":""})", R"(/v1/notices/43/settle {"error":""})",
                                        R"(/v1/notices/44/settle {"error":""})", R"(/v1/notices/45/settle {"error":""})"}));
}

TEST_F(NotifierTest, NotAllowedNoticesAreSettledWithTheReasonAndNothingIsShown)
{
    struct Case {
        Permission permission;
        std::string label;
        std::string reason;
    };
    // The denied reason names what the center's notifications go by.
    const Case cases[] = {
        {Permission::denied, "denied", "Notifications are turned off for Pindrel in System Settings."},
        {Permission::notDetermined, "not_determined", "Linux has not been allowed to show Pindrel's notifications yet."},
        {Permission::other, "not_determined", "Linux reported a notification permission Pindrel does not recognise."},
    };
    for (const Case& c : cases) {
        // A new engine and notifier for each case start the request list at zero and leave no
        // earlier report or permission question behind.
        RouteEngine engine;
        routeNotices(engine);
        engine.route("GET /v1/notices/waiting", 200, R"({"notices":[)" + noticeJson(1) + "," + noticeJson(2) + "," +
                                                         noticeJson(3) + "]}");
        RecordingCenter center;
        center.answer = c.permission;
        Notifier notifier(engine.client(), center);
        bool done = false;
        notifier.deliver([&] { done = true; });
        ASSERT_TRUE(eventually([&] { return done; }));
        EXPECT_TRUE(center.posted.empty());
        const std::string settle = R"( {"error":")" + c.reason + R"("})";
        EXPECT_EQ(engine.sent(),
                  (std::vector<std::string>{"GET /v1/notices/waiting", "PUT /v1/notices/channel",
                                            "POST /v1/notices/1/settle", "POST /v1/notices/2/settle",
                                            "POST /v1/notices/3/settle"}));
        // Index 0 is the read of the waiting list and 1 the permission report, so the settles
        // start at 2. An unrecognised permission is reported as not_determined, yet its settle
        // reason differs.
        const auto requests = engine.engine.requests();
        EXPECT_EQ(requests[1].body, R"({"authorization":")" + c.label + R"("})");
        for (std::size_t i = 2; i < requests.size(); ++i)
            EXPECT_EQ(" " + requests[i].body, settle);
    }
}

TEST_F(NotifierTest, ARefusedNotificationIsSettledWithTheServicesReasonAndTheOthersGoOn)
{
    center_.refuse[QStringLiteral("pindrel-notice-8")] = QStringLiteral("Too many notifications");
    engine_.route("POST /v1/notices/*/settle", 500, R"({"code":"x","message":"no","recoverable":true})");
    waiting({noticeJson(7), noticeJson(8), noticeJson(9)});
    pass();
    // The centre records a post before it looks up a refusal, so the refused notice 8 is counted
    // here as well.
    EXPECT_EQ(center_.posted.size(), 3u);
    // The failed settles do not stop the pass; each notice is settled once, with its own outcome.
    EXPECT_EQ(sent("POST", "/v1/notices/"),
              (std::vector<std::string>{
                  R"(/v1/notices/7/settle {"error":""})",
                  R"(/v1/notices/8/settle {"error":"Linux did not accept the notification: Too many notifications"})",
                  R"(/v1/notices/9/settle {"error":""})"}));
}

TEST_F(NotifierTest, ThePermissionIsAskedForOnceARunAndOnlyWhenSomethingWaits)
{
    center_.answer = Permission::notDetermined;
    pass();
    EXPECT_EQ(center_.permissionRequests, 0);

    center_.afterRequest = Permission::authorized;
    waiting({noticeJson(1)});
    pass();
    EXPECT_EQ(center_.permissionRequests, 1);
    EXPECT_EQ(center_.posted.size(), 1u); // the answer read after asking holds for this pass
    EXPECT_EQ(engine_.engine.lastRequest().body, R"({"error":""})");

    // Notice 1 is still in the routed reply, so something waits again with the permission
    // undetermined. The count staying at 1 shows that the notifier remembers having asked.
    center_.answer = Permission::notDetermined;
    pass();
    EXPECT_EQ(center_.permissionRequests, 1);
}

TEST_F(NotifierTest, APassThatStartsWhileOneRunsReturnsAtOnce)
{
    pindrel::test::HeldReply waiting(pindrel::test::ScriptedReply{
        pindrel::test::FakeEngine::reply(200, R"({"notices":[)" + noticeJson(5) + "]}")});
    engine_.route("GET /v1/notices/waiting", waiting.handler());
    bool first = false;
    notifier_.deliver([&] { first = true; });
    // Makes sure the first pass is in the middle of its request when the second one starts.
    ASSERT_TRUE(eventually([&] { return waiting.arrived() == 1; }));
    bool second = false;
    notifier_.deliver([&] { second = true; });
    // No event loop turns between the call and this check, so the second callback must run inside
    // deliver itself.
    EXPECT_TRUE(second);
    EXPECT_FALSE(first);
    waiting.release();
    ASSERT_TRUE(eventually([&] { return first; }));
    EXPECT_EQ(sent("GET", "/v1/notices/waiting").size(), 1u);
    EXPECT_EQ(center_.posted.size(), 1u);
}

TEST_F(NotifierTest, AClickOnANotificationOpensTheApplication)
{
    int opened = 0;
    notifier_.setOnOpen([&] { ++opened; });
    // No pass has run yet, so a click has to work without one. The count is read straight after
    // the signal, which means the handler must run while it is emitted.
    center_.click();
    EXPECT_EQ(opened, 1);
}
