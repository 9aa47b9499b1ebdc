/*
 * Keeps the chosen ends in memory and applies the rules for changing them. Setters supply the
 * lists and flags that later choices are checked against, and a refused choice returns without a
 * signal. Fields are fully updated before endpointsChanged is emitted, because a directly
 * connected listener reads them back during the emit.
 */
#include "features/endpoints/choosing/EndpointSelection.h"

#include <utility>

namespace pindrel {

void EndpointSelection::setConnections(std::vector<DaemonConnection> connections)
{
    if (connections == connections_)
        return;
    connections_ = std::move(connections);
    emit endpointsChanged();
}

void EndpointSelection::setDatabases(const QString& connectionID, const QStringList& names)
{
    // value() gives an empty list for an unknown connection too, so contains() is needed for a
    // first, empty list to be stored and announced.
    if (databases_.contains(connectionID) && databases_.value(connectionID) == names)
        return;
    databases_.insert(connectionID, names);
    emit endpointsChanged();
}

void EndpointSelection::setMayCreateTargetDatabase(bool may)
{
    if (may == mayCreate_)
        return;
    mayCreate_ = may;
    if (!may)
        newTargetDatabase_.clear();
    emit endpointsChanged();
}

void EndpointSelection::setEndpointsLocked(bool locked)
{
    if (locked == locked_)
        return;
    locked_ = locked;
    emit endpointsChanged();
}

void EndpointSelection::chooseSource(const QString& id)
{
    if (locked_ || id == sourceID_ || !listed(id))
        return;
    sourceID_ = id;
    sourceDatabase_.clear();
    emit endpointsChanged();
}

void EndpointSelection::chooseTarget(const QString& id)
{
    // Choosing the current target again stops here, so its database and typed name survive.
    if (locked_ || id == targetID_ || !listed(id))
        return;
    targetID_ = id;
    targetDatabase_.clear();
    newTargetDatabase_.clear();
    emit endpointsChanged();
}

void EndpointSelection::chooseSourceDatabase(const QString& name)
{
    if (name == sourceDatabase_ || !sourceDatabases().contains(name))
        return;
    sourceDatabase_ = name;
    emit endpointsChanged();
}

void EndpointSelection::chooseTargetDatabase(const QString& name)
{
    // The current name is still accepted while typed text exists: after typing "shop", picking a
    // listed "shop" drops the text and keeps the database.
    if (!targetDatabases().contains(name) || (name == targetDatabase_ && newTargetDatabase_.isEmpty()))
        return;
    targetDatabase_ = name;
    newTargetDatabase_.clear();
    emit endpointsChanged();
}

void EndpointSelection::nameNewTargetDatabase(const QString& text)
{
    if (!mayCreate_ || text == newTargetDatabase_)
        return;
    newTargetDatabase_ = text;
    // Typing " shop " keeps the spaces in the field but chooses "shop"; spaces alone leave no
    // database chosen.
    targetDatabase_ = text.trimmed();
    emit endpointsChanged();
}

void EndpointSelection::swapEnds()
{
    if (locked_ || nothingChosen())
        return;
    // From source A with database a, and target B with a typed name, this ends as source B without
    // a database and target A with a.
    std::swap(sourceID_, targetID_);
    std::swap(sourceDatabase_, targetDatabase_);
    // A typed name is a database still to be created: it cannot be read from.
    if (!newTargetDatabase_.isEmpty())
        sourceDatabase_.clear();
    newTargetDatabase_.clear();
    emit endpointsChanged();
}

} // namespace pindrel
