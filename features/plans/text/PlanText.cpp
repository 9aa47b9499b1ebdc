/*
 * Words a plan's hook state and schema check results; two local helpers decide whether a script
 * counts as present and whether a noun takes an "s".
 */
#include "features/plans/text/PlanText.h"

namespace pindrel::plantext {
namespace {

// A missing script, an empty one and one of only whitespace all count as blank.
bool blank(const std::optional<std::string>& script)
{
    if (!script)
        return true;
    return QString::fromStdString(*script).trimmed().isEmpty();
}

// Only 1 is singular, so 0 also takes the "s".
QString plural(std::int64_t n)
{
    return n == 1 ? QString() : QStringLiteral("s");
}

} // namespace

// One script that is not blank, before or after, is enough.
QString hookHelp(const SavedPlan& plan)
{
    if (!blank(plan.beforeSQL) || !blank(plan.afterSQL))
        return QStringLiteral("This plan runs its own SQL either side of a reconciliation");
    return QStringLiteral("Add SQL to run either side of a reconciliation");
}

QString neverCheckedTitle() { return QStringLiteral("Never checked"); }

QString neverCheckedHelp()
{
    return QStringLiteral("Open the plan and press Check Schemas to compare it against the servers.");
}

QString verifiedTitle() { return QStringLiteral("Plan verified"); }

QString unmanagedHelp(std::int64_t tables)
{
    // With 1 the text reads "1 table", with 3 "3 tables"; %2 is only the ending.
    return QStringLiteral("The target holds %1 table%2 this plan does not reference. They are not copied, "
                          "compared, or reconciled.")
        .arg(tables)
        .arg(plural(tables));
}

QString changesTitle(std::int64_t count) { return QStringLiteral("%1 change%2").arg(count).arg(plural(count)); }

QString differsHelp(bool blocking)
{
    return blocking ? QStringLiteral("The schemas moved in ways this plan cannot absorb. Open it to see what.")
                    : QStringLiteral("The schemas moved since this plan was written. Open it to fold the changes in.");
}

} // namespace pindrel::plantext
