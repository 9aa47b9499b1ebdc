/*
 * Wraps the notification and notice routes. Settings are read and saved per project, and both
 * calls return the settings the engine replied with. Notices take a different path: the waiting
 * ones are fetched, then each is settled by its id. Those calls, and the channel report, name no
 * project.
 */
#include "client/notifications/NotificationRoutes.h"

namespace pindrel {

NotificationSettings notifications(const DaemonClient& client, const std::string& project, std::stop_token stop)
{
    return client.get<NotificationSettings>("/v1/notifications" + projectQuery(project), std::move(stop));
}

NotificationSettings saveNotifications(const DaemonClient& client, const std::string& project,
                                       const NotificationSettings& settings, std::stop_token stop)
{
    // The body is put together field by field, so just these three settings are sent; a field
    // added to the type must be added here to be saved.
    json::Json body = json::Json::object();
    json::put(body, "enabled", settings.enabled);
    json::put(body, "send_when", settings.sendWhen);
    json::put(body, "events", settings.events);
    return client.send<NotificationSettings>(
        jsonRequest("PUT", "/v1/notifications" + projectQuery(project), body), std::move(stop));
}

void testNotifications(const DaemonClient& client, const std::string& project, std::stop_token stop)
{
    // The reply is dropped, so the caller learns nothing from it about the test.
    client.transportSend(bareRequest("POST", "/v1/notifications/test" + projectQuery(project)), std::move(stop));
}

std::vector<Notice> waitingNotices(const DaemonClient& client, std::stop_token stop)
{
    // The second argument names the reply's member that holds the list.
    return client.get<Notice>("/v1/notices/waiting", "notices", std::move(stop));
}

void settleNotice(const DaemonClient& client, std::int64_t id, const std::optional<std::string>& error,
                  std::stop_token stop)
{
    json::Json body = json::Json::object();
    // No error becomes empty text, so an absent error and an empty one send the same body. Notice
    // 7 is settled at /v1/notices/7/settle.
    json::put(body, "error", error.value_or(std::string()));
    client.transportSend(jsonRequest("POST", "/v1/notices/" + std::to_string(id) + "/settle", body),
                         std::move(stop));
}

void reportNoticeChannel(const DaemonClient& client, const std::string& authorization, std::stop_token stop)
{
    json::Json body = json::Json::object();
    json::put(body, "authorization", authorization);
    client.transportSend(jsonRequest("PUT", "/v1/notices/channel", body), std::move(stop));
}

} // namespace pindrel
