#pragma once

#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"

#include <optional>
#include <string>

namespace pindrel {

/// The engine's view of the delivery channel, which is the menu bar item.
struct NotificationChannel {
    /// The permission the menu bar item last reported: "authorized", "denied" or "not_determined".
    std::string authorization;
    std::optional<Timestamp> reportedAt;
    /// The menu bar item is running, as the engine sees it.
    bool running = false;

    bool operator==(const NotificationChannel&) const = default;

    /// Before anything was reported.
    static NotificationChannel unknown() { return {}; }

    static NotificationChannel fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel
