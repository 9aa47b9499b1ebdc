/*
 * Turns a role, a count or a filter into picker text, without state. The badge is derived from the
 * title, so rewording a title changes its badge too.
 */
#include "features/endpoints/text/EndpointText.h"

namespace pindrel::endpointtext {

QString roleTitle(EndpointRole role)
{
    return role == EndpointRole::source ? QStringLiteral("Source") : QStringLiteral("Target");
}

QString roleBadge(EndpointRole role) { return roleTitle(role).toUpper(); }

QString roleHint(EndpointRole role)
{
    return role == EndpointRole::source ? QStringLiteral("Read from this server")
                                        : QStringLiteral("Write to this server");
}

QString databaseLabel(qsizetype available)
{
    // A count of 3 gives "Select database (3 available)"; zero or less takes the text below.
    if (available > 0)
        return QStringLiteral("Select database (%1 available)").arg(available);
    return QStringLiteral("No databases visible");
}

QString filterPrompt() { return QStringLiteral("Filter\u2026"); }

QString nothingMatches(const QString& filter) { return QStringLiteral("Nothing matches \"") + filter + QStringLiteral("\"."); }

} // namespace pindrel::endpointtext
