#pragma once
// What a connection chip shows: the address line, the caption line, the engine symbol and the badge.

#include "records/connections/DaemonConnection.h"

#include <QString>

namespace pindrel::endpointtext {

/// User name, "@", host, ":" and port in plain decimal digits, run together; without a user name, host and port.
QString chipAddress(const DaemonConnection& connection);
/// The engine's version label, " · " and the connection's name.
QString chipCaption(const DaemonConnection& connection);
/// The symbol of the connection's engine text; an engine this build does not know draws the MySQL one.
QString engineSymbol(const std::string& engine);
/// "SOURCE" for the chosen source (also when it is the target too), "TARGET" for the chosen target,
/// otherwise empty. Exact text comparison.
QString chipBadge(const QString& id, const QString& sourceID, const QString& targetID);
/// What a screen reader says for a chip: its two lines and its badge.
QString chipAccessibleName(const DaemonConnection& connection, const QString& badge);

} // namespace pindrel::endpointtext
