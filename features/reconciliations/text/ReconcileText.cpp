/*
 * Turns a reconciliation record, or one table of it, into the words, colours and figures that the
 * screens show. Each function works from the record it is given and keeps nothing between calls,
 * so no order of calls is needed. Two facts steer the wording: the run's state text, and
 * wroteScript(), since a run that wrote a script changed no database and must not be described as
 * if it had. A state that no branch names still gets a neutral pill, but no banner.
 */
#include "features/reconciliations/text/ReconcileText.h"

#include "features/runs/format/RunFormat.h"
#include "records/runs/RunState.h"

#include <QDateTime>

#include <algorithm>

namespace pindrel::reconcile {
namespace {

using runformat::capitalised;

const QString dash = QStringLiteral("\u2014");

// Compares the whole text, case included: "Running" would not match "running" and would take the
// path of an unknown state.
bool is(const std::string& state, const char* name) { return state == name; }

// An absent text and an empty one count the same, which keeps subtitle() from ending in a
// separator with nothing after it.
bool present(const std::optional<std::string>& s) { return s && !s->empty(); }

} // namespace

Pill historyPill(const Reconciliation& run)
{
    const std::string& s = run.state;
    // The state alone does not prove that work goes on. liveHere tells a run that an engine still
    // owns from one whose process is gone, and banner() splits the two in the same way.
    if (is(s, "running"))
        return run.liveHere ? Pill{QStringLiteral("Reconciling"), StatusRole::info} : Pill{QStringLiteral("Stranded"), StatusRole::danger};
    if (is(s, "succeeded")) {
        // Asked before settled, so a finished script run reads "Script saved" even when settled is
        // false. banner() asks in the opposite order and reports the tables left out first.
        if (run.wroteScript())
            return {QStringLiteral("Script saved"), StatusRole::neutral};
        return run.settled ? Pill{QStringLiteral("Reconciled"), StatusRole::ok}
                           : Pill{QStringLiteral("Partly reconciled"), StatusRole::warn};
    }
    if (is(s, "cancelled"))
        return {QStringLiteral("Stopped"), StatusRole::warn};
    if (is(s, "failed"))
        return {QStringLiteral("Failed"), StatusRole::danger};
    if (is(s, "orphaned"))
        return {QStringLiteral("Orphaned"), StatusRole::danger};
    // A state unknown here is shown as its own text, so a new one stays visible without a change
    // to this function.
    return {capitalised(QString::fromStdString(s)), StatusRole::neutral};
}

Cell removedCell(const Reconciliation& run, const QLocale& locale)
{
    // Comes before the check of allowedDeletes: a script run may have been allowed deletes too,
    // and its count then tells of statements written, not of rows removed.
    if (run.wroteScript())
        return {dash, true, false, QStringLiteral("This run wrote a script. No rows were removed from any database.")};
    if (!run.allowedDeletes)
        return {dash, true, false, QStringLiteral("This reconciliation was not authorised to remove rows, so none were.")};
    // Zero stays a figure here, because deleting was allowed and simply removed nothing. The
    // danger colour begins at one row.
    return {runformat::decimal(run.deleted, locale), false, run.deleted >= 1,
            QStringLiteral("Deleting was authorised for this reconciliation.")};
}

QString startLine(const Reconciliation& run, const QLocale& locale)
{
    QString line = QStringLiteral("not started");
    if (run.startedAt) {
        // QDateTime takes whole milliseconds since the 1970 epoch, so any finer part of the start
        // time is cut off before the change to local time.
        const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(run.startedAt->time_since_epoch()).count();
        line = locale.toString(QDateTime::fromMSecsSinceEpoch(ms).toLocalTime(), QLocale::ShortFormat);
    }
    // Added to either text, so a script run with no start time reads "not started" followed by
    // this note.
    if (run.wroteScript())
        line += QStringLiteral("  \u00b7  script, nothing changed");
    return line;
}

QString tablesCell(const Reconciliation& run)
{
    // Three of twelve tables reads "3/12". QString::number ignores the locale, so these two
    // figures carry no digit grouping, unlike the row counts.
    return QString::number(run.tablesReconciled) + QLatin1Char('/') + QString::number(run.tablesTotal);
}

// liveHere goes in beside the state because a stranded run still says "running".
bool canStop(const Reconciliation& run) { return runs::isLive(run.state, run.liveHere); }

QString deleteTitle() { return QStringLiteral("Delete this reconciliation from the history?"); }

QString deleteMessage(const Reconciliation& run, const QLocale& locale)
{
    // A script run changed no database: saying its rows "stay on the target" would be wrong.
    if (run.wroteScript())
        return QStringLiteral("This removes the record of what was written and what it was authorised to do. "
                              "This run wrote a script and changed no database; the script file is kept. "
                              "This cannot be undone.");
    return QStringLiteral("This removes the record of what was written and what it was authorised to do. The ")
        + runformat::decimal(run.changes, locale)
        + QStringLiteral(" row(s) it wrote stay exactly as they are on the target. This cannot be undone.");
}

QString emptyCallout()
{
    return QStringLiteral("Nothing has been reconciled in this project. A reconciliation starts from a comparison "
                          "\u2014 open one on the Compare screen and it offers to fix what it found.");
}

QString subtitle(const Reconciliation& run)
{
    QString base = QString::fromStdString(run.sourceDatabase) + QStringLiteral(" \u2192 ") + QString::fromStdString(run.targetDatabase);
    // With both names empty the arrow would stand alone, so the run's id takes its place. One name
    // is enough to keep the arrow form.
    if (run.sourceDatabase.empty() && run.targetDatabase.empty())
        base = QString::fromStdString(run.runID);
    if (!present(run.detail))
        return base;
    // A run named "shop → copy" between databases shop and copy gets its detail alone, so the pair
    // is not said again beside the name. Without a detail the base is returned even when it equals
    // the name, so the line is not left empty.
    if (base == QString::fromStdString(run.name))
        return QString::fromStdString(*run.detail);
    return base + QStringLiteral(" \u00b7 ") + QString::fromStdString(*run.detail);
}

QString emptyLine(bool loading, bool failed)
{
    // Loading wins over an earlier failure, so a retry shows that it is under way.
    if (loading)
        return QStringLiteral("Loading\u2026");
    return failed ? QString() : QStringLiteral("Nothing reconciled yet.");
}

QString staleText(int seconds, const QString& reason)
{
    return QStringLiteral("Pindrel has not been able to read this reconciliation for ") + QString::number(seconds)
        + QStringLiteral(" seconds, so the figures below may be out of date. ") + reason;
}

std::optional<Banner> banner(const Reconciliation& run)
{
    const std::string& s = run.state;
    // Empty when there is no detail; the branches that need a fallback text therefore ask
    // run.detail itself, not this string.
    const QString detail = run.detail ? QString::fromStdString(*run.detail) : QString();
    if (is(s, "running")) {
        if (run.liveHere)
            return Banner{QStringLiteral("Writing now. Every row it has applied is one the source also holds, so "
                                         "stopping here leaves the target part way \u2014 closer to the source, never "
                                         "further from it."),
                          StatusRole::info};
        return Banner{QStringLiteral("This reconciliation is recorded as running but no live engine owns it \u2014 the "
                                     "process that started it is gone. It is stranded, not writing. Recovery will "
                                     "resolve it."),
                      StatusRole::danger};
    }
    if (is(s, "cancelled"))
        return Banner{QStringLiteral("Stopped by you. ") + detail
                          + QStringLiteral(" What was written stays written; running the comparison again will say "
                                           "what is left."),
                      StatusRole::warn};
    if (is(s, "failed"))
        return Banner{run.detail ? detail : QStringLiteral("The reconciliation failed."), StatusRole::danger};
    if (is(s, "succeeded")) {
        // Holds for script runs too, so it must stay ahead of the script text. One failed and two
        // skipped tables are reported as 3.
        if (!run.settled)
            return Banner{QStringLiteral("Finished, but ") + QString::number(run.tablesFailed + run.tablesSkipped)
                              + QStringLiteral(" table(s) were not reconciled. The target still disagrees with its "
                                               "source in those."),
                          StatusRole::warn};
        if (run.wroteScript())
            return Banner{QStringLiteral("The statements were written to a file. Neither database has been changed "
                                         "\u2014 ")
                              + QString::fromStdString(run.targetDatabase) + QStringLiteral(" still differs from ") + QString::fromStdString(run.sourceDatabase)
                              + QStringLiteral(" until somebody runs it."),
                          StatusRole::info};
        return Banner{(run.detail ? detail : QStringLiteral("Complete."))
                          + QStringLiteral(" Compare again to confirm the two now agree."),
                      StatusRole::ok};
    }
    return std::nullopt;
}

// Tests for "not running" and not for "succeeded", so a script run that was stopped or failed
// passes as well.
bool canReveal(const Reconciliation& run) { return run.wroteScript() && !is(run.state, "running"); }

std::vector<Metric> metrics(const Reconciliation& run, const QLocale& locale)
{
    const bool script = run.wroteScript();
    // A dash for deletes means they were not authorised, while 0 means they were and none was
    // made. The labels of a script run speak of statements, as its counts do not stand for rows
    // changed.
    return {
        {tablesCell(run), script ? QStringLiteral("Tables written") : QStringLiteral("Tables reconciled")},
        {runformat::decimal(run.inserted, locale), script ? QStringLiteral("Inserts written") : QStringLiteral("Rows inserted")},
        {runformat::decimal(run.updated, locale), script ? QStringLiteral("Updates written") : QStringLiteral("Rows overwritten")},
        {run.allowedDeletes ? runformat::decimal(run.deleted, locale) : dash,
         script ? QStringLiteral("Deletes written") : QStringLiteral("Rows removed")},
    };
}

QString writesText(const Reconciliation& run)
{
    return run.allowedDeletes ? QStringLiteral("Insert, overwrite and remove rows") : QStringLiteral("Insert and overwrite rows only");
}

QString appliedToText(const Reconciliation& run)
{
    return run.wroteScript() ? QStringLiteral("Nothing \u2014 the statements were written to a file") : QString::fromStdString(run.targetDatabase);
}

QString noTablesText(const Reconciliation& run)
{
    // A run that has just begun may have no tables recorded yet, so an empty list is final only
    // once the run has left "running".
    return is(run.state, "running") ? QStringLiteral("Starting\u2026")
                                    : QStringLiteral("No tables were recorded for this reconciliation.");
}

QString authTitle(bool wroteScript)
{
    return wroteScript ? QStringLiteral("What this run did") : QStringLiteral("Authorised");
}

QStringList tableColumnTitles(bool wroteScript)
{
    // Both kinds of run get seven titles in the same order: only the words differ, so the column
    // positions hold.
    return {QStringLiteral("TABLE"),
            wroteScript ? QStringLiteral("INSERTS") : QStringLiteral("INSERTED"),
            wroteScript ? QStringLiteral("UPDATES") : QStringLiteral("UPDATED"),
            wroteScript ? QStringLiteral("DELETES") : QStringLiteral("REMOVED"),
            QStringLiteral("PASSES"),
            QStringLiteral("TIME"),
            QStringLiteral("STATUS")};
}

Pill tablePill(const ReconciliationTable& table, const Reconciliation& run)
{
    const std::string& s = table.state;
    if (s == runs::tableState::pending)
        return {QStringLiteral("Waiting"), StatusRole::neutral};
    if (s == runs::tableState::reconciling)
        return {QStringLiteral("Writing"), StatusRole::info};
    if (s == runs::tableState::skipped)
        return {QStringLiteral("Not reconciled"), StatusRole::warn};
    if (s == runs::tableState::failed)
        return {QStringLiteral("Failed"), StatusRole::danger};
    if (s == runs::tableState::succeeded) {
        // Asked before the script case, so a table without changes reads the same in both kinds of
        // run.
        if (table.changes == 0)
            return {QStringLiteral("Nothing to do"), StatusRole::neutral};
        if (run.wroteScript())
            return {QStringLiteral("Written"), StatusRole::neutral};
        return {QStringLiteral("Reconciled"), StatusRole::ok};
    }
    return {capitalised(QString::fromStdString(s)), StatusRole::neutral};
}

Cell tableDeletesCell(const ReconciliationTable& table, const Reconciliation& run, const QLocale& locale)
{
    if (!run.allowedDeletes)
        return {dash, false, false, {}};
    // Danger marks rows really removed: 4 deletes are coloured in a run that applied them and
    // plain in one that only wrote them to a script.
    return {runformat::decimal(table.deleted, locale), false, table.deleted >= 1 && !run.wroteScript(), {}};
}

// The template argument is spelled out because std::max needs both values of one type and the
// literal 0 is an int. A negative count shows as 0.
QString passesText(const ReconciliationTable& table) { return QString::number(std::max<std::int64_t>(table.attempts, 0)); }

QString passesHelp(const ReconciliationTable& table)
{
    return table.attempts > 1 ? QStringLiteral("Refused at first \u2014 most often a foreign key \u2014 and applied on a "
                                               "later pass, once the table it depends on had been reconciled.")
                              : QStringLiteral("Applied on the first pass.");
}

QString timeText(const ReconciliationTable& table)
{
    // elapsed() is given seconds: 2500 ms becomes 2.5, and dividing by 1000.0 keeps the fraction.
    // Zero or less shows a dash.
    return table.activeMs < 1 ? dash : runformat::elapsed(static_cast<double>(table.activeMs) / 1000.0);
}

} // namespace pindrel::reconcile
