/*
 * Turns plan summaries, engine findings and flags into the texts, colours and symbols of the
 * mapping editor's page. Each function works from its arguments alone and keeps nothing between
 * calls, so they can be called in any order. Counts are written as plain digits, without grouping
 * or regard to locale.
 */
#include "features/mapping/text/PageText.h"

#include "features/runs/text/TrimmedSpaces.h"

#include <QStringList>

#include <algorithm>

namespace pindrel::mappingtext {

namespace {

QString digits(std::int64_t n) { return QString::number(n); }

} // namespace

// Eight tables give "8 tables", the first six names joined by commas, then ", and others". One
// table gives "1 table" and its name alone.
QString unmanagedTablesNote(const std::vector<std::string>& tables)
{
    const std::size_t n = tables.size();
    QStringList shown;
    // The bound is the smaller of the size and six, so a short list is never read past its end.
    for (std::size_t i = 0; i < std::min<std::size_t>(n, 6); ++i)
        shown << QString::fromStdString(tables[i]);
    return QStringLiteral("This plan is verified, but the target holds ") + QString::number(static_cast<qulonglong>(n))
        + QStringLiteral(" table") + (n == 1 ? QString() : QStringLiteral("s")) + QStringLiteral(" it does not reference: ")
        + shown.join(QStringLiteral(", ")) + (n > 6 ? QStringLiteral(", and others") : QString())
        + QStringLiteral(". They are not copied, compared, or reconciled.");
}

QString newMappingTitle() { return QStringLiteral("New Mapping"); }

QString saveTitle(bool savedPlan) { return savedPlan ? QStringLiteral("Save Changes") : QStringLiteral("Save Plan"); }

QString compareNeedsDatabases() { return QStringLiteral("Choose a source and target database before comparing DDL."); }

QString checkSchemasHelp(bool endpointsMatchSavedPlan)
{
    return endpointsMatchSavedPlan
        ? QStringLiteral("Re-read both schemas and report anything this plan no longer matches")
        : QStringLiteral("The endpoints on screen are not the ones this plan was saved with. Save the changes first, then check them.");
}

std::vector<TotalsFigure> totalsFigures(const MappingSummary& summary)
{
    std::vector<TotalsFigure> figures{
        {digits(summary.pairs), QStringLiteral("pairs"), StatusRole::neutral},
        {digits(summary.selected), QStringLiteral("selected"), StatusRole::accent},
        {digits(summary.columns), QStringLiteral("columns"), StatusRole::ok},
        {digits(summary.warnings), QStringLiteral("warnings"), StatusRole::warn},
        {digits(summary.errors), QStringLiteral("errors"), StatusRole::danger},
    };
    // The five figures above appear even at zero; this one is added only from one upwards, and
    // last, so the others keep their places.
    if (summary.unpaired >= 1)
        figures.push_back({digits(summary.unpaired), QStringLiteral("unpaired"), StatusRole::neutral});
    return figures;
}

QString totalsErrorSentence(const std::optional<MappingSummary>& summary)
{
    // No summary yet and a summary without errors both give an empty string, so the view need not
    // tell them apart.
    return summary && summary->errors >= 1 ? QStringLiteral("This plan cannot run until its errors are resolved.") : QString();
}

EngineNoteRow engineNoteRow(const TypeFinding& finding)
{
    // An exact, case-sensitive match: a verdict this code does not know is shown as a warning, not
    // as harmless information.
    const bool carried = finding.verdict == "carried";
    return {QString::fromStdString(finding.summary), QString::fromStdString(finding.remedy.value_or(std::string())),
            carried ? QStringLiteral("info.circle.fill") : QStringLiteral("exclamationmark.triangle.fill"),
            carried ? StatusRole::accent : StatusRole::warn};
}

// A name of blanks alone counts as empty.
bool canSavePlan(const QString& name, bool busy) { return !busy && !trimmedSpaces(name).isEmpty(); }

} // namespace pindrel::mappingtext
