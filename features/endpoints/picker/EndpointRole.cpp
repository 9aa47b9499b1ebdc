/*
 * Gives each end its symbol name, an upward arrow for source, downward for target.
 */
#include "features/endpoints/picker/EndpointRole.h"

namespace pindrel {

QString roleSymbol(EndpointRole role)
{
    return role == EndpointRole::source ? QStringLiteral("arrow.up.circle") : QStringLiteral("arrow.down.circle");
}

} // namespace pindrel
