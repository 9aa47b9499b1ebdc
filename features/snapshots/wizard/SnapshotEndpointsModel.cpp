/*
 * Holds the chosen connection and database of each end and turns changes into signals. A choosing
 * method stores the new value, drops a database that belonged to the old connection, then emits
 * endpointsChanged for readers and a narrower signal for the wizard. Database lists come back
 * later through setDatabases().
 */
#include "features/snapshots/wizard/SnapshotEndpointsModel.h"

#include "features/runs/text/TrimmedSpaces.h"

namespace pindrel {

bool SnapshotEndpointsModel::canLeave() const
{
    return !sourceID_.empty() && !sourceDatabase_.empty() && !targetID_.empty() && !targetDatabase_.empty();
}

QString SnapshotEndpointsModel::identifier(const QString& connectionID) const
{
    const std::optional<DaemonConnection> c = connection(connectionID);
    if (!c)
        return {};
    return QString::fromStdString(c->username) + QLatin1Char('@') + QString::fromStdString(c->host) + QLatin1Char(':') + QString::number(c->port);
}

void SnapshotEndpointsModel::setConnections(std::vector<DaemonConnection> connections)
{
    connections_ = std::move(connections);
    emit endpointsChanged();
}

void SnapshotEndpointsModel::setDatabases(Side side, const std::string& id, QStringList names)
{
    // A slow answer may arrive after the end moved on: if the list for connection a comes in once
    // b is chosen, the ids differ and the list is dropped.
    if ((side == Side::source ? sourceID_ : targetID_) != id)
        return;
    (side == Side::source ? sourceDatabases_ : targetDatabases_) = std::move(names);
    emit endpointsChanged();
}

void SnapshotEndpointsModel::chooseSource(const QString& id)
{
    // Choosing the same connection again keeps its database, which would otherwise be cleared
    // below.
    if (id.toStdString() == sourceID_)
        return;
    sourceID_ = id.toStdString();
    sourceDatabase_.clear();
    emit endpointsChanged();
    emit sourceChosen();
}

void SnapshotEndpointsModel::chooseTarget(const QString& id)
{
    if (id.toStdString() == targetID_)
        return;
    targetID_ = id.toStdString();
    targetDatabase_.clear();
    emit endpointsChanged();
    emit targetChosen();
}

void SnapshotEndpointsModel::chooseSourceDatabase(const QString& name)
{
    sourceDatabase_ = name.toStdString();
    emit endpointsChanged();
    emit sourceDatabaseChosen();
}

void SnapshotEndpointsModel::chooseTargetDatabase(const QString& name)
{
    targetDatabase_ = name.toStdString();
    newTargetDatabase_.clear();
    createDatabase_ = false;
    emit endpointsChanged();
    emit targetDatabaseChosen();
}

void SnapshotEndpointsModel::nameNewTargetDatabase(const QString& text)
{
    // The raw text is kept for the field, while the trimmed name becomes the target: " shop "
    // gives shop and sets createDatabase_; blank text leaves no target database, so canLeave()
    // turns false.
    newTargetDatabase_ = text;
    const QString name = trimmedSpaces(text);
    targetDatabase_ = name.toStdString();
    createDatabase_ = !name.isEmpty();
    emit endpointsChanged();
    emit targetDatabaseChosen();
}

void SnapshotEndpointsModel::swapEnds()
{
    std::swap(sourceID_, targetID_);
    std::swap(sourceDatabase_, targetDatabase_);
    if (createDatabase_ || !newTargetDatabase_.isEmpty()) {
        // The typed database does not exist yet: it cannot become the source, and nothing is to be created.
        sourceDatabase_.clear();
        newTargetDatabase_.clear();
        createDatabase_ = false;
    }
    emit endpointsChanged();
    emit endsSwapped();
}

} // namespace pindrel
