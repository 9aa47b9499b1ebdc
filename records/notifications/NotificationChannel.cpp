/*
 * Converts the state of the delivery channel to and from JSON; `NotificationSettings` reads and
 * writes it as its nested "channel" object.
 */
#include "records/notifications/NotificationChannel.h"

namespace pindrel {

NotificationChannel NotificationChannel::fromJson(const json::Object& o)
{
    NotificationChannel c;
    c.authorization = o.req<std::string>("authorization");
    // Optional because a channel that has not reported yet has no time to give, as in `unknown`.
    c.reportedAt = o.opt<Timestamp>("reported_at");
    c.running = o.req<bool>("running");
    return c;
}

json::Json NotificationChannel::toJson() const
{
    json::Json j = json::Json::object();
    json::put(j, "authorization", authorization);
    json::put(j, "reported_at", reportedAt);
    json::put(j, "running", running);
    return j;
}

} // namespace pindrel
