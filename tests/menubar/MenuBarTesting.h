#pragma once
// Test support for the menu bar item: the routes of an engine it reads, a notification centre and an
// application that record what they are asked.

#include "menubar/desktop/AppControl.h"
#include "menubar/notices/NotificationCenter.h"
#include "tests/support/RouteEngine.h"
#include "tests/support/WaitUntil.h"

#include <QCoreApplication>
#include <QTest>

#include <atomic>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace pindrel::menubar::test {

using pindrel::test::RouteEngine;
using pindrel::test::ScriptedReply;

inline std::string statusJson(int live = 0, int stuck = 0, const std::string& version = "1.4.0")
{
    return R"({"engine":"idle","live_runs":)" + std::to_string(live) + R"(,"stuck_runs":)" + std::to_string(stuck) +
           R"(,"epoch":"e1","version":")" + version + R"("})";
}

inline std::string activityJson(const std::string& phase, const std::string& table = "", long rows = 0)
{
    return R"({"run_id":"r-)" + phase + R"(","kind":"snapshot","phase":")" + phase + R"(","table":")" + table +
           R"(","rows":)" + std::to_string(rows) + R"(,"still_seconds":1,"elapsed_seconds":5})";
}

inline std::string scheduleJson(const std::string& name, const std::string& due)
{
    return R"({"id":"s1","plan_id":"p1","name":")" + name +
           R"(","action":"compare","enabled":true,"cadence":"daily","timezone":"UTC","cadence_sentence":"Every day",)"
           R"("on_missed":"once","auto_apply":false,"max_planned_rows":0,"next_due_at":")" + due + R"("})";
}

inline std::string noticeJson(long id, const std::string& kind = "comparison", const std::string& state = "failed",
                              const std::string& body = "3 rows differ")
{
    return R"({"notice_id":)" + std::to_string(id) + R"(,"project_id":"p1","project_name":"Billing","run_id":"run-)" +
           std::to_string(id) + R"(","kind":")" + kind + R"(","state":")" + state + R"(","title":"Comparison finished",)"
           R"("body":")" + body + R"(","created_at":"2026-01-01T10:00:00Z"})";
}

/// The notice routes: nothing waits, and reports and settles are taken.
inline void routeNotices(RouteEngine& engine)
{
    engine.route("GET /v1/notices/waiting", 200, R"({"notices":[]})");
    engine.route("PUT /v1/notices/channel", 204, "");
    engine.route("POST /v1/notices/*/settle", 204, "");
}

/// An engine that is up with nothing to do: no runs, nothing scheduled, no notices.
inline void routeIdleEngine(RouteEngine& engine, const std::string& status = statusJson())
{
    engine.route("GET /v1/status", 200, status);
    engine.route("GET /v1/activity", 200, R"({"working":[]})");
    engine.route("GET /v1/schedules/next", 200, R"({"scheduled":false})");
    routeNotices(engine);
}

/// Engine text holding what a menu label or a tool tip would read as its own syntax, and where it shows.
struct EngineTextCase {
    const char* where;
    std::string text;
};

inline const std::vector<EngineTextCase>& engineTextCases()
{
    static const std::vector<EngineTextCase> cases = {
        {"the first activity's table, in the header and the tool tip", "<b>orders</b>"},
        {"a table holding a link and italics", "<a href='https://x.test'>link</a> <i>it</i>"},
        {"a table with underscores and several ampersands", "order_items & refunds & co"},
        {"a schedule's name with a doubled ampersand", "Nightly && weekly"},
        {"the engine's version", "9 & <b>co</b> &&_x"},
    };
    return cases;
}

/// An engine up with nothing waiting whose activity, next schedule (due at `due`) and version carry the
/// engine-text cases.
inline void routeEngineText(RouteEngine& engine, const std::string& due)
{
    const auto& cases = engineTextCases();
    routeIdleEngine(engine, statusJson(0, 0, cases[4].text));
    engine.route("GET /v1/activity", 200,
                 R"({"working":[)" + activityJson("copying", cases[0].text) + "," +
                     activityJson("comparing", cases[1].text) + "," + activityJson("copying", cases[2].text) + "]}");
    engine.route("GET /v1/schedules/next", 200,
                 R"({"scheduled":true,"schedule":)" + scheduleJson(cases[3].text, due) + "}");
}

class RecordingCenter : public NotificationCenter {
public:
    Permission answer = Permission::authorized;
    /// After a permission request, the permission becomes this.
    std::optional<Permission> afterRequest;
    /// Posts of these identifiers fail with this reason.
    std::map<QString, QString> refuse;

    /// What the notifications go by: the installed desktop entry's name, here.
    QString name = QStringLiteral("Pindrel");

    std::vector<NotificationRequest> posted;
    int permissionRequests = 0;

    QString applicationName() const override { return name; }

    void permission(std::function<void(Permission)> done) override { done(answer); }
    void requestPermission(std::function<void()> done) override
    {
        ++permissionRequests;
        if (afterRequest)
            answer = *afterRequest;
        done();
    }
    void post(const NotificationRequest& request, std::function<void(std::optional<QString>)> done) override
    {
        posted.push_back(request);
        const auto it = refuse.find(request.identifier);
        done(it == refuse.end() ? std::nullopt : std::optional(it->second));
    }
    void click() { emit activated(); }
};

class RecordingApp : public AppControl {
public:
    std::atomic<bool> running{false};
    /// Whether a quit request ends it.
    std::atomic<bool> quits{true};
    std::atomic<int> quitRequests{0};
    std::mutex mutex;
    std::vector<std::string> opened;
    std::optional<std::string> openFailure;

    bool isRunning() const override { return running; }
    void quit() override
    {
        ++quitRequests;
        if (quits)
            running = false;
    }
    std::optional<std::string> open(const std::string& executable) override
    {
        std::lock_guard lock(mutex);
        opened.push_back(executable);
        if (!openFailure)
            running = true;
        return openFailure;
    }
};

/// Spins the event loop until `done` holds or the shared wait limit passed.
inline bool eventually(const std::function<bool()>& done)
{
    return pindrel::test::waitUntil(done);
}

} // namespace pindrel::menubar::test
