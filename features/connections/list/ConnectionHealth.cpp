/*
 * Sorts a connection by the check stored with it; the age comes from that record, so no clock is
 * read.
 */
#include "ConnectionHealth.h"

#include "features/connections/text/ConnectionsText.h"

namespace pindrel {

ConnectionHealth ConnectionHealth::of(const DaemonConnection& connection)
{
    if (!connection.validation)
        return {};
    const ConnectionValidation& v = *connection.validation;
    ConnectionHealth health;
    health.age = static_cast<double>(v.ageSeconds);
    if (v.ok) {
        // 900 seconds is still reachable, 901 is stale; both keep the latency.
        health.kind = v.ageSeconds > freshness ? Kind::stale : Kind::reachable;
        health.latencyMillis = v.latencyMillis;
    } else {
        health.kind = Kind::unreachable;
        health.reason = v.error ? *v.error : connectiontext::unreachable().toStdString();
    }
    return health;
}

} // namespace pindrel
