/*
 * Turns run and table records into the words, figures and choices the snapshot views show. The
 * functions take a record, and the current time where a clock matters, and return a value without
 * changing the record; the one thing kept between calls is the date formatter in started(). Small
 * helpers at the top hold the shared number rules, so that rates, percentages and latencies are
 * cut and rounded alike. An em dash stands for a figure that cannot be given, and states are
 * matched by their stored text, with a fallback for an unknown one.
 */
#include "features/snapshots/text/SnapshotText.h"

#include "features/runs/format/RunFormat.h"
#include "features/runs/text/RunText.h"
#include "records/runs/RunState.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

namespace pindrel::snapshottext {

namespace {

// An empty string counts as missing, so that followNote() never builds a sentence around nothing.
bool present(const std::optional<std::string>& s) { return s && !s->empty(); }

/// The C "%.0f" / "%.1f" forms, whatever the process's numeric locale.
QString fixed(double value, int decimals)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    // Fails when the digits do not fit the buffer, as for 1e70 in fixed notation, and the dash is
    // shown instead.
    if (result.ec != std::errc())
        return QStringLiteral("\u2014");
    return QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer));
}

// Drops the fraction toward zero. Casting a double beyond the integer's range is undefined, so
// values from 9.2e18 on, just under the limit of about 9.223e18, give the maximum instead. The
// negated test sends NaN the same way, since NaN compares false with everything.
std::int64_t truncated(double value)
{
    constexpr double limit = 9.2e18;
    if (!(value < limit))
        return std::numeric_limits<std::int64_t>::max();
    return static_cast<std::int64_t>(value);
}

/// Rows per second as the figures show it: grouped whole rows from 1000 on, "%.0f" below.
QString rowsPerSecondText(double value)
{
    // This branch cuts and the one below rounds: 1234.9 is shown from 1234, while 12.6 becomes 13.
    if (value >= 1000)
        return runformat::decimal(truncated(value));
    return fixed(value, 0);
}

} // namespace

// Only white space starts a new word, so "partly DONE" becomes "Partly Done" but "not_needed"
// becomes "Not_needed". The pills use it for states they have no wording for.
QString capitalized(const QString& input)
{
    QString out = input;
    bool wordStart = true;
    for (QChar& c : out) {
        if (c.isSpace()) {
            wordStart = true;
            continue;
        }
        c = wordStart ? c.toUpper() : c.toLower();
        wordStart = false;
    }
    return out;
}

QString started(const SnapshotRun& run, const QLocale& locale, const QTimeZone& zone)
{
    if (!run.startedAt)
        return QStringLiteral("\u2014");
    // ICU's UDate counts milliseconds since the epoch, so the time is brought to that unit first.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(run.startedAt->time_since_epoch()).count();
    // Qt names its C locale "C", so it is mapped to the name of ICU's POSIX locale.
    const std::string name = locale.language() == QLocale::C ? "en_US_POSIX" : locale.name().toStdString();
    const QByteArray zoneID = zone.id();
    // Making a formatter costs far more than formatting: a long history keeps one per locale and zone.
    struct Cached {
        std::string key;
        std::unique_ptr<icu::DateFormat> format;
    };
    // One entry per thread needs no lock around the formatter. It holds only the last locale and
    // zone used, so calls that alternate between two make a new formatter each time.
    thread_local Cached cached;
    const std::string key = name + '|' + zoneID.toStdString();
    if (cached.key != key || !cached.format) {
        cached.format.reset(icu::DateFormat::createDateTimeInstance(icu::DateFormat::kShort, icu::DateFormat::kMedium,
                                                                    icu::Locale(name.c_str())));
        // The formatter takes ownership of the zone it adopts, so nothing here deletes it.
        if (cached.format)
            cached.format->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zoneID.toStdString())));
        // Set even when no formatter was made; the null test above makes the next call try again.
        cached.key = key;
    }
    // Qt's own short format stands in when ICU supplies no formatter.
    if (!cached.format)
        return QLocale(locale).toString(QDateTime::fromMSecsSinceEpoch(ms, zone), QLocale::ShortFormat);
    icu::UnicodeString out;
    cached.format->format(static_cast<UDate>(ms), out);
    // Both string types hold UTF-16, so the units are copied as they are. The length is passed
    // because ICU's buffer need not end in a null.
    return QString(reinterpret_cast<const QChar*>(out.getBuffer()), out.length());
}

QString took(const SnapshotRun& run, Timestamp now)
{
    const std::optional<double> wall = run.wallSeconds(now);
    // The negated test turns away NaN as well as zero and negative times.
    if (!wall || !(*wall > 0))
        return QStringLiteral("\u2014");
    return runformat::elapsed(*wall);
}

QString tookHelp(const SnapshotRun& run, Timestamp now)
{
    // The same test as in took(), so that this explanation appears exactly where the dash does.
    const std::optional<double> wall = run.wallSeconds(now);
    if (!wall || !(*wall > 0))
        return QStringLiteral("This run has not started copying, so there is nothing to time yet.");
    return runtext::tookDescription(run, now);
}

Pill statePill(const SnapshotRun& run)
{
    // A running record alone does not prove that work goes on: without a live engine here it is
    // stranded, and shown as a danger.
    if (run.state == "running")
        return run.liveHere ? Pill{"Copying", StatusRole::info} : Pill{"Stranded", StatusRole::danger};
    if (run.state == "succeeded")
        return {"Complete", StatusRole::ok};
    if (run.state == "cancelled")
        return {"Stopped", StatusRole::warn};
    if (run.state == "failed")
        return {"Failed", StatusRole::danger};
    if (run.state == "orphaned")
        return {"Orphaned", StatusRole::danger};
    return {capitalized(QString::fromStdString(run.state)), StatusRole::neutral};
}

QString tablesDone(const SnapshotRun& run)
{
    return QString::number(run.tablesDone) + QLatin1Char('/') + QString::number(run.tablesTotal);
}

bool offersResume(const SnapshotRun& run)
{
    // A run still live here is not offered for resuming, whatever its state says. A stranded run,
    // still recorded as running, gets neither Resume nor Stop, but can be deleted.
    return (run.state == "cancelled" || run.state == "failed" || run.state == "orphaned") && !run.liveHere;
}

bool offersStop(const SnapshotRun& run) { return run.state == "running" && run.liveHere; }

bool offersDelete(const SnapshotRun& run) { return !offersStop(run); }

// An unnamed run starts with an empty draft, and its default name appears as the placeholder
// instead.
QString renameDraft(const SnapshotRun& run) { return run.named ? QString::fromStdString(run.name) : QString(); }

QString renamePlaceholder(const SnapshotRun& run)
{
    return run.named ? QStringLiteral("its default name") : QString::fromStdString(run.name);
}

QString renameMessage(const SnapshotRun& run)
{
    return QStringLiteral("Leave it empty to go back to ") + renamePlaceholder(run) + QLatin1Char('.');
}

QString deleteMessage(const SnapshotRun& run)
{
    return QStringLiteral("This removes the record of the run and everything it wrote down \u2014 its tables, timings "
                          "and messages. The ")
        + runformat::decimal(run.rowsCopied)
        + QStringLiteral(" row(s) it copied stay exactly where they were put on the target. This cannot be undone.");
}

// The first matching state decides. A state not tested here, orphaned included, gets a
// default-constructed Banner.
Banner stateBanner(const SnapshotRun& run)
{
    if (run.state == "running") {
        if (run.liveHere)
            return {true, StatusRole::info,
                    "Copying now. Progress is written as it goes, so stopping here loses nothing already copied."};
        return {true, StatusRole::danger,
                QStringLiteral("This run is recorded as running but no live engine owns it \u2014 the process that "
                               "started it is gone. It is stranded, not working. Recovery will resolve it.")};
    }
    if (run.state == "cancelled")
        return {true, StatusRole::warn,
                "Stopped by you. " + QString::fromStdString(run.detail.value_or(""))
                    + " Resume picks up from the last row actually written to the target, not from the last "
                      "checkpoint, so nothing is copied twice."};
    if (run.state == "failed")
        return {true, StatusRole::danger, run.detail ? QString::fromStdString(*run.detail) : QStringLiteral("The run failed.")};
    if (run.state == "succeeded") {
        // Skipped tables are tested before the run's own detail, so a finished but incomplete copy
        // warns instead of reading as a plain success.
        if (run.tablesSkipped >= 1)
            return {true, StatusRole::warn,
                    "Finished, but " + QString::number(run.tablesSkipped) + ' '
                        + (run.tablesSkipped == 1 ? "table was" : "tables were")
                        + " not copied. The target does not yet match what this plan describes."};
        return {true, StatusRole::ok, run.detail ? QString::fromStdString(*run.detail) : QStringLiteral("Complete.")};
    }
    return {};
}

QString subtitle(const SnapshotRun& run)
{
    return run.detail ? QString::fromStdString(*run.detail) : QStringLiteral("Snapshot run ") + QString::fromStdString(run.runID);
}

Banner followNote(const SnapshotRun& run)
{
    // Needs both the flag and a file name; a followable run without a file goes on to the problem
    // test below.
    if (run.followable && present(run.binlogFile))
        return {true, StatusRole::info,
                "Change capture can start from " + QString::fromStdString(*run.binlogFile)
                    + ", the position recorded before the first row was read."};
    if (present(run.followProblem))
        return {true, StatusRole::warn, "This copy cannot be followed by change capture: " + QString::fromStdString(*run.followProblem)};
    return {};
}

FigureLabels figureLabels()
{
    // Filled by position, so the order here must follow the members of FigureLabels.
    return {QStringLiteral("Rows copied"),    QStringLiteral("Tables done"),
            QStringLiteral("Copy time"),      QStringLiteral("Rows / second"),
            QStringLiteral("Reading source"), QStringLiteral("Writing target"),
            QStringLiteral("Read / chunk"),   QStringLiteral("Write / chunk")};
}

QString rate(std::optional<double> rowsPerSecond)
{
    if (!rowsPerSecond)
        return QStringLiteral("\u2014");
    return rowsPerSecondText(*rowsPerSecond);
}

QString latency(std::optional<double> milliseconds)
{
    if (!milliseconds)
        return QStringLiteral("\u2014");
    // From 10 ms on the fraction is cut, below that one decimal is kept: 12.9 gives "12 ms" and
    // 3.14 gives "3.1 ms".
    if (*milliseconds >= 10)
        return QString::number(truncated(*milliseconds)) + QStringLiteral(" ms");
    return fixed(*milliseconds, 1) + QStringLiteral(" ms");
}

std::optional<QString> timingNote(const SnapshotRun& run, Timestamp now)
{
    if (run.activeMs < 1)
        return std::nullopt;
    const std::int64_t total = run.readMs + run.writeMs;
    // The test on total avoids dividing by zero. With 300 ms read and 200 ms written the share is
    // 60, which picks the latency wording below; 59.9 is cut to 59 and picks the other.
    const std::int64_t share =
        total >= 1 ? truncated(static_cast<double>(run.readMs) / static_cast<double>(total) * 100.0) : 0;
    QString note = runformat::decimal(run.chunks) + " chunks of up to 2,000 rows. " + QString::number(share)
        + "% of the time went to reading the source";
    note += share < 60 ? QStringLiteral(", the rest to writing the target.")
                       : QStringLiteral(" \u2014 on a remote server that is round-trip latency, paid once per chunk.");
    if (run.wasInterrupted(now)) {
        const double wall = run.wallSeconds(now).value_or(0);
        // Cut to whole milliseconds, so 12.3456 seconds is passed on as 12.345.
        const double wholeMs = std::trunc(wall * 1000.0) / 1000.0;
        note += " Elapsed clock was " + runformat::elapsed(wholeMs)
            + ", because this run was stopped and resumed; the copy time above counts only the work.";
    }
    return note;
}

QString overallLabel(const SnapshotRun& run)
{
    if (run.rowsEstimated >= 1) {
        // The estimate may be off either way. Success therefore reads 100 even if fewer rows were
        // copied, and 1200 rows against 1000 are capped at 100 while the counts beside it stay as
        // recorded. A run at 250 of 1000 reads 25.
        const double pct = run.state == "succeeded"
            ? 100.0
            : std::min(static_cast<double>(run.rowsCopied) / static_cast<double>(run.rowsEstimated), 1.0) * 100.0;
        return QStringLiteral("\u2248") + QString::number(truncated(pct)) + QStringLiteral("%  \u00b7  ")
            + runformat::decimal(run.rowsCopied) + QStringLiteral(" / \u2248") + runformat::decimal(run.rowsEstimated)
            + QStringLiteral(" rows");
    }
    return runformat::decimal(run.rowsCopied) + QStringLiteral(" rows");
}

std::optional<double> overallFraction(const SnapshotRun& run)
{
    // Tested before the estimate, so a finished run has a full bar even without one, where
    // overallLabel() gives just the row count.
    if (run.state == "succeeded")
        return 1.0;
    if (run.rowsEstimated < 1)
        return std::nullopt;
    return std::min(static_cast<double>(run.rowsCopied) / static_cast<double>(run.rowsEstimated), 1.0);
}

QString cleared(const SnapshotRunTable& table)
{
    // The stored codes are matched exactly; an absent or unknown one shows the dash.
    if (table.cleared == "truncated")
        return QStringLiteral("Truncated");
    if (table.cleared == "deleted")
        return QStringLiteral("Deleted");
    if (table.cleared == "not_needed")
        return QStringLiteral("Was empty");
    return QStringLiteral("\u2014");
}

Pill tableState(const SnapshotRunTable& table)
{
    if (table.state == runs::tableState::succeeded)
        return {"Copied", StatusRole::ok};
    if (table.state == runs::tableState::copying)
        return {"Copying", StatusRole::info};
    if (table.state == runs::tableState::failed)
        return {"Failed", StatusRole::danger};
    if (table.state == runs::tableState::skipped)
        return {"Skipped", StatusRole::warn};
    return {capitalized(QString::fromStdString(table.state)), StatusRole::neutral};
}

QString tableRate(const SnapshotRunTable& table)
{
    // Turns away a zero time before it is divided by. 5000 rows in 2000 ms give 2500 rows per
    // second.
    if (table.activeMs < 1 || table.rowsCopied < 1)
        return QStringLiteral("\u2014");
    return rowsPerSecondText(static_cast<double>(table.rowsCopied) / (static_cast<double>(table.activeMs) / 1000.0));
}

Progress tableProgress(const SnapshotRunTable& table)
{
    // Finished and skipped tables are settled before the estimate is looked at, so a copied table
    // reads "done" without one. A failed table falls through and keeps the fraction it reached.
    if (table.state == runs::tableState::succeeded)
        return {1.0, QStringLiteral("done")};
    if (table.state == runs::tableState::skipped)
        return {std::nullopt, QStringLiteral("not copied")};
    if (table.rowsEstimated < 1)
        return {std::nullopt, QStringLiteral("no estimate")};
    const double f =
        std::min(static_cast<double>(table.rowsCopied) / static_cast<double>(table.rowsEstimated), 1.0);
    // The bar gets the exact fraction and the label whole percents: 2 of 3 rows fill two thirds
    // and read 66.
    return {f, QStringLiteral("\u2248") + QString::number(truncated(f * 100.0)) + QLatin1Char('%')};
}

QString staleText(int missedReads, const QString& reason)
{
    // Missed reads are worded as seconds, which fits only a caller that reads once a second.
    return QStringLiteral("Pindrel has not been able to read this run for ") + QString::number(missedReads)
        + QStringLiteral(" seconds, so the figures below may be out of date. ") + reason;
}

} // namespace pindrel::snapshottext
