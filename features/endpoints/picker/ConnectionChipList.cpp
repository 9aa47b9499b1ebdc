/*
 * Serves connections to a view as rows, from its own copies, so reads between updates do not
 * depend on the caller's list. update() derives a badge per connection from the chosen ids, then
 * either resets the model or reports single rows. The two vectors run in parallel: badges_[row]
 * belongs to connections_[row], so they must be replaced together.
 */
#include "features/endpoints/picker/ConnectionChipList.h"

#include "features/endpoints/text/ChipText.h"

namespace pindrel {

void ConnectionChipList::update(const std::vector<DaemonConnection>& connections, const QString& sourceID,
                                const QString& targetID)
{
    std::vector<QString> badges;
    badges.reserve(connections.size());
    for (const DaemonConnection& c : connections)
        badges.push_back(endpointtext::chipBadge(QString::fromStdString(c.id), sourceID, targetID));

    // Both assignments stay between the reset calls, because views read the rows again once
    // endResetModel() signals.
    if (connections != connections_) {
        beginResetModel();
        connections_ = connections;
        badges_ = std::move(badges);
        endResetModel();
        return;
    }
    // Equal lists have equal lengths, so one row number fits both badge vectors. If only rows 0
    // and 2 differ, two signals go out and the other rows are left alone.
    for (std::size_t row = 0; row < badges.size(); ++row) {
        if (badges[row] == badges_[row])
            continue;
        badges_[row] = badges[row];
        const QModelIndex at = index(static_cast<int>(row));
        // The accessible name is built from the badge, so it changes along with it.
        emit dataChanged(at, at, {BadgeRole, AccessibleNameRole});
    }
}

int ConnectionChipList::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a valid parent is itself a row, and rows have no children.
    return parent.isValid() ? 0 : static_cast<int>(connections_.size());
}

QVariant ConnectionChipList::data(const QModelIndex& index, int role) const
{
    // Refuses an index that is invalid, out of range, below a parent or from another model, so row
    // can index both vectors unchecked.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid))
        return {};
    const auto row = static_cast<std::size_t>(index.row());
    const DaemonConnection& c = connections_[row];
    switch (role) {
    case ConnectionIDRole:
        return QString::fromStdString(c.id);
    case AddressRole:
        return endpointtext::chipAddress(c);
    case CaptionRole:
        return endpointtext::chipCaption(c);
    case EngineSymbolRole:
        return endpointtext::engineSymbol(c.engine);
    case BadgeRole:
        return badges_[row];
    case AccessibleNameRole:
        return endpointtext::chipAccessibleName(c, badges_[row]);
    default:
        return {};
    }
}

QHash<int, QByteArray> ConnectionChipList::roleNames() const
{
    return {
        {ConnectionIDRole, "connectionId"}, {AddressRole, "address"},     {CaptionRole, "caption"},
        {EngineSymbolRole, "engineSymbol"}, {BadgeRole, "badge"},          {AccessibleNameRole, "accessibleName"},
    };
}

} // namespace pindrel
