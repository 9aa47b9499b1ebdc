/*
 * Serves the saved plans to a QML list, each row kept as a ready-worded map that a role looks up
 * by name. New plans are compared with the rows held, so that a re-read of the same plans updates
 * single rows instead of resetting the list. The set of plans being checked is remembered apart
 * from the rows, because rows built later need it too.
 */
#include "features/plans/list/PlanListRows.h"

#include "features/plans/coordinator/PlanRows.h"

#include <algorithm>

namespace pindrel {

int PlanListRows::rowCount(const QModelIndex& parent) const
{
    // The list is flat: a valid parent is a row, and rows have no children.
    return parent.isValid() ? 0 : count();
}

namespace {

// These names serve twice, as QML's role names and as keys into the row maps. Apart from IDRole, a
// name that differs from the row's key makes its role read as an invalid value.
const QHash<int, QByteArray>& names()
{
    static const QHash<int, QByteArray> names{
        {PlanListRows::IDRole, "planID"},
        {PlanListRows::NameRole, "name"},
        {PlanListRows::SourceRole, "source"},
        {PlanListRows::TargetRole, "target"},
        {PlanListRows::HookHelpRole, "hookHelp"},
        {PlanListRows::CheckKindRole, "checkKind"},
        {PlanListRows::CheckTitleRole, "checkTitle"},
        {PlanListRows::CheckRoleRole, "checkRole"},
        {PlanListRows::CheckSymbolRole, "checkSymbol"},
        {PlanListRows::AgeRole, "age"},
        {PlanListRows::CellHelpRole, "cellHelp"},
        {PlanListRows::UnmanagedHelpRole, "unmanagedHelp"},
        {PlanListRows::CheckingRole, "checking"},
    };
    return names;
}

} // namespace

QHash<int, QByteArray> PlanListRows::roleNames() const
{
    return names();
}

QVariant PlanListRows::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() < 0 || index.row() >= count())
        return {};
    // QML reserves "id", so the role reads the row's id as planID.
    const QByteArray name = role == IDRole ? QByteArrayLiteral("id") : names().value(role);
    // A role not in the table, such as Qt's own display role, has no name and reads as nothing.
    if (name.isEmpty())
        return {};
    return rows_[static_cast<std::size_t>(index.row())].value(QString::fromLatin1(name));
}

QVariantMap PlanListRows::row(int index) const
{
    if (index < 0 || index >= count())
        return {};
    return rows_[static_cast<std::size_t>(index)];
}

// Adds the checking flag from the remembered set, so a row rebuilt during a check keeps its mark.
QVariantMap PlanListRows::worded(const SavedPlan& plan, Timestamp now) const
{
    QVariantMap row = planRow(plan, now);
    row[QStringLiteral("checking")] = checking_.contains(QString::fromStdString(plan.id));
    return row;
}

void PlanListRows::setPlans(const std::vector<SavedPlan>& plans, Timestamp now)
{
    std::vector<QVariantMap> rows;
    rows.reserve(plans.size());
    for (const SavedPlan& plan : plans)
        rows.push_back(worded(plan, now));
    const auto id = [](const QVariantMap& row) { return row.value(QStringLiteral("id")); };
    // The sizes are compared first because this form of std::equal reads as many old rows as there
    // are new ones. Order counts: plans a, b coming back as b, a do not match and reset the list.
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
    // A re-read of the same plans: only the rows that read otherwise are drawn again.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i] == rows_[i])
            continue;
        rows_[i] = std::move(rows[i]);
        const QModelIndex at = index(static_cast<int>(i));
        // No roles are named, which tells the view that all of the row's roles may have changed.
        // If only plan b of a, b reads differently, row 1 alone is announced.
        emit dataChanged(at, at);
    }
}

void PlanListRows::setChecking(const QSet<QString>& checking)
{
    // Stored before the rows are touched, and kept even when no row matches yet, for the next
    // setPlans.
    checking_ = checking;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const bool now = checking_.contains(rows_[i].value(QStringLiteral("id")).toString());
        if (rows_[i].value(QStringLiteral("checking")).toBool() == now)
            continue;
        rows_[i][QStringLiteral("checking")] = now;
        const QModelIndex at = index(static_cast<int>(i));
        // Only the flag changed, so naming its role spares the row's other bindings.
        emit dataChanged(at, at, {CheckingRole});
    }
}

} // namespace pindrel
