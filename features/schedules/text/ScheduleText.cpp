/*
 * Turns schedules, drafts and sweep reports into the sentences and status roles the Schedules
 * screen shows. The functions keep no state: each works from its arguments, and those that show a
 * date or a row limit also take a locale. Small builders such as intervalLabel(), timeOfDay() and
 * findPlan() feed the longer sentences. Two functions decide rather than word: rowLimitFromText()
 * reads the typed limit, and needsOwnerCheck() tells the wizard whether a save has to be approved
 * first.
 */
#include "features/schedules/text/ScheduleText.h"

#include "features/runs/format/RunFormat.h"
#include "design/format/RelativeTime.h"
#include "features/schedules/text/DateText.h"

#include <charconv>
#include <string>

namespace pindrel::scheduletext {
namespace {

// Plain digits without group separators, whatever the locale. Row limits go through
// runformat::decimal() with the locale instead.
QString number(std::int64_t n) { return QString::number(n); }

} // namespace

QStringList weekdayLabels()
{
    return {QStringLiteral("Sun"), QStringLiteral("Mon"), QStringLiteral("Tue"), QStringLiteral("Wed"),
            QStringLiteral("Thu"), QStringLiteral("Fri"), QStringLiteral("Sat")};
}

QString intervalLabel(std::int64_t seconds)
{
    // Whole hours are worded in hours and the rest in minutes: 21600 gives "6 hours", 900 gives
    // "15 minutes" and 5400 gives "90 minutes". Exactly 3600 gives "hour" without a number, so
    // that "Every " in front of it reads well.
    if (seconds % 3600 == 0) {
        if (seconds >= 3600 && seconds < 7200)
            return QStringLiteral("hour");
        return number(seconds / 3600) + QStringLiteral(" hours");
    }
    return number(seconds / 60) + QStringLiteral(" minutes");
}

QString timeOfDay(std::int64_t minute)
{
    // Minute 545 gives 545 / 60 = 9 and 545 % 60 = 5, so "09:05". The casts match %lld, because
    // std::int64_t is not long long on every platform.
    return QString::asprintf("%02lld:%02lld", static_cast<long long>(minute / 60), static_cast<long long>(minute % 60));
}

QString cadenceSentence(const NewSchedule& draft)
{
    // Shared by the daily, weekly and monthly wording; the zone is part of it because the minute
    // is counted in that zone.
    const QString at = timeOfDay(draft.minute) + QLatin1Char(' ') + QString::fromStdString(draft.timezone);
    if (draft.cadence == "interval")
        return QStringLiteral("Every ") + intervalLabel(draft.intervalSeconds);
    if (draft.cadence == "daily")
        return QStringLiteral("Daily at ") + at;
    if (draft.cadence == "weekly") {
        QStringList days;
        const QStringList labels = weekdayLabels();
        // Bit i stands for labels[i], so the days come out Sunday first in whatever order they
        // were picked: a set of 10 has bits 1 and 3 and gives "Mon, Wed". With no bit set there
        // would be no day names before " at "; the wizard asks for at least one day on its cadence
        // step.
        for (int day = 0; day < 7; ++day)
            if (draft.weekdays & (std::int64_t{1} << day))
                days << labels[day];
        return days.join(QStringLiteral(", ")) + QStringLiteral(" at ") + at;
    }
    if (draft.cadence == "monthly")
        return QStringLiteral("Day ") + number(draft.monthDay) + QStringLiteral(" of each month at ") + at;
    // A cadence key not handled above is shown as it is.
    return QString::fromStdString(draft.cadence);
}

QString sweepSentence(const SweepReport& report)
{
    if (report.due == 0)
        return QStringLiteral("Nothing was due.");
    // One started run is enough for this branch, so the reasons of the skipped ones are not shown:
    // 1 fired of 3 due reads "Started 1 of 3 due."
    if (report.fired != 0)
        return QStringLiteral("Started ") + number(report.fired) + QStringLiteral(" of ") + number(report.due)
            + QStringLiteral(" due.");
    QStringList reasons;
    // Outcomes without a reason add nothing, so the list can be shorter than the number due.
    for (const SweepOutcome& outcome : report.outcomes)
        if (outcome.skipped)
            reasons << QString::fromStdString(*outcome.skipped);
    return number(report.due) + QStringLiteral(" due, none started: ") + reasons.join(QStringLiteral("; "));
}

StatusRole sweepRole(const SweepReport& report) { return report.fired > 0 ? StatusRole::ok : StatusRole::info; }

QString runNoticeText(const SweepOutcome& outcome)
{
    if (outcome.skipped)
        return QString::fromStdString(outcome.name) + QStringLiteral(" did not start: ") + QString::fromStdString(*outcome.skipped);
    return QStringLiteral("Started ") + QString::fromStdString(outcome.name) + QLatin1Char('.');
}

// The role follows the run id, while runNoticeText() goes by `skipped`; the colour fits the words
// as long as an outcome carries just one of the two.
StatusRole runNoticeRole(const SweepOutcome& outcome) { return outcome.runID ? StatusRole::ok : StatusRole::warn; }

QString enabledCountText(std::int64_t count) { return number(count) + QStringLiteral(" enabled"); }

QString deleteTitle(const QString& name) { return QStringLiteral("Delete \u201C") + name + QStringLiteral("\u201D?"); }

QString nextRun(const DaemonSchedule& schedule, Timestamp now, const QLocale& locale)
{
    return schedule.enabled ? relativeTime(schedule.nextDueAt, now, RelativeStyle::abbreviated, locale) : QStringLiteral("Paused");
}

LastResult lastResult(const DaemonSchedule& schedule, Timestamp now, const QLocale& locale)
{
    // An empty reason counts as no reason, the same test skippedDetail() makes, so the cell and
    // the details line agree. The values below follow the order of the fields in LastResult.
    if (schedule.lastSkippedReason && !schedule.lastSkippedReason->empty())
        return {LastResult::Kind::skipped, QStringLiteral("Skipped"), QString::fromStdString(*schedule.lastSkippedReason),
                StatusRole::warn, QStringLiteral("pause.circle")};
    // Reached only without a skip reason, so a schedule whose sole attempt was skipped shows
    // "Skipped" and not "Never run".
    if (!schedule.lastFiredAt)
        return {LastResult::Kind::neverRun, QStringLiteral("Never run"), {}, StatusRole::neutral, {}};
    return {LastResult::Kind::started, QStringLiteral("Started ") + relativeTime(*schedule.lastFiredAt, now, RelativeStyle::abbreviated, locale),
            shortDateTime(*schedule.lastFiredAt, locale), StatusRole::ok, QStringLiteral("checkmark.circle")};
}

QString modeHelp(const DaemonSchedule& schedule, const QLocale& locale)
{
    if (!schedule.autoApply)
        return {};
    return QStringLiteral("Writes up to ") + runformat::decimal(schedule.maxPlannedRows, locale)
        + QStringLiteral(" rows to the target with nobody present.");
}

QString runNowHelp(const DaemonSchedule& schedule, const QLocale& locale)
{
    if (schedule.autoApply)
        return QStringLiteral("Run once now and auto-apply up to ") + runformat::decimal(schedule.maxPlannedRows, locale)
            + QStringLiteral(" rows. Keeps the recurring schedule.");
    return QStringLiteral("Compare once now. Keeps the recurring schedule, including when paused.");
}

QString skippedDetail(const DaemonSchedule& schedule, const QLocale& locale)
{
    if (!schedule.lastSkippedReason || schedule.lastSkippedReason->empty())
        return {};
    QString line = QStringLiteral("Last attempt skipped");
    // The time is optional: without it the line reads "Last attempt skipped: " and the reason.
    if (schedule.lastSkippedAt)
        line += QStringLiteral(" at ") + shortDateTime(*schedule.lastSkippedAt, locale);
    return line + QStringLiteral(": ") + QString::fromStdString(*schedule.lastSkippedReason);
}

QString activeRunLink(const ScheduleActiveRun& run)
{
    return QStringLiteral("View active ") + QString::fromStdString(run.title()).toLower();
}

std::optional<QString> timingNote(const NewSchedule& first, const NewSchedule& draft)
{
    // Only the fields that say when a run happens are compared. Name, plan, row limit, missed-run
    // choice and the two switches are left out, so changing those alone gives no note.
    const bool changed = first.cadence != draft.cadence || first.minute != draft.minute
        || first.weekdays != draft.weekdays || first.monthDay != draft.monthDay
        || first.intervalSeconds != draft.intervalSeconds || first.timezone != draft.timezone;
    if (!changed)
        return std::nullopt;
    return QStringLiteral("The timing changed, so the next run is recomputed from now. A run already in flight is not "
                          "affected.");
}

namespace {
// The first plan with this id, or null. The pointer leads into `plans`, so it must not be kept
// once that vector changes or goes away.
const SavedPlan* findPlan(const std::vector<SavedPlan>& plans, const std::string& planID)
{
    for (const SavedPlan& plan : plans)
        if (plan.id == planID)
            return &plan;
    return nullptr;
}
} // namespace

QString planName(const std::vector<SavedPlan>& plans, const std::string& planID)
{
    const SavedPlan* plan = findPlan(plans, planID);
    return plan ? QString::fromStdString(plan->name) : QStringLiteral("\u2014");
}

QString targetName(const std::vector<SavedPlan>& plans, const std::string& planID)
{
    const SavedPlan* plan = findPlan(plans, planID);
    return plan ? QString::fromStdString(plan->targetDatabase) : QStringLiteral("the target");
}

QString planMenuLabel(const SavedPlan& plan)
{
    return QString::fromStdString(plan.name) + QStringLiteral("  \u2014  ") + QString::fromStdString(plan.sourceDatabase) + QStringLiteral(" \u2192 ")
        + QString::fromStdString(plan.targetDatabase);
}

QString reviewAutoApply(const NewSchedule& draft, const QLocale& locale)
{
    if (!draft.autoApply)
        return QStringLiteral("No \u2014 compares only");
    return QStringLiteral("Yes, up to ") + runformat::decimal(draft.maxPlannedRows, locale) + QStringLiteral(" rows");
}

QString writeOrReport(const NewSchedule& draft, const QString& target, const QLocale& locale)
{
    if (!draft.autoApply)
        return QStringLiteral("This schedule only reports what differs. Nothing is written to the target.");
    return QStringLiteral("On this cadence, with nobody watching, this schedule may change up to ")
        + runformat::decimal(draft.maxPlannedRows, locale) + QStringLiteral(" rows in ") + target
        + QStringLiteral(" each time it runs. It never deletes.");
}

std::int64_t rowLimitFromText(const QString& typed)
{
    // Every numeric character is kept, fractions and numerals of other scripts too (whole code points, so
    // those beyond the first plane count); only "0" to "9" read as a number, so any other leaves 0.
    std::string digits;
    for (const uint c : typed.toUcs4()) {
        // A numeric character other than "0" to "9" becomes "?", which makes the parse below stop
        // early: "12½" turns into "12?" and gives 0 rather than 12. Other characters are dropped,
        // so "5,000 rows" gives 5000, and a minus sign vanishes too, which keeps the result from
        // being negative.
        if (QChar::isNumber(static_cast<char32_t>(c)))
            digits += c >= '0' && c <= '9' ? static_cast<char>(c) : '?';
    }
    if (digits.empty())
        return 0;
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // Both tests are needed: the error reports overflow, as for 9223372036854775808, and the end
    // pointer shows that a "?" cut the number short.
    if (error != std::errc() || end != digits.data() + digits.size())
        return 0;
    return value;
}

bool needsOwnerCheck(const std::optional<DaemonSchedule>& editing, const NewSchedule& draft)
{
    if (!draft.autoApply)
        return false;
    // A new schedule has no saved state to compare with, so turning auto-apply on there counts as
    // a new permission.
    if (!editing || !editing->autoApply)
        return true;
    // Lowering the limit asks for nothing: 5000 to 4000 on the same plan passes, 5000 to 6000 does
    // not. Another plan asks at any limit, since the rows may then land in another target.
    return draft.maxPlannedRows > editing->maxPlannedRows || draft.planID != editing->planID;
}

QString ownerCheckReason(const NewSchedule& draft, const QString& target, const QLocale& locale)
{
    // A clause without a capital or a full stop, unlike the other sentences here, so it cannot
    // stand alone as a message.
    return QStringLiteral("let this schedule write up to ") + runformat::decimal(draft.maxPlannedRows, locale)
        + QStringLiteral(" rows in ") + target + QStringLiteral(" with nobody present");
}

} // namespace pindrel::scheduletext
