/*
 * Builds the words of the connections list from the state handed in and keeps nothing between
 * calls. The health cell gets its title, role, symbol, detail and help in one value, so these
 * cannot come from different checks.
 */
#include "ConnectionsText.h"

#include "design/format/RelativeTime.h"

#include <chrono>

namespace pindrel::connectiontext {

HealthLook healthLook(const ConnectionHealth& health)
{
    const auto latency = [&] {
        // The engine reports how old the check is, not when it ran: the age style reads only the difference.
        const Timestamp now{};
        // The age is a count of seconds with a fraction; the cast drops what is below a
        // microsecond. With a latency of 12 and an age of 180 the text is "12 ms · " followed by
        // the wording for three minutes.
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
    // Reached for an unchecked server and for a kind the switch does not list. The final true
    // marks the detail as a remark, since it holds words and no figure.
    return {QStringLiteral("Not checked"), StatusRole::neutral, {}, QStringLiteral("never reached"), {}, true};
}

QString loadFailed() { return QStringLiteral("Could not load connections."); }

// Zero takes the plural as well: 0 and 2 give "Connections", only 1 gives "Connection".
QString countLabel(qsizetype connections)
{
    return connections == 1 ? QStringLiteral("Connection") : QStringLiteral("Connections");
}

QString unreachable() { return QStringLiteral("The server could not be reached."); }

QString engineDownNotice(const QString& engineDown)
{
    return engineDown + QStringLiteral(" Connections cannot be reached or created until it is running.");
}

} // namespace pindrel::connectiontext
