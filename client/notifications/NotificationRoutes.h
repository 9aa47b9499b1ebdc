#pragma once

#include "client/core/DaemonClient.h"
#include "records/notifications/Notice.h"
#include "records/notifications/NotificationSettings.h"

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace pindrel {

/// GET /v1/notifications?project=…
NotificationSettings notifications(const DaemonClient& client, const std::string& project, std::stop_token stop = {});
/// PUT /v1/notifications?project=… with enabled, send_when and events only; returns the saved settings.
NotificationSettings saveNotifications(const DaemonClient& client, const std::string& project,
                                       const NotificationSettings& settings, std::stop_token stop = {});
/// POST /v1/notifications/test?project=…; any 2xx reply succeeds.
void testNotifications(const DaemonClient& client, const std::string& project, std::stop_token stop = {});
/// GET /v1/notices/waiting, the list under "notices" (across projects).
std::vector<Notice> waitingNotices(const DaemonClient& client, std::stop_token stop = {});
/// POST /v1/notices/<id>/settle; a delivered notice is settled with the empty error text.
void settleNotice(const DaemonClient& client, std::int64_t id, const std::optional<std::string>& error,
                  std::stop_token stop = {});
/// PUT /v1/notices/channel with the system's notification permission as the menu bar item sees it.
void reportNoticeChannel(const DaemonClient& client, const std::string& authorization, std::stop_token stop = {});

} // namespace pindrel
