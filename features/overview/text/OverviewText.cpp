/*
 * Words the dashboard's figures: each function turns a tally, a status or a health report into a
 * text, a symbol name or a colour role. Nothing is kept between calls; the time and locale that
 * relative times need are passed in. Statuses and levels are compared as exact, case-sensitive
 * strings, and each such chain ends in a fallback, so an unknown value still gets a result.
 * worstFirst() hands back pointers into the caller's plans, while breakdownFor() returns copies.
 */
#include "features/overview/text/OverviewText.h"

#include "client/core/DaemonError.h"
#include "design/format/RelativeTime.h"

#include <QStringList>

#include <algorithm>

namespace pindrel::overviewtext {
namespace {

QString plain(std::int64_t value) { return QString::number(value); }

} // namespace

QString connectionsDetail(const ConnectionTally& tally)
{
    // Zero falls through to the general text; 1 gives "1 added this week".
    if (tally.addedRecently >= 1)
        return plain(tally.addedRecently) + QStringLiteral(" added this week");
    return QStringLiteral("Across all environments");
}

QString tablesDetail(const TableTally& tally)
{
    // Only exactly one plan takes the singular; zero reads "Across 0 plans".
    if (tally.plans == 1)
        return QStringLiteral("In 1 plan");
    return QStringLiteral("Across ") + plain(tally.plans) + QStringLiteral(" plans");
}

QString runsDetail(const RunTally& tally)
{
    // The total alone decides this, so entries in `byKind` are not looked at when it is zero.
    if (tally.total == 0)
        return QStringLiteral("Nothing running");
    QStringList pieces;
    for (const RunKind& kind : tally.byKind)
        pieces << plain(kind.count) + QLatin1Char(' ') + QString::fromStdString(kind.kind);
    // Joining puts the separator between pieces only, so a single kind reads "2 compare" with no
    // dot. The kinds keep the order of `byKind`.
    QString out = pieces.join(QStringLiteral(" · "));
    // With a total of 3 and 1 live this adds " — 2 not proved live"; when the two are equal
    // nothing is added.
    if (tally.live < tally.total)
        out += QStringLiteral(" — ") + plain(tally.total - tally.live) + QStringLiteral(" not proved live");
    return out;
}

QString scheduleDetail(const ScheduleTally& tally, Timestamp now, const QLocale& locale)
{
    // A next schedule wins over the count. The total matters only without one, to tell schedules
    // that are all off from having none.
    if (tally.next)
        return QStringLiteral("Next: ") + QString::fromStdString(tally.next->name) + QLatin1Char(' ')
            + relativeTime(tally.next->nextDueAt, now, RelativeStyle::abbreviated, locale);
    if (tally.total > 0)
        return QStringLiteral("None enabled");
    return QStringLiteral("Nothing runs on its own");
}

QString activitySymbol(const OverviewActivity& activity)
{
    // Levels are tested before kinds, so a compare that ended in "error" shows the triangle and
    // not the arrows.
    if (activity.level == "error")
        return QStringLiteral("exclamationmark.triangle");
    if (activity.level == "warn")
        return QStringLiteral("pause.circle");
    if (activity.kind == "compare")
        return QStringLiteral("arrow.left.arrow.right");
    if (activity.kind == "repair")
        return QStringLiteral("wrench.and.screwdriver");
    if (activity.kind == "cdc")
        return QStringLiteral("antenna.radiowaves.left.and.right");
    return QStringLiteral("checkmark.circle");
}

StatusRole levelRole(const std::string& level)
{
    if (level == "error")
        return StatusRole::danger;
    if (level == "warn")
        return StatusRole::warn;
    // An unknown or empty level counts as ok too.
    return StatusRole::ok;
}

QString planStatusTitle(const std::string& status)
{
    if (status == "healthy")
        return QStringLiteral("Healthy");
    if (status == "fair")
        return QStringLiteral("Fair");
    if (status == "at_risk")
        return QStringLiteral("At risk");
    if (status == "critical")
        return QStringLiteral("Critical");
    if (status == "no_plans")
        return QStringLiteral("No plans");
    // Words are runs between spaces, tabs and line ends; the separators stay as they were.
    QString out = QString::fromStdString(status).toLower();
    // Starts true so that the first letter is raised as well: "needs attention" becomes "Needs
    // Attention". An underscore is no separator, so "on_hold" becomes "On_hold".
    bool wordStart = true;
    for (QChar& c : out) {
        if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            wordStart = true;
        } else {
            // `c` refers into `out`, so the letter is changed in place; only the first character
            // after a separator is raised, the rest stay lower case from toLower().
            if (wordStart)
                c = c.toUpper();
            wordStart = false;
        }
    }
    return out;
}

StatusRole planStatusRole(const std::string& status)
{
    if (status == "healthy")
        return StatusRole::ok;
    if (status == "fair")
        return StatusRole::info;
    if (status == "at_risk")
        return StatusRole::warn;
    if (status == "critical")
        return StatusRole::danger;
    // "no_plans" ends here together with unknown statuses.
    return StatusRole::neutral;
}

std::vector<const PlanHealthScore*> worstFirst(const std::vector<PlanHealthScore>& plans)
{
    // The result holds addresses, not copies: `plans` must outlive it and must not be resized or
    // reassigned while it is in use.
    std::vector<const PlanHealthScore*> out;
    out.reserve(plans.size());
    for (const PlanHealthScore& plan : plans)
        out.push_back(&plan);
    // The sort has to be stable to keep ties in order: scores 70, 40, 70 come out as 40, the first
    // 70, then the second 70.
    std::stable_sort(out.begin(), out.end(),
                     [](const PlanHealthScore* a, const PlanHealthScore* b) { return a->score < b->score; });
    return out;
}

QString morePlansText(std::size_t plans, std::size_t listed)
{
    // Both counts are unsigned, so without this test 2 plans and 5 listed would wrap to a huge
    // number. With 8 and 5 the text is "and 3 more".
    if (plans <= listed)
        return {};
    return QStringLiteral("and ") + QString::number(plans - listed) + QStringLiteral(" more");
}

QString allPlansChoice() { return QStringLiteral("All plans"); }

TallyTitles tallyTitles()
{
    // The values are matched to the fields of TallyTitles by position, so both orders must change
    // together.
    return {QStringLiteral("Connections"), QStringLiteral("Tables monitored"), QStringLiteral("Active runs"),
            QStringLiteral("Schedules")};
}

QString planScoreHelp(const QString& name) { return QStringLiteral("Show what ") + name + QStringLiteral("'s score is made of"); }

QString healthName(int score, const QString& title)
{
    return QStringLiteral("Health ") + QString::number(score) + QStringLiteral(" of 100, ") + title;
}

QString failure(const std::exception_ptr& failure)
{
    // Inside the body `failure` is the parameter, which hides the function's own name.
    return errorMessageText(failure, {.unreachable = "The engine is not answering.", .timedOutPrefix = {}});
}

BreakdownRecord breakdownFor(const PlanHealthReport& report, const std::string& focus)
{
    // A focus that matches no plan falls through to the whole project's figures, so a plan id that
    // is no longer in the report still gives a filled record.
    for (const PlanHealthScore& plan : report.plans)
        if (plan.planID == focus)
            return {plan.score, plan.status, plan.components};
    return {report.score, report.status, report.components};
}

QString weightsSentence(const PlanHealthReport& report)
{
    // Weights are written as they come, neither summed nor checked: labels A and B with 60 and 40
    // give "A 60, B 40".
    QStringList parts;
    for (const PlanHealthComponent& c : report.components)
        parts << QString::fromStdString(c.label) + QLatin1Char(' ') + plain(c.weight);
    return QStringLiteral("Weighed out of 100: ") + parts.join(QStringLiteral(", "))
        + QStringLiteral(". Anything done in the last day counts in full and fades to nothing at thirty days; "
                         "anything never done counts for nothing.");
}

StatusRole componentRole(std::int64_t score)
{
    // The higher bound must be tested first. 85 is ok, 84 and 50 are warn, 49 is danger.
    if (score >= 85)
        return StatusRole::ok;
    if (score >= 50)
        return StatusRole::warn;
    return StatusRole::danger;
}

QString componentLine(const PlanHealthComponent& component, Timestamp now, const QLocale& locale)
{
    // This test guards the dereference below and keeps a component without a time from ending in a
    // loose separator.
    if (!component.at)
        return QString::fromStdString(component.detail);
    return QString::fromStdString(component.detail) + QStringLiteral(" · ") + relativeTime(*component.at, now, RelativeStyle::abbreviated, locale);
}

} // namespace pindrel::overviewtext
