/*
 * Turns change-capture records, plans and plain numbers into the words, figures and pill or banner
 * roles that the screens show. The functions keep no state between calls and change none of the
 * records they read. Small formatters feed larger ones: duration() goes into subtitle(), since()
 * and rate() into detailMetrics(), and planLabel() into the titles. A missing value becomes one
 * shared dash. Where a function picks among several sentences, its checks run from the special
 * case to the fallback, so their order is part of the result.
 */
#include "features/changecapture/text/CDCText.h"

#include "design/format/RelativeTime.h"
#include "features/runs/format/RunFormat.h"

#include <QDateTime>
#include <QLocale>
#include <QVariantMap>

#include <chrono>
#include <cmath>

namespace pindrel::cdctext {

namespace {

// Plain digits without group separators, so a log offset in readySentence() reads as the bare
// number.
QString digits(std::int64_t v) { return QString::number(v); }
// Stands for a value that is absent or cannot be worked out, which keeps it distinct from a real
// 0.
const QString kDash = QStringLiteral("—");
const QString kJoin = QStringLiteral("  ·  ");

} // namespace

// The stream record carries its own plan name and id, so the label needs no SavedPlan.
QString planLabel(const CDCStream& stream) { return QString::fromStdString(stream.planName.empty() ? stream.planID : stream.planName); }
QString planLabel(const SavedPlan& plan) { return QString::fromStdString(plan.name.empty() ? plan.id : plan.name); }

QString route(const SavedPlan& plan)
{
    // The arrow is a narrow literal, which QString decodes as UTF-8; saving the file in another
    // encoding would garble it.
    return QString::fromStdString(plan.sourceDatabase) + " → " + QString::fromStdString(plan.targetDatabase);
}

Pill statePill(const CDCStream& s)
{
    // A stored "running" is not enough for Following: without liveHere the same state reads
    // Stranded, in the danger role.
    if (s.state == "running")
        return s.liveHere ? Pill{"Following", StatusRole::ok} : Pill{"Stranded", StatusRole::danger};
    if (s.state == "error")
        return {"Failed", StatusRole::danger};
    // The fallback for any other state text, an unknown or empty one included.
    return {"Stopped", StatusRole::neutral};
}

Pill deletesPill(const CDCStream& s)
{
    // Dot is turned off explicitly, because Pill shows one by default. Propagated deletes take the
    // warn role since they remove rows from the target.
    return s.allowDeletes ? Pill{"Propagated", StatusRole::warn, false} : Pill{"Kept", StatusRole::neutral, false};
}

Pill levelPill(const QString& level)
{
    if (level == "error")
        return {"Error", StatusRole::danger, true};
    if (level == "warn")
        return {"Warn", StatusRole::warn, true};
    // An unrecognised level also ends here, so "ERROR" in capitals would show as Info.
    return {"Info", StatusRole::info, false};
}

QString duration(std::int64_t ms)
{
    // Integer division drops the fraction: 999 ms gives "0s" and 59'999 ms gives "59s".
    const std::int64_t s = ms / 1000;
    if (ms <= 59'999)
        return digits(s) + "s";
    if (ms <= 3'599'999)
        return digits(s / 60) + "m";
    // From an hour on two units are shown. 5'430 s is 1 h with 1'830 s left, and 1'830 / 60 is 30,
    // hence "1h 30m".
    if (s < 86'400)
        return digits(s / 3600) + "h " + digits((s % 3600) / 60) + "m";
    // The total hours are taken modulo 24 to leave those beyond the whole days: 180'000 s is 50
    // hours, so "2d 2h". Minutes are no longer shown.
    return digits(s / 86'400) + "d " + digits((s / 3600) % 24) + "h";
}

QString since(const std::optional<Timestamp>& at, Timestamp now)
{
    if (!at)
        return kDash;
    return relativeTime(*at, now, RelativeStyle::ageInSeconds);
}

QString rate(const CDCStream& s)
{
    // Also keeps a zero cycle time out of the division below.
    if (s.lastCycleMs < 1 || s.lastCycleRows < 1)
        return kDash;
    // Milliseconds become seconds first: 500 rows in 2'000 ms is 500 / 2.0, or 250 rows per
    // second.
    const double r = double(s.lastCycleRows) / (double(s.lastCycleMs) / 1000.0);
    if (r >= 1000)
        return runformat::decimal(static_cast<std::int64_t>(r));
    // Rounds to a whole number, whereas the branch above truncates. One row in 3'000 ms is 0.33
    // and shows as "0", not as the dash.
    return QString::asprintf("%.0f", r);
}

QString activityDetail(const CDCStream& s)
{
    QStringList parts;
    // An absent phase and an empty one are both left out, so the line does not begin with a bare
    // separator.
    if (s.currentPhase && !s.currentPhase->empty())
        parts << QString::fromStdString(*s.currentPhase);
    // Added without a check, so the line has text even when nothing has been scanned yet.
    parts << runformat::decimal(s.currentScanned) + " rows compared";
    if (s.currentApplied >= 1)
        parts << runformat::decimal(s.currentApplied) + " applied";
    return parts.join(kJoin);
}

QString subtitle(const CDCStream& s, Timestamp now)
{
    QStringList parts{"binlog · " + QString::fromStdString(s.position())};
    // elapsed() is scaled by 1000 because duration() takes milliseconds: 90.5 becomes 90'500 and
    // reads "1m". Without a value the line is the position alone.
    if (const auto e = s.elapsed(now))
        parts << "following for " + duration(static_cast<std::int64_t>(*e * 1000));
    return parts.join(kJoin);
}

Banner stateBanner(const CDCStream& s)
{
    // Must come before the plain isFollowing() check, which would otherwise catch a failing stream
    // and call it healthy. Four failures in a row still warn; the fifth turns the banner to
    // danger. A missing lastError reads "no detail".
    if (s.isFollowing() && s.consecutiveFailures >= 1)
        return {s.consecutiveFailures >= 5 ? StatusRole::danger : StatusRole::warn,
                "Retrying. The last " + digits(s.consecutiveFailures) + " attempt(s) failed — " +
                    (s.lastError ? QString::fromStdString(*s.lastError) : QString("no detail")) +
                    " — and it keeps trying with a growing delay, up to a minute apart. The position has not moved "
                    "past the cycle that failed, so nothing is being skipped. It will carry on by itself when the "
                    "source is reachable again; stop it if you would rather it did not."};
    if (s.isFollowing())
        return {StatusRole::ok, "Following the source. Changes are applied as they appear. Stopping is safe — anything "
                                "not yet applied is picked up next time, so nothing is skipped."};
    // Checked ahead of the fallback, which would describe a stream whose process is gone as simply
    // stopped.
    if (s.isStranded())
        return {StatusRole::danger, "Not running. The process that was following this stream is gone, and the record "
                                    "was never updated to say so. Start it again to carry on from the position below."};
    if (s.state == "error")
        return {StatusRole::danger, "Stopped by an error. Nothing was missed — it will re-read from where it stopped "
                                    "when you start it again."};
    return {StatusRole::neutral, "Stopped. Starting again continues from exactly where it left off."};
}

QString fetchShare(const CDCTableActivity& a)
{
    if (a.rangesChecked < 1)
        return kDash;
    // Truncated, not rounded: 2 of 3 ranges gives 66.67 and shows 66%, and 199 of 200 shows 99%.
    // The check above rules out division by zero.
    const auto share = static_cast<std::int64_t>(double(a.rangesDiffered) / double(a.rangesChecked) * 100.0);
    return digits(a.rangesDiffered) + " / " + digits(a.rangesChecked) + "  (" + digits(share) + "%)";
}

QString eventTime(Timestamp at)
{
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
    // The pattern is fixed, but the month name comes from the system's locale, so the text varies
    // between machines.
    return QLocale::system().toString(QDateTime::fromMSecsSinceEpoch(ms).toLocalTime(), "MMM d  HH:mm:ss");
}

QString recheckText(std::int64_t applied, std::int64_t needsAttention)
{
    // Both counts must be zero here. With 0 and 2 the text goes on to "0 change(s) can be applied
    // automatically, and 2 need a decision".
    if (applied == 0 && needsAttention == 0)
        return "The plan still matches both schemas. Nothing needs changing — acknowledge to clear this.";
    const QString head = digits(applied) + " change(s) can be applied automatically";
    if (needsAttention == 0)
        return head + ". Open the plan and save to apply them.";
    return head + ", and " + digits(needsAttention) + " need a decision. Open the plan to review them.";
}

QString schemaAlertLine(const CDCStream& s, Timestamp now)
{
    // Without an alert time, since() supplies the dash and the sentence ends "most recently —."
    return digits(s.schemaAlerts) + " statement(s), most recently " + since(s.schemaAlertAt, now) + ".";
}

QString readySentence(const CDCReadiness& r)
{
    // An absent start file leaves a dash before the colon, and the offset is still printed.
    return "Ready. Reading will start at " + (r.startFile ? QString::fromStdString(*r.startFile) : kDash) + ":" + digits(r.startOffset) +
           ", the position recorded before the snapshot's first row, so nothing between the copy and now is missed.";
}

QString snapshotSummary(const SnapshotPreflight& p, const SavedPlan& plan)
{
    std::int64_t rows = 0;
    std::int64_t occupied = 0;
    // One pass adds up the row estimates, hence "about" in the text, and counts the tables that
    // already hold rows. Estimates of 100 and 50 with one occupied table give 2 tables, 150 rows
    // and 1 table to be replaced.
    for (const auto& t : p.tables) {
        rows += t.rowEstimate;
        occupied += t.targetHasRows ? 1 : 0;
    }
    QString text = "Copies " + digits(std::int64_t(p.tables.size())) + " table(s), about " + runformat::decimal(rows) +
                   " rows, from " + QString::fromStdString(plan.sourceDatabase) + " into " + QString::fromStdString(plan.targetDatabase) + ".";
    // The replacement warning appears only when some table is occupied; a copy into empty tables
    // goes straight to the closing sentence.
    if (occupied >= 1)
        text += " " + digits(occupied) +
                " of them already hold rows in the target, and those rows are replaced: change capture resumes from "
                "the log position taken before this copy, so anything already in the target would never be described "
                "by the log and the two databases would drift apart from the start.";
    return text + " Change capture starts on its own when the copy finishes, with the two settings below.";
}

QString startReason(const SavedPlan& plan)
{
    // A lower-case phrase without a full stop, like copyReason() and deletesReason(), unlike the
    // complete sentences of the notes.
    return "allow change capture to delete rows in " + QString::fromStdString(plan.targetDatabase) + " whenever they are deleted in " +
           QString::fromStdString(plan.sourceDatabase);
}

QString copyReason(std::int64_t tables, const SavedPlan& plan, bool allowDeletes)
{
    QString reason = "replace " + digits(tables) + " table(s) in " + QString::fromStdString(plan.targetDatabase) + " and load them from " +
                     QString::fromStdString(plan.sourceDatabase);
    // The delete clause is joined on with a comma, so one approval text covers both the
    // replacement and the later deletes.
    if (allowDeletes)
        reason += ", then delete rows in " + QString::fromStdString(plan.targetDatabase) + " whenever they are deleted in " +
                  QString::fromStdString(plan.sourceDatabase);
    return reason;
}

QString streamAction(bool running, bool hasPlan)
{
    // Running wins over a missing plan, so a stream whose plan is gone can still be offered Stop.
    // With neither, the text is empty.
    if (running)
        return "Stop";
    return hasPlan ? "Start" : QString();
}

QString detailTitle() { return "Change Capture"; }

QString historyUnreadable(const QString& reason) { return "The history could not be read: " + reason; }

QString startLabel(bool stranded) { return stranded ? "Resume" : "Start"; }

QString removeTitle(const CDCStream& stream) { return "Remove change capture for " + planLabel(stream) + "?"; }

QString sweeping(const QString& table) { return "Sweeping " + table; }

QString sweepRate(double rowsPerSecond)
{
    // The cast drops the fraction, so 12.9 shows as 12. The rate must be finite and fit in 64
    // bits, as the conversion is undefined otherwise.
    return runformat::decimal(static_cast<std::int64_t>(rowsPerSecond)) + " rows/s";
}

QVariantList detailMetrics(const CDCStream& stream, Timestamp now)
{
    // Keeps the two keys identical for each entry; readinessMetrics() uses the same pair, so a
    // renamed key must change in both.
    const auto metric = [](const QString& value, const QString& label) {
        return QVariantMap{{"value", value}, {"label", label}};
    };
    return {metric(runformat::decimal(stream.rowsApplied), "Rows applied"), metric(digits(stream.cycles), "Cycles"),
            metric(rate(stream), "Rows / s (last cycle)"), metric(since(stream.lastCycleAt, now), "Last cycle")};
}

QString deletesReason()
{
    // Names no databases, because no plan is passed in; startReason() is the form that does.
    return "allow change capture to delete rows in this target whenever they are deleted on the source";
}

QString followTitle(const SavedPlan& plan) { return "Follow " + planLabel(plan); }

QString notFollowable() { return "This source cannot be followed."; }

QVariantList readinessMetrics(const CDCReadiness& readiness)
{
    return {QVariantMap{{"value", readiness.binlogFormat ? QString::fromStdString(*readiness.binlogFormat) : kDash},
                        {"label", "Log format"}},
            QVariantMap{{"value", runformat::decimal(readiness.bytesBehind())}, {"label", "Bytes of log to catch up"}}};
}

QString deletesNote(bool allowDeletes)
{
    return allowDeletes ? "A row deleted on the source will be deleted on the target. This is what keeps the two "
                          "identical, and it is the only part of following that removes data."
                        : "Rows deleted on the source will be left in place on the target. The target will drift "
                          "from the source by exactly those rows, and Change Capture will not report them as "
                          "differences.";
}

QString foreignKeyNote(bool checksOff)
{
    // The argument is true when checks are off, so the first text is the one that warns of
    // orphaned rows.
    return checksOff
               ? "Tables are applied one at a time, so a row can arrive before the row it references. With checks off "
                 "those writes succeed — and a row whose parent never arrives is left pointing at nothing."
               : "Constraints are enforced on every write. A child row that arrives before its parent will be "
                 "rejected and the cycle will fail; turn this off if that happens.";
}

QString startNotConfirmed() { return "Not confirmed, so nothing was started."; }

QString captureUnavailable(const QString& reason)
{
    // The reason follows a finished sentence, so it should read as a sentence of its own.
    return "This computer could not confirm your identity, so capture was not started. " + reason;
}

QString copyNotConfirmed() { return "Not confirmed, so nothing was changed."; }

QString snapshotUnavailable(const QString& reason)
{
    return "This computer could not confirm your identity, so the snapshot was not started. " + reason;
}

QString snapshotNotStarted() { return "The snapshot could not be started."; }

} // namespace pindrel::cdctext
