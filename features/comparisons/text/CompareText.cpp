/*
 * Turns comparison and table records into the wording, tints and figures of the Compare screen.
 * The functions keep no state: each works from the record and arguments it is given, so calls can
 * come in any order. Many are chains of tests where the first match wins, which makes the order of
 * the tests part of the rule. A drift of zero is kept apart from agreement throughout, because a
 * run that skipped or failed tables can find no differences and still not have covered everything.
 */
#include "features/comparisons/text/CompareText.h"

#include "features/runs/format/RunFormat.h"
#include "records/runs/RunState.h"

#include <QDateTime>
#include <QStringList>
#include <QVariantMap>


#include <array>
#include <chrono>
#include <cmath>
#include <limits>
#include <utility>

namespace pindrel::comparetext {
namespace {

using runformat::capitalised;
using runformat::decimal;
using runformat::elapsed;

// Shared by secondLine() and subtitle(), which compare the result with the run's name so that a
// run named after its two databases doesn't show the same text twice.
QString ends(const Comparison& run)
{
    return QString::fromStdString(run.sourceDatabase) + QStringLiteral(" \u2192 ") + QString::fromStdString(run.targetDatabase);
}

} // namespace

QString started(const Comparison& run, const QLocale& locale)
{
    if (!run.startedAt)
        return QStringLiteral("not started");
    // The start time is cut to whole milliseconds for QDateTime, then shown in the machine's time
    // zone and the locale's short format.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(run.startedAt->time_since_epoch()).count();
    return locale.toString(QDateTime::fromMSecsSinceEpoch(ms).toLocalTime(), QLocale::ShortFormat);
}

QString secondLine(const Comparison& run, const QLocale& locale)
{
    const QString s = started(run, locale);
    // With both names empty, ends() would be a bare arrow, so the start time stands alone.
    if (run.sourceDatabase.empty() && run.targetDatabase.empty())
        return s;
    const QString p = ends(run);
    if (p == QString::fromStdString(run.name))
        return s;
    return p + QStringLiteral("  \u00b7  ") + s;
}

QString planText(const Comparison& run) { return run.planName.empty() ? QStringLiteral("\u2014") : QString::fromStdString(run.planName); }

QString tablesText(const Comparison& run) { return QString::number(run.tablesCompared) + u'/' + QString::number(run.tablesTotal); }

DriftFigure driftFigure(const Comparison& run, const QLocale& locale)
{
    DriftFigure figure;
    // Set before the branches, so the warning icon follows incomplete() whatever figure is chosen
    // below.
    figure.warning = run.incomplete();
    if (!run.isSettled()) {
        figure.text = QStringLiteral("\u2014");
        figure.identifier = false;
    } else if (run.drift >= 1) {
        figure.text = decimal(run.drift, locale);
        figure.tint = StatusRole::warn;
    } else if (run.drift < 0 || run.incomplete()) {
        figure.text = decimal(run.drift, locale);
    } else {
        figure.text = QStringLiteral("0");
        figure.tint = StatusRole::ok;
    }
    return figure;
}

QString driftDescription(const Comparison& run, const QLocale& locale)
{
    if (!run.isSettled())
        return QStringLiteral("Still comparing. The count is not final until the walk finishes.");
    QStringList parts;
    if (run.drift != 0)
        parts << decimal(run.missing, locale) + QStringLiteral(" row(s) missing from the target, ")
                + decimal(run.differing, locale) + QStringLiteral(" that both hold and disagree about, ")
                + QStringLiteral("and ") + decimal(run.extra, locale)
                + QStringLiteral(" the target holds that the source does not.");
    else
        parts << QStringLiteral("Every row checked matched.");
    // These sentences are added to either opening. With zero drift and 2 skipped tables the text
    // says that every row checked matched, then that 2 tables could not be compared.
    if (run.tablesSkipped >= 1)
        parts << QString::number(run.tablesSkipped)
                + QStringLiteral(" table(s) could not be compared, so this does not account for everything the plan covers.");
    if (run.tablesFailed >= 1)
        parts << QString::number(run.tablesFailed) + QStringLiteral(" table(s) failed part way through.");
    return parts.join(u' ');
}

// Prefers wall time, but only from one second up. A run with 0.4 s on the clock and 350 ms of
// reading falls through to elapsed(0.35), and one with neither figure gets a dash.
QString took(const Comparison& run, Timestamp now)
{
    const auto wall = run.wallSeconds(now);
    if (wall && *wall >= 1)
        return elapsed(*wall);
    if (run.activeMs >= 1)
        return elapsed(static_cast<double>(run.activeMs) / 1000.0);
    return QStringLiteral("\u2014");
}

QString tookHelp(const Comparison& run, Timestamp now)
{
    // Past this check the tests follow those in took(), so the help explains the figure actually
    // shown; change the thresholds in both together.
    if (!run.startedAt)
        return QStringLiteral("This comparison has not started.");
    const auto wall = run.wallSeconds(now);
    if (wall && *wall >= 1)
        return QStringLiteral("Start to finish. It spent ") + elapsed(static_cast<double>(run.activeMs) / 1000.0)
            + QStringLiteral(" reading rows.");
    if (run.activeMs >= 1)
        return QStringLiteral(
            "Time spent reading rows. It began and finished within the same second, so there is no wall clock to report.");
    return QStringLiteral("Nothing has been timed yet.");
}

Pill statusPill(const Comparison& run)
{
    // A running record whose engine is not live here falls to the next test and reads as stranded,
    // so this one has to come first.
    if (run.state == "running" && run.liveHere)
        return {QStringLiteral("Comparing"), StatusRole::info};
    if (run.state == "running")
        return {QStringLiteral("Stranded"), StatusRole::danger};
    if (run.state == "succeeded" && run.inSync)
        return {QStringLiteral("In Sync"), StatusRole::ok};
    // Tested before the plain succeeded case, otherwise a run with tables unaccounted for would
    // read as "Differs" even with zero drift.
    if (run.state == "succeeded" && run.incomplete())
        return {QStringLiteral("Incomplete"), StatusRole::warn};
    if (run.state == "succeeded")
        return {QStringLiteral("Differs"), StatusRole::warn};
    if (run.state == "cancelled")
        return {QStringLiteral("Stopped"), StatusRole::warn};
    if (run.state == "failed")
        return {QStringLiteral("Failed"), StatusRole::danger};
    if (run.state == "orphaned")
        return {QStringLiteral("Orphaned"), StatusRole::danger};
    // A state with no case above shows under its own name, capitalised, rather than as a blank
    // pill.
    return {capitalised(QString::fromStdString(run.state)), StatusRole::neutral};
}

bool canStop(const Comparison& run) { return run.state == "running" && run.liveHere; }

bool reconcilable(const Comparison& run)
{
    // The table list is optional on the record, so a run read without its tables is not
    // reconcilable however large its drift.
    return run.state == "succeeded" && run.drift >= 1 && !run.reconciledBy && run.tables && !run.tables->empty();
}

bool offersCompareAgain(const Comparison& run)
{
    // Works out to "already reconciled, or not succeeded": a failed run gives true, a succeeded
    // one that was never reconciled gives false, and the same run gives true once reconciledBy is
    // set.
    return !reconcilable(run) && !(!run.reconciledBy && run.state == "succeeded");
}

QString subtitle(const Comparison& run)
{
    // The run ID stands in when neither database is named, so the subtitle is not left as a bare
    // arrow.
    const QString endsText = run.sourceDatabase.empty() && run.targetDatabase.empty() ? QString::fromStdString(run.runID) : ends(run);
    const QString detail = run.detail ? QString::fromStdString(*run.detail) : QString();
    // The ends would only repeat the title here, so the detail takes their place, or the run ID
    // when there is no detail.
    if (endsText == QString::fromStdString(run.name))
        return detail.isEmpty() ? QString::fromStdString(run.runID) : detail;
    if (detail.isEmpty())
        return endsText;
    return endsText + QStringLiteral(" \u00b7 ") + detail;
}

// Expects at least one skipped or failed table, as the sentence opens with those parts. With 2
// skipped, 1 failed and a drift of 5 it begins "2 table(s) could not be compared and 1 failed part
// way through. 5 row(s) differed in what it did read".
QString incompleteSentence(const Comparison& run, const QLocale& locale)
{
    QStringList parts;
    if (run.tablesSkipped >= 1)
        parts << QString::number(run.tablesSkipped) + QStringLiteral(" table(s) could not be compared");
    if (run.tablesFailed >= 1)
        parts << QString::number(run.tablesFailed) + QStringLiteral(" failed part way through");
    const QString found = run.drift != 0 ? decimal(run.drift, locale) + QStringLiteral(" row(s) differed in what it did read")
                                         : QStringLiteral("Nothing differed in what it did read");
    return parts.join(QStringLiteral(" and ")) + QStringLiteral(". ") + found
        + QStringLiteral(", but that is not the same as these two databases agreeing — the rows below say which "
                         "tables are unaccounted for.");
}

QString excludedNote(const Comparison& run, const QLocale& locale)
{
    if (run.excludedRows() < 1)
        return {};
    return decimal(run.excludedRows(), locale)
        + QStringLiteral(" row(s) you excluded are not counted above and will be left exactly as they are.");
}

// The first matching test decides, and a state that matches none, such as one not yet started,
// gets no banner. Moving a test changes which message wins when a run fits several.
std::optional<Banner> banner(const Comparison& run, const QString& reconciledWhen, const QLocale& locale)
{
    if (run.state == "running" && run.liveHere)
        return Banner{QStringLiteral("Comparing now. Neither database is being written to — this reads both sides "
                                     "and records what it finds."),
                      StatusRole::info};
    if (run.state == "running")
        return Banner{QStringLiteral("This comparison is recorded as running but no live engine owns it — the "
                                     "process that started it is gone. It is stranded, not working. Recovery will "
                                     "resolve it."),
                      StatusRole::danger};
    if (run.state == "cancelled")
        return Banner{QStringLiteral("Stopped by you. The tables below are the ones it got through; the rest were "
                                     "not checked."),
                      StatusRole::warn};
    if (run.state == "failed")
        return Banner{run.detail ? QString::fromStdString(*run.detail) : QStringLiteral("The comparison failed."), StatusRole::danger};
    // Placed ahead of the orphaned and succeeded tests, because after a reconciliation the stored
    // figures describe the target as it used to be and none of the verdicts below would hold.
    // Cancelled and failed runs have already returned by now.
    if (run.reconciledBy)
        return Banner{QStringLiteral("A reconciliation has been run from this comparison") + reconciledWhen
                          + QStringLiteral(". The figures below are what it found beforehand — they describe the "
                                           "target as it was, not as it is. Compare again to see where the two "
                                           "stand now."),
                      StatusRole::info};
    if (run.state == "orphaned")
        return Banner{QStringLiteral("This comparison never finished — the engine running it stopped. What is below "
                                     "is how far it got, not a verdict on the two databases. Compare again."),
                      StatusRole::warn};
    // Has to precede the zero-drift test, or a run with skipped tables would be told that the
    // target holds what the source holds.
    if (run.state == "succeeded" && run.incomplete())
        return Banner{incompleteSentence(run, locale), StatusRole::warn};
    if (run.state == "succeeded" && run.drift == 0)
        return Banner{QStringLiteral("Every row checked matched. The target holds what the source holds."),
                      StatusRole::ok};
    if (run.state == "succeeded")
        return Banner{decimal(run.drift, locale) + QStringLiteral(" row(s) disagree across ") + QString::number(run.tablesTotal)
                          + QStringLiteral(" table(s). Nothing has been changed — reconciling is a separate step."),
                      StatusRole::warn};
    return std::nullopt;
}

QString percent(double fraction)
{
    // Written as a negated comparison so that NaN, for which every ordering test is false, gives
    // "0%" along with zero and negatives.
    if (!(fraction > 0))
        return QStringLiteral("0%");
    // Keeps a small but real share from rounding to "0%": 0.004 gives "<1%", while 0.01 goes on
    // and gives "1%".
    if (fraction < 0.01)
        return QStringLiteral("<1%");
    // For example 0.125 scales to 12.5 and rounds to 13%, and 0.996 rounds up to 100%.
    const double scaled = fraction * 100.0;
    // std::round rounds halves away from zero; a share past what 64 bits hold shows the largest count.
    const double rounded = std::round(scaled);
    // Converting a double outside the 64-bit range to an integer is undefined, so the bound sits a
    // little under 2^63, about 9.22e18. Infinity fails the test too and takes the largest value.
    const std::int64_t whole = rounded < 9.2e18 ? static_cast<std::int64_t>(rounded)
                                                : std::numeric_limits<std::int64_t>::max();
    return QString::number(whole) + u'%';
}

double share(std::int64_t count, std::int64_t drift)
{
    // Guards the division: 3 of 8 gives 0.375, and a drift of zero gives 0.0 instead of infinity
    // or NaN.
    return drift >= 1 ? static_cast<double>(count) / static_cast<double>(drift) : 0.0;
}

// The same kind of pill as statusPill(), but for one table. Skipped is a warning and failed a
// danger, and inSync is looked at only once the table has succeeded.
Pill tableStatus(const ComparisonTable& table)
{
    if (table.state == runs::tableState::pending)
        return {QStringLiteral("Waiting"), StatusRole::neutral};
    if (table.state == runs::tableState::comparing)
        return {QStringLiteral("Comparing"), StatusRole::info};
    if (table.state == runs::tableState::skipped)
        return {QStringLiteral("Not compared"), StatusRole::warn};
    if (table.state == runs::tableState::failed)
        return {QStringLiteral("Failed"), StatusRole::danger};
    if (table.state == runs::tableState::succeeded)
        return table.inSync ? Pill{QStringLiteral("In Sync"), StatusRole::ok} : Pill{QStringLiteral("Differs"), StatusRole::warn};
    return {capitalised(QString::fromStdString(table.state)), StatusRole::neutral};
}

bool reviewable(const ComparisonTable& table) { return table.differences >= 1 && table.state == runs::tableState::succeeded; }

QString staleText(int missedReads, const QString& reason)
{
    return QStringLiteral("Pindrel has not been able to read this comparison for ") + QString::number(missedReads)
        + QStringLiteral(" seconds, so the figures below may be out of date. ") + reason;
}

QVariantMap metric(const QString& value, const QString& label)
{
    return {{QStringLiteral("value"), value}, {QStringLiteral("label"), label}};
}

QVariantList runMetrics(const Comparison& run)
{
    // The time here is activeMs, the time spent reading, and not the wall clock that took()
    // prefers, so the two can differ for one run. These figures take no locale argument and use
    // the default of decimal().
    return {metric(QString::number(run.tablesCompared) + u'/' + QString::number(run.tablesTotal), QStringLiteral("Tables compared")),
            metric(decimal(run.drift), QStringLiteral("Rows in disagreement")),
            metric(decimal(run.sourceRows), QStringLiteral("Source rows read")),
            metric(elapsed(static_cast<double>(run.activeMs) / 1000.0), QStringLiteral("Time comparing"))};
}

QVariantList runCounts(const Comparison& run)
{
    return {metric(decimal(run.missing), QStringLiteral("Missing from target")),
            metric(decimal(run.differing), QStringLiteral("Present but different")),
            metric(decimal(run.extra), QStringLiteral("Extra in target")),
            metric(decimal(run.targetRows), QStringLiteral("Target rows read"))};
}

QString nothingToRunAgain() { return QStringLiteral("This comparison has no plan behind it, so there is nothing to run again."); }

QString tablesEmptyText(bool running)
{
    return running ? QStringLiteral("Starting\u2026") : QStringLiteral("No tables were recorded for this comparison.");
}

QVariantList breakdown(const Comparison& run)
{
    // Without drift there is nothing to divide up, and the empty list leaves out three lines of
    // 0%.
    if (run.drift < 1)
        return {};
    QVariantList lines;
    const auto line = [&](const QString& title, std::int64_t count, StatusRole role) {
        // The fraction goes out unrounded beside its rounded text. With a drift of 3 split 1, 1, 1
        // each line reads 33%, so the printed shares need not add up to 100.
        const double fraction = share(count, run.drift);
        lines << QVariantMap{{QStringLiteral("title"), title},
                             {QStringLiteral("figures"), decimal(count) + QStringLiteral("  \u00b7  ") + percent(fraction)},
                             {QStringLiteral("fraction"), fraction},
                             {QStringLiteral("role"), static_cast<int>(role)}};
    };
    // Titles name what a reconciliation would do to the target: rows it lacks are inserted,
    // differing rows updated and extra rows deleted.
    line(QStringLiteral("Insert into target"), run.missing, StatusRole::info);
    line(QStringLiteral("Update in target"), run.differing, StatusRole::warn);
    line(QStringLiteral("Delete from target"), run.extra, StatusRole::danger);
    return lines;
}

} // namespace pindrel::comparetext
