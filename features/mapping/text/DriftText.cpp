/*
 * Turns a DriftReport into the banner's words and rows. driftBannerValue gathers them in one map:
 * it takes the rows from driftListOrder, gives each its badge and builds the summary from the
 * sizes of the report's two groups. The toggle's title stays out of the map, because it depends on
 * whether the list is open.
 */
#include "features/mapping/text/DriftText.h"

#include <QStringList>

namespace pindrel::mappingtext {

namespace {

// QString::number ignores the locale, so 1200 reads "1200" with no group separator.
QString digits(std::size_t n) { return QString::number(static_cast<qulonglong>(n)); }

} // namespace

QString driftTitle(bool blocking)
{
    return blocking ? QStringLiteral("The schemas have changed in ways this plan cannot absorb")
                    : QStringLiteral("The schemas have changed since this plan was written");
}

QString driftDetail(std::size_t foldable, std::size_t needDecision)
{
    // A count of zero leaves its part out, and the two plurals run opposite ways: 1 and 2 give "1
    // change can be folded in, 2 need a decision.", while 0 and 1 give "1 needs a decision."
    QStringList parts;
    if (foldable > 0)
        parts << digits(foldable) + QStringLiteral(" change") + (foldable == 1 ? QString() : QStringLiteral("s"))
                + QStringLiteral(" can be folded in");
    if (needDecision > 0)
        parts << digits(needDecision) + QStringLiteral(" need") + (needDecision == 1 ? QStringLiteral("s") : QString())
                + QStringLiteral(" a decision");
    return parts.join(QStringLiteral(", ")) + QStringLiteral(".");
}

QString driftToggleTitle(bool expanded, std::size_t total)
{
    return expanded ? QStringLiteral("Hide") : QStringLiteral("Show ") + digits(total);
}

DriftBadge driftBadge(const Drift& drift)
{
    if (drift.blocking)
        return {QStringLiteral("BLOCKS"), StatusRole::danger};
    if (drift.applied)
        return {QStringLiteral("AUTO"), StatusRole::ok};
    return {QStringLiteral("REVIEW"), StatusRole::warn};
}

std::vector<Drift> driftListOrder(const DriftReport& report)
{
    std::vector<Drift> rows = report.needsAttention();
    for (Drift& d : report.applied())
        rows.push_back(std::move(d));
    return rows;
}

QVariantMap driftBannerValue(const DriftReport& report)
{
    QVariantList rows;
    for (const Drift& d : driftListOrder(report)) {
        const DriftBadge badge = driftBadge(d);
        rows.push_back(QVariantMap{{QStringLiteral("badge"), badge.title},
                                   {QStringLiteral("role"), static_cast<int>(badge.role)},
                                   {QStringLiteral("side"), QString::fromStdString(d.side)},
                                   {QStringLiteral("detail"), QString::fromStdString(d.detail)}});
    }
    // This count feeds both the summary and canApply, so the two agree. Blocking does not enter
    // into it: a blocking report with one applied drift still has canApply true.
    const std::size_t foldable = report.applied().size();
    return {{QStringLiteral("blocking"), report.blocking},
            {QStringLiteral("title"), driftTitle(report.blocking)},
            {QStringLiteral("detail"), driftDetail(foldable, report.needsAttention().size())},
            {QStringLiteral("total"), static_cast<int>(report.drifts.size())},
            {QStringLiteral("canApply"), foldable > 0},
            {QStringLiteral("rows"), rows}};
}

} // namespace pindrel::mappingtext
