/*
 * Holds the rules for switching kinds of event on and off, and converts the settings to and from
 * JSON. `fromJson` keeps the events as they came, duplicates and unlisted kinds included; only
 * `set` tidies them, when it turns a kind on.
 */
#include "records/notifications/NotificationSettings.h"

#include <algorithm>

namespace pindrel {

bool NotificationSettings::wants(std::string_view kind) const
{
    return std::find(events.begin(), events.end(), kind) != events.end();
}

void NotificationSettings::set(std::string_view kind, bool on)
{
    // Removing every copy is all that turning off needs. It also hides `kind` from `wants` below,
    // hence the separate `k == kind` test.
    std::erase(events, kind);
    if (!on)
        return;
    // Built apart from `events`, which `wants` still searches during the loop.
    std::vector<std::string> rebuilt;
    // Walking the canonical list fixes order and duplicates at once: "cdc", "comparison", "cdc"
    // with "snapshot" turned on becomes "comparison", "snapshot", "cdc". A `kind` outside the list
    // is not added.
    for (std::string_view k : kinds)
        if (k == kind || wants(k))
            rebuilt.emplace_back(k);
    events = std::move(rebuilt);
}

NotificationSettings NotificationSettings::fromJson(const json::Object& o)
{
    NotificationSettings s;
    s.enabled = o.req<bool>("enabled");
    s.sendWhen = o.req<std::string>("send_when");
    s.events = o.req<std::vector<std::string>>("events");
    s.testedAt = o.opt<Timestamp>("tested_at");
    s.testError = o.opt<std::string>("test_error");
    s.channel = o.req<NotificationChannel>("channel");
    return s;
}

json::Json NotificationSettings::toJson() const
{
    json::Json j = json::Json::object();
    json::put(j, "enabled", enabled);
    json::put(j, "send_when", sendWhen);
    json::put(j, "events", events);
    json::put(j, "tested_at", testedAt);
    json::put(j, "test_error", testError);
    json::put(j, "channel", channel);
    return j;
}

} // namespace pindrel
