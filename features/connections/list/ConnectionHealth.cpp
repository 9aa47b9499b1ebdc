#include "ConnectionHealth.h"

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

QString ago(double seconds)
{
    if (seconds < 60)
        return QStringLiteral("just now");
    if (seconds < 3600)
        return QString::number(static_cast<std::int64_t>(seconds / 60)) + QStringLiteral("m ago");
    if (seconds < 86400)
        return QString::number(static_cast<std::int64_t>(seconds / 3600)) + QStringLiteral("h ago");
    return QString::number(static_cast<std::int64_t>(seconds / 86400)) + QStringLiteral("d ago");
}

HealthLook HealthLook::of(const ConnectionHealth& health)
{
    const auto latency = [&] {
        return QString::number(health.latencyMillis) + QStringLiteral(" ms \u00b7 ") + ago(health.age);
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
