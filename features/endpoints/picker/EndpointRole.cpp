#include "features/endpoints/picker/EndpointRole.h"

namespace pindrel {

QString roleTitle(EndpointRole role)
{
    return role == EndpointRole::source ? QStringLiteral("Source") : QStringLiteral("Target");
}

QString roleBadge(EndpointRole role) { return roleTitle(role).toUpper(); }

QString roleSymbol(EndpointRole role)
{
    return role == EndpointRole::source ? QStringLiteral("arrow.up.circle") : QStringLiteral("arrow.down.circle");
}

QString roleHint(EndpointRole role)
{
    return role == EndpointRole::source ? QStringLiteral("Read from this server")
                                        : QStringLiteral("Write to this server");
}

} // namespace pindrel
