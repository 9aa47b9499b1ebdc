/*
 * Builds the sentences for schemas or tables that could not be read or found; a reason or table
 * name is joined on exactly as given, without a closing stop.
 */
#include "features/mapping/text/MappingText.h"

namespace pindrel::mappingtext {

QString schemasUnreadable() { return QStringLiteral("Could not read the schemas."); }

QString targetTablesUnreadable(const QString& reason)
{
    return QStringLiteral("Pindrel could not read the target's tables: ") + reason;
}

QString targetTablesNotReadYet() { return QStringLiteral("Pindrel has not read the target's tables yet."); }

QString tableGoneFromSource(const QString& table) { return table + QStringLiteral(" is no longer on the source."); }

} // namespace pindrel::mappingtext
