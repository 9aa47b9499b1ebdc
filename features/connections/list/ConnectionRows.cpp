/*
 * Serves a flat list of value maps to QML, with one table tying each role to its QML name and its
 * key in the map. New rows come in through setRows(), which compares them with the held ones by id
 * and then either resets the whole model or reports single rows as changed.
 */
#include "features/connections/list/ConnectionRows.h"

#include <algorithm>
#include <array>

namespace pindrel {
namespace {

struct RoleKey {
    int role;
    const char* name; // as QML delegates read it ("id" and "role" are taken there)
    const char* key;  // in the row's map
};

// Entries must follow the order of the Role enum without gaps, since data() finds them by
// position: EngineRole is IDRole + 4 and so reads the fifth entry.
constexpr std::array<RoleKey, 13> roleKeys{{
    {ConnectionRows::IDRole, "connectionID", "id"},
    {ConnectionRows::NameRole, "name", "name"},
    {ConnectionRows::MismatchRole, "mismatch", "mismatch"},
    {ConnectionRows::ServerRoleRole, "serverRole", "role"},
    {ConnectionRows::EngineRole, "engine", "engine"},
    {ConnectionRows::AddressRole, "address", "address"},
    {ConnectionRows::HealthTitleRole, "healthTitle", "healthTitle"},
    {ConnectionRows::HealthRoleRole, "healthRole", "healthRole"},
    {ConnectionRows::HealthSymbolRole, "healthSymbol", "healthSymbol"},
    {ConnectionRows::HealthDetailRole, "healthDetail", "healthDetail"},
    {ConnectionRows::HealthHelpRole, "healthHelp", "healthHelp"},
    {ConnectionRows::HealthRemarkRole, "healthRemark", "healthRemark"},
    {ConnectionRows::BusyRole, "busy", "busy"},
}};

} // namespace

int ConnectionRows::rowCount(const QModelIndex& parent) const
{
    // A valid parent is a row of this list, and rows have no children.
    return parent.isValid() ? 0 : count();
}

QHash<int, QByteArray> ConnectionRows::roleNames() const
{
    QHash<int, QByteArray> names;
    for (const RoleKey& r : roleKeys)
        names.insert(r.role, r.name);
    return names;
}

QVariant ConnectionRows::data(const QModelIndex& index, int role) const
{
    // The role bounds also guard the array lookup below: roles such as Qt::DisplayRole lie under
    // IDRole and would give a negative position.
    if (!index.isValid() || index.row() < 0 || index.row() >= count() || role <= IDRole - 1 || role > BusyRole)
        return {};
    const RoleKey& r = roleKeys[static_cast<std::size_t>(role - IDRole)];
    return rows_[static_cast<std::size_t>(index.row())].value(QLatin1String(r.key));
}

QVariantMap ConnectionRows::row(int index) const
{
    if (index < 0 || index >= count())
        return {};
    return rows_[static_cast<std::size_t>(index)];
}

void ConnectionRows::setRows(std::vector<QVariantMap> rows)
{
    const auto id = [](const QVariantMap& row) { return row.value(QStringLiteral("id")); };
    // Ids are compared place by place, so the same connections in another order count as a
    // different list. The size test comes first because std::equal reads as many held rows as
    // there are new ones.
    const bool sameIDs = rows.size() == rows_.size()
        && std::equal(rows.begin(), rows.end(), rows_.begin(),
                      [&](const QVariantMap& a, const QVariantMap& b) { return id(a) == id(b); });
    if (!sameIDs) {
        beginResetModel();
        rows_ = std::move(rows);
        endResetModel();
        emit countChanged();
        return;
    }
    // The same connections again: only the rows that read otherwise are drawn again.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i] == rows_[i])
            continue;
        rows_[i] = std::move(rows[i]);
        // No roles are named in the signal, which tells views that any of the row's values may
        // have changed.
        const QModelIndex at = index(static_cast<int>(i));
        emit dataChanged(at, at);
    }
}

} // namespace pindrel
