/*
 * Builds settings values and serves them as JSON from a fake engine's read and save routes. A test
 * alters a value from settings() and routes it again to change what later reads return.
 */
#pragma once
// Notification settings as the engine sends them, and the notification routes of a fake engine.

#include "records/notifications/NotificationSettings.h"
#include "tests/support/RouteEngine.h"

#include <chrono>

namespace pindrel::test {

inline NotificationSettings settings(bool running = true, std::string authorization = "authorized")
{
    NotificationSettings s;
    s.enabled = true;
    s.sendWhen = "on_failure";
    s.events = {"comparison", "cdc"};
    s.channel.running = running;
    s.channel.authorization = std::move(authorization);
    return s;
}

inline Timestamp someTime(int minutes)
{
    // The base is 56 years of 365 days, so equal arguments give equal times and different ones
    // differ by exactly their minutes.
    return Timestamp(std::chrono::hours(24 * 365 * 56)) + std::chrono::minutes(minutes);
}

inline void routeRead(RouteEngine& engine, const NotificationSettings& s)
{
    engine.route("GET /v1/notifications", 200, s.toJson().dump());
}

inline void routeSave(RouteEngine& engine, const NotificationSettings& s)
{
    engine.route("PUT /v1/notifications", 200, s.toJson().dump());
}

// The body of an error answer; the caller picks the HTTP status when it sets the route.
inline std::string rejection(const std::string& code, const std::string& message)
{
    return json::Json{{"code", code}, {"message", message}, {"recoverable", true}}.dump();
}

} // namespace pindrel::test
