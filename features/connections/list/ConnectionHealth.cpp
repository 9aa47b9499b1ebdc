#include "ConnectionHealth.h"

#include "design/format/RelativeTime.h"

namespace pindrel {

ConnectionHealth ConnectionHealth::of(const DaemonConnection& connection)
{
    if (!connection.validation)
        return {};
    const ConnectionValidation& v = *connection.validation;
    ConnectionHealth health;
    health.age = static_cast<double>(v.ageSeconds);
    if (v.ok) {
        health.kind = v.ageSeconds > freshness ? Kind::stale : Kind::reachable;
        health.latencyMillis = v.latencyMillis;
    } else {
        health.kind = Kind::unreachable;
        health.reason = v.error.value_or("The server could not be reached.");
    }
    return health;
}

HealthLook HealthLook::of(const ConnectionHealth& health)
{
    const auto latency = [&] {
        // The engine reports how old the check is, not when it ran: the age style reads only the difference.
        const Timestamp now{};
        const auto age = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::duration<double>(health.age));
        return QString::number(health.latencyMillis) + QStringLiteral(" ms \u00b7 ")
            + relativeTime(now - age, now, RelativeStyle::age);
    };
    switch (health.kind) {
    case ConnectionHealth::Kind::reachable:
        return {QStringLiteral("Connected"), StatusRole::ok, QStringLiteral("checkmark.circle.fill"), latency(), {}};
    case ConnectionHealth::Kind::stale:
        return {QStringLiteral("Last seen"), StatusRole::warn, {}, latency(), {}};
    case ConnectionHealth::Kind::unreachable:
        return {QStringLiteral("Unreachable"), StatusRole::danger, QStringLiteral("xmark.circle.fill"), {},
                QString::fromStdString(health.reason)};
    case ConnectionHealth::Kind::unchecked:
        break;
    }
    return {QStringLiteral("Not checked"), StatusRole::neutral, {}, QStringLiteral("never reached"), {}, true};
}

} // namespace pindrel
