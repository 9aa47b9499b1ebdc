#pragma once

#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"
#include "records/notifications/NotificationChannel.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pindrel {

/// One project's notification settings, with what the engine knows of the last test and the channel.
struct NotificationSettings {
    /// The canonical kinds of event, in their canonical order.
    static constexpr std::array<std::string_view, 5> kinds{"comparison", "reconciliation", "snapshot", "cdc",
                                                           "schedule"};

    bool enabled = false;
    /// When to notify; the screen offers "on_failure" and "always".
    std::string sendWhen = "on_failure";
    std::vector<std::string> events;
    /// When the outcome of the last test notification was recorded.
    std::optional<Timestamp> testedAt;
    /// Why the last test did not arrive; absent or empty when it arrived.
    std::optional<std::string> testError;
    NotificationChannel channel;

    bool operator==(const NotificationSettings&) const = default;

    /// The value before anything was loaded.
    static NotificationSettings unset() { return {}; }

    /// The last test arrived.
    bool proven() const { return testedAt && (!testError || testError->empty()); }
    bool wants(std::string_view kind) const;
    /// Turns a kind on or off. Turning one on leaves only canonical kinds, each once, in canonical order;
    /// turning one off removes every copy of it and keeps the rest as they are.
    void set(std::string_view kind, bool on);

    static NotificationSettings fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel
