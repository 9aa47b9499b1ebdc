/*
 * Picks the pill's title, status role and symbol in one place, so that the three always agree.
 */
#include "design/kit/DesignText.h"

namespace pindrel {

EndpointPill endpointPill(bool isConnected)
{
    if (isConnected)
        return {QStringLiteral("Connected"), StatusRole::ok, QStringLiteral("checkmark.circle.fill")};
    return {QStringLiteral("Not connected"), StatusRole::danger, QStringLiteral("xmark.circle.fill")};
}

} // namespace pindrel
