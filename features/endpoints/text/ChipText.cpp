/*
 * Builds the texts and the symbol name of a connection chip from the values passed in, keeping no
 * state. The accessible name is put together from the address and the caption, so a change to
 * either line also changes what a screen reader says. The badge is passed in ready made, because
 * working it out needs both chosen ids.
 */
#include "features/endpoints/text/ChipText.h"

#include "records/connections/DatabaseEngine.h"

namespace pindrel::endpointtext {

QString chipAddress(const DaemonConnection& connection)
{
    // A connection without a user name reads as its address alone, never "@host:port".
    const QString address = QString::fromStdString(connection.host) + u':' + QString::number(connection.port);
    // User "app" on host "db" and port 3306 gives "app@db:3306"; with no user it stays "db:3306".
    if (connection.username.empty())
        return address;
    return QString::fromStdString(connection.username) + u'@' + address;
}

QString chipCaption(const DaemonConnection& connection)
{
    return QString::fromStdString(connection.engineLabel) + QStringLiteral(" \u00b7 ")
        + QString::fromStdString(connection.name);
}

QString engineSymbol(const std::string& engine)
{
    // Parsing into the enum first catches unknown text here, before the switch.
    const auto known = json::fromText<DatabaseEngine>(engine);
    if (!known)
        return QStringLiteral("cylinder.split.1x2");
    switch (*known) {
    case DatabaseEngine::mysql57:
    case DatabaseEngine::mysql8:
        return QStringLiteral("cylinder.split.1x2");
    case DatabaseEngine::percona57:
    case DatabaseEngine::percona8:
        return QStringLiteral("cylinder");
    case DatabaseEngine::mariadb10:
    case DatabaseEngine::mariadb11:
    case DatabaseEngine::postgres14:
    case DatabaseEngine::postgres15:
    case DatabaseEngine::postgres16:
    case DatabaseEngine::postgres17:
        return QStringLiteral("cylinder.split.1x2.fill");
    }
    return QStringLiteral("cylinder.split.1x2");
}

QString chipBadge(const QString& id, const QString& sourceID, const QString& targetID)
{
    // An end not chosen is the empty text: it marks no chip.
    if (!sourceID.isEmpty() && id == sourceID)
        return QStringLiteral("SOURCE");
    if (!targetID.isEmpty() && id == targetID)
        return QStringLiteral("TARGET");
    return {};
}

QString chipAccessibleName(const DaemonConnection& connection, const QString& badge)
{
    QString name = chipAddress(connection) + QStringLiteral(", ") + chipCaption(connection);
    // A chip without a badge must not end in a dangling comma.
    if (!badge.isEmpty())
        name += QStringLiteral(", ") + badge;
    return name;
}

} // namespace pindrel::endpointtext
