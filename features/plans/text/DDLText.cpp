/*
 * Builds the wording of a DDL comparison from the request, a table's status or a count, keeping no
 * state. The subtitle and the dialect note both branch on enginesDiverge(), so they agree on when
 * to warn about differing engines.
 */
#include "features/plans/text/DDLText.h"

#include "design/theme/StatusRole.h"
#include "features/plans/ddl/DDLRules.h"
#include "records/connections/EngineFamily.h"

namespace pindrel::plantext {
namespace {

// Copies by explicit length, since a string_view need not end in a null.
QString viewText(std::string_view view)
{
    return QString::fromUtf8(view.data(), static_cast<qsizetype>(view.size()));
}

} // namespace

// Engines are named only when they diverge; otherwise the two database names are enough.
QString ddlSubtitle(const DDLRequest& request)
{
    if (!enginesDiverge(request))
        return QStringLiteral("Table-by-table CREATE TABLE differences between ") + QString::fromStdString(request.sourceDatabase)
            + QStringLiteral(" and ") + QString::fromStdString(request.targetDatabase) + QStringLiteral(".");
    return QString::fromStdString(request.sourceDatabase) + QStringLiteral(" on ") + viewText(title(request.sourceEngine))
        + QStringLiteral(" against ") + QString::fromStdString(request.targetDatabase) + QStringLiteral(" on ")
        + viewText(title(request.targetEngine)) + QStringLiteral(". These engines describe some definitions differently.");
}

// Names the engine families, where the subtitle names the engines themselves.
std::optional<QString> dialectNote(const DDLRequest& request)
{
    if (!enginesDiverge(request))
        return std::nullopt;
    return viewText(title(family(request.sourceEngine))) + QStringLiteral(" and ")
        + viewText(title(family(request.targetEngine)))
        + QStringLiteral(" spell some definitions differently \u2014 this may be dialect rather than drift.");
}

// An identical status splits in two: with cosmeticOnly set it reads "Cosmetic" in neutral,
// otherwise "Identical" in ok.
DDLPill statusPill(const DDLComparison& comparison)
{
    switch (comparison.status) {
    case DDLStatus::identical:
        return comparison.cosmeticOnly ? DDLPill{QStringLiteral("Cosmetic"), static_cast<int>(StatusRole::neutral)}
                                       : DDLPill{QStringLiteral("Identical"), static_cast<int>(StatusRole::ok)};
    case DDLStatus::different:
        return {QStringLiteral("Different"), static_cast<int>(StatusRole::warn)};
    case DDLStatus::sourceOnly:
        return {QStringLiteral("Source only"), static_cast<int>(StatusRole::info)};
    case DDLStatus::targetOnly:
        return {QStringLiteral("Target only"), static_cast<int>(StatusRole::neutral)};
    }
    // Reached only by a value outside the four cases; gives an empty title and role 0.
    return {};
}

QString noneShownText(bool allHidden)
{
    return allHidden ? QStringLiteral("All tables match.") : QStringLiteral("Select a table to see its definition");
}

// Zero or less gives an empty string; 3 gives "3 matched after ignoring counters and redundant
// charsets".
QString cosmeticText(std::int64_t cosmetic)
{
    if (cosmetic < 1)
        return {};
    return QString::number(cosmetic) + QStringLiteral(" matched after ignoring counters and redundant charsets");
}

QString sideTitle(bool source) { return source ? QStringLiteral("SOURCE") : QStringLiteral("TARGET"); }

} // namespace pindrel::plantext
