#include "features/plans/coordinator/PlanRows.h"

#include "design/format/RelativeTime.h"
#include "design/theme/StatusRole.h"

namespace pindrel {
namespace {

bool blank(const std::optional<std::string>& script)
{
    if (!script)
        return true;
    return QString::fromStdString(*script).trimmed().isEmpty();
}

QString plural(std::int64_t n)
{
    return n == 1 ? QString() : QStringLiteral("s");
}

} // namespace

QString hookHelp(const SavedPlan& plan)
{
    if (!blank(plan.beforeSQL) || !blank(plan.afterSQL))
        return QStringLiteral("This plan runs its own SQL either side of a reconciliation");
    return QStringLiteral("Add SQL to run either side of a reconciliation");
}

QVariantMap planRow(const SavedPlan& plan, Timestamp now)
{
    QVariantMap row{
        {QStringLiteral("id"), QString::fromStdString(plan.id)},
        {QStringLiteral("name"), QString::fromStdString(plan.name)},
        {QStringLiteral("source"), QString::fromStdString(plan.sourceDatabase)},
        {QStringLiteral("target"), QString::fromStdString(plan.targetDatabase)},
        {QStringLiteral("hookHelp"), hookHelp(plan)},
        {QStringLiteral("age"), QString()},
        {QStringLiteral("cellHelp"), QString()},
        {QStringLiteral("unmanagedHelp"), QString()},
    };
    const SavedPlan::CheckState state = plan.checkState();
    if (state.as<SavedPlan::CheckState::NeverChecked>()) {
        row[QStringLiteral("checkKind")] = QStringLiteral("never");
        row[QStringLiteral("checkTitle")] = QStringLiteral("Never checked");
        row[QStringLiteral("checkRole")] = static_cast<int>(StatusRole::neutral);
        row[QStringLiteral("checkSymbol")] = QString();
        row[QStringLiteral("cellHelp")] =
            QStringLiteral("Open the plan and press Check Schemas to compare it against the servers.");
    } else if (const auto* verified = state.as<SavedPlan::CheckState::PlanVerified>()) {
        row[QStringLiteral("checkKind")] = QStringLiteral("verified");
        row[QStringLiteral("checkTitle")] = QStringLiteral("Plan verified");
        row[QStringLiteral("checkRole")] = static_cast<int>(StatusRole::ok);
        row[QStringLiteral("checkSymbol")] = QStringLiteral("checkmark.circle.fill");
        row[QStringLiteral("age")] = relativeTime(verified->at, now, RelativeStyle::age);
        if (verified->unmanaged >= 1)
            row[QStringLiteral("unmanagedHelp")] =
                QStringLiteral("The target holds %1 table%2 this plan does not reference. They are not copied, "
                               "compared, or reconciled.")
                    .arg(verified->unmanaged)
                    .arg(plural(verified->unmanaged));
    } else if (const auto* differs = state.as<SavedPlan::CheckState::Differs>()) {
        row[QStringLiteral("checkKind")] = QStringLiteral("differs");
        row[QStringLiteral("checkTitle")] = QStringLiteral("%1 change%2").arg(differs->count).arg(plural(differs->count));
        row[QStringLiteral("checkRole")] = static_cast<int>(differs->blocking ? StatusRole::danger : StatusRole::warn);
        row[QStringLiteral("checkSymbol")] = differs->blocking ? QStringLiteral("exclamationmark.octagon.fill")
                                                               : QStringLiteral("exclamationmark.triangle.fill");
        row[QStringLiteral("age")] = relativeTime(differs->at, now, RelativeStyle::age);
        row[QStringLiteral("cellHelp")] =
            differs->blocking ? QStringLiteral("The schemas moved in ways this plan cannot absorb. Open it to see what.")
                              : QStringLiteral("The schemas moved since this plan was written. Open it to fold the "
                                               "changes in.");
    }
    return row;
}

} // namespace pindrel
