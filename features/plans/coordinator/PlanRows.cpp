/*
 * Flattens a saved plan into the map that one list row shows. The plan's own fields and the hook
 * help are filled in first, then the check state picks the kind, title, role and symbol of the
 * check cell. Nothing is stored, so a row has to be built again when the plan or the time changes.
 */
#include "features/plans/coordinator/PlanRows.h"

#include "design/format/RelativeTime.h"
#include "design/theme/StatusRole.h"
#include "features/plans/text/PlanText.h"

namespace pindrel {

QVariantMap planRow(const SavedPlan& plan, Timestamp now)
{
    // The last three keys start as empty strings, so a branch below sets only those it has words
    // for and the others still read as text.
    QVariantMap row{
        {QStringLiteral("id"), QString::fromStdString(plan.id)},
        {QStringLiteral("name"), QString::fromStdString(plan.name)},
        {QStringLiteral("source"), QString::fromStdString(plan.sourceDatabase)},
        {QStringLiteral("target"), QString::fromStdString(plan.targetDatabase)},
        {QStringLiteral("hookHelp"), plantext::hookHelp(plan)},
        {QStringLiteral("age"), QString()},
        {QStringLiteral("cellHelp"), QString()},
        {QStringLiteral("unmanagedHelp"), QString()},
    };
    const SavedPlan::CheckState state = plan.checkState();
    // A plan that was never checked has no check time, so `age` stays empty here.
    if (state.as<SavedPlan::CheckState::NeverChecked>()) {
        row[QStringLiteral("checkKind")] = QStringLiteral("never");
        row[QStringLiteral("checkTitle")] = plantext::neverCheckedTitle();
        row[QStringLiteral("checkRole")] = static_cast<int>(StatusRole::neutral);
        row[QStringLiteral("checkSymbol")] = QString();
        row[QStringLiteral("cellHelp")] = plantext::neverCheckedHelp();
    } else if (const auto* verified = state.as<SavedPlan::CheckState::PlanVerified>()) {
        row[QStringLiteral("checkKind")] = QStringLiteral("verified");
        row[QStringLiteral("checkTitle")] = plantext::verifiedTitle();
        // The role goes into the map as a plain int, in every branch alike.
        row[QStringLiteral("checkRole")] = static_cast<int>(StatusRole::ok);
        row[QStringLiteral("checkSymbol")] = QStringLiteral("checkmark.circle.fill");
        row[QStringLiteral("age")] = relativeTime(verified->at, now, RelativeStyle::age);
        // With 0 unmanaged the help stays empty; from 1 on it is worded with the count.
        if (verified->unmanaged >= 1)
            row[QStringLiteral("unmanagedHelp")] = plantext::unmanagedHelp(verified->unmanaged);
    } else if (const auto* differs = state.as<SavedPlan::CheckState::Differs>()) {
        row[QStringLiteral("checkKind")] = QStringLiteral("differs");
        row[QStringLiteral("checkTitle")] = plantext::changesTitle(differs->count);
        // `blocking` picks the role, the symbol and the help text, which must agree with each
        // other.
        row[QStringLiteral("checkRole")] = static_cast<int>(differs->blocking ? StatusRole::danger : StatusRole::warn);
        row[QStringLiteral("checkSymbol")] = differs->blocking ? QStringLiteral("exclamationmark.octagon.fill")
                                                               : QStringLiteral("exclamationmark.triangle.fill");
        row[QStringLiteral("age")] = relativeTime(differs->at, now, RelativeStyle::age);
        row[QStringLiteral("cellHelp")] = plantext::differsHelp(differs->blocking);
    }
    return row;
}

} // namespace pindrel
