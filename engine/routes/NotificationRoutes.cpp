/*
 * Registers the HTTP routes through which a project's notification settings are read and saved, a
 * test notification is queued, and queued notices are handed out and settled. A test notice is
 * pushed onto the shared notice list, fetched from the waiting route, then removed by its settle
 * call, which also records the outcome in the project's settings. The channel is one record for
 * the whole engine, written by its own route and merged into the settings each time they are
 * built. Reads and changes of the state happen inside store.read and store.write callbacks.
 */
#include "engine/Engine.h"
#include "engine/routes/Lookup.h"
#include "engine/routes/Routes.h"
#include "engine/state/Clock.h"

#include <algorithm>

namespace pindrel::engine {
namespace {

struct SettingsBody {
    bool enabled;
    std::string sendWhen;
    std::vector<std::string> events;
    static SettingsBody fromJson(const json::Object& o)
    {
        return {o.req<bool>("enabled"), o.req<std::string>("send_when"), o.req<std::vector<std::string>>("events")};
    }
};

struct SettleBody {
    std::string error;
    // An empty string is a valid value here and means that the notice was shown without an error;
    // the field itself is required.
    static SettleBody fromJson(const json::Object& o) { return {o.req<std::string>("error")}; }
};

struct ChannelBody {
    std::string authorization;
    static ChannelBody fromJson(const json::Object& o) { return {o.req<std::string>("authorization")}; }
};

// The tray program reports its channel at least every 30 seconds while it runs; a report older than this
// means it has stopped (quit, crashed or logged out), so the channel no longer counts as running.
constexpr auto kChannelStale = std::chrono::seconds(90);

NotificationChannel channelNow(const EngineState& state, const Clock& clock)
{
    NotificationChannel c = state.channel;
    // The age is worked out on a copy, so the stored flag stays true after the reports stop. A
    // report 89 seconds old still counts as running, one exactly 90 seconds old does not, and a
    // channel that has never reported is not running.
    c.running = c.running && c.reportedAt && clock.now() - *c.reportedAt < kChannelStale;
    return c;
}

NotificationSettings settingsOf(const EngineState& state, const std::string& project, const Clock& clock)
{
    NotificationSettings s;
    // A project without saved settings gets the defaults of NotificationSettings, not a failure.
    for (const auto& kept : state.settings)
        if (kept.project == project && kept.notifications)
            s = *kept.notifications;
    // Set last, because copying the kept settings above also copies the channel as it was when
    // they were saved.
    s.channel = channelNow(state, clock);
    return s;
}

} // namespace

void addNotificationRoutes(Engine& engine)
{
    Router& r = engine.router();
    Store& store = engine.store();
    const Clock& clock = engine.clock();

    r.add("GET", "/v1/notifications", [&store, &clock](const RouteContext& c) {
        const std::string project = c.project();
        return store.read([&](const EngineState& state) {
            requireProject(state, project);
            return Reply::json(settingsOf(state, project, clock).toJson());
        });
    });

    r.add("PUT", "/v1/notifications", [&store, &clock](const RouteContext& c) {
        const std::string project = c.project();
        const auto b = c.body<SettingsBody>();
        return store.write([&](EngineState& state) {
            requireProject(state, project);
            // Starting from the kept settings preserves the fields that the body does not carry,
            // such as testedAt and testError.
            NotificationSettings s = settingsOf(state, project, clock);
            s.enabled = b.enabled;
            s.sendWhen = b.sendWhen;
            s.events = b.events;
            state.settingsOf(project).notifications = s;
            return Reply::json(s.toJson());
        });
    });

    r.add("POST", "/v1/notifications/test", [&store, &clock](const RouteContext& c) {
        const std::string project = c.project();
        return store.write([&](EngineState& state) {
            const DaemonProject& p = requireProject(state, project);
            // Checked before an id is taken, so a refused test neither uses up a notice id nor
            // leaves a notice in the list.
            if (!channelNow(state, clock).running)
                throw ApiFailure(409, "menu_bar_not_running",
                                 "The system tray item is not running, so a test notification cannot be shown.", true);
            Notice n;
            n.id = state.nextNoticeID++;
            n.projectID = p.id;
            n.projectName = p.name;
            n.kind = "test";
            n.state = "test";
            n.title = "Test notification";
            n.body = "Notifications from Pindrel arrive here.";
            n.createdAt = clock.now();
            state.notices.push_back(n);
            return Reply::noContent();
        });
    });

    r.add("GET", "/v1/notices/waiting", [&store, &clock](const RouteContext&) {
        return store.read([](const EngineState& state) {
            json::Json body = json::Json::object();
            json::put(body, "notices", state.notices.items());
            return Reply::json(body);
        });
    });

    r.add("POST", "/v1/notices/{}/settle", [&store, &clock](const RouteContext& c) {
        const auto b = c.body<SettleBody>();
        return store.write([&](EngineState& state) {
            // The id is compared as text, so the path needs no number parsing: "7" finds notice 7,
            // while "07" or "abc" finds nothing and gets the 404.
            auto it = std::find_if(state.notices.begin(), state.notices.end(),
                                   [&](const Notice& n) { return std::to_string(n.id) == c.param(0); });
            if (it == state.notices.end())
                throw ApiFailure(404, "notice_not_found", "No notice has the id " + c.param(0) + ".");
            // A test's outcome is recorded whether or not the project has saved settings yet.
            if (it->kind == "test" && std::any_of(state.projects.begin(), state.projects.end(), [&](const auto& p) { return p.id == it->projectID; })) {
                // The project may have been deleted while its test notice waited, since deleting a
                // project does not remove notices; such a notice is only erased.
                NotificationSettings s = settingsOf(state, it->projectID, clock);
                s.testedAt = clock.now();
                s.testError = b.error.empty() ? std::nullopt : std::optional(b.error);
                state.settingsOf(it->projectID).notifications = s;
            }
            // Erasing comes last because the iterator is used up to here. A second settle of the
            // same id therefore answers 404.
            state.notices.erase(it);
            return Reply::noContent();
        });
    });

    r.add("PUT", "/v1/notices/channel", [&store, &clock](const RouteContext& c) {
        const auto b = c.body<ChannelBody>();
        return store.write([&](EngineState& state) {
            state.channel.authorization = b.authorization;
            // The time comes from the engine's clock, not from the caller, so channelNow compares
            // two readings of the same clock.
            state.channel.reportedAt = clock.now();
            state.channel.running = true;
            return Reply::noContent();
        });
    });
}

} // namespace pindrel::engine
