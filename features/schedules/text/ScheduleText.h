#pragma once
// The Schedules screen's own wording: cadences, notices, the table's cells and the wizard's review.

#include "design/theme/StatusRole.h"
#include "records/json/Timestamp.h"
#include "records/plans/SavedPlan.h"
#include "records/schedules/Schedule.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace pindrel::scheduletext {

/// The interval menu's choices, in seconds.
inline constexpr std::array<std::int64_t, 6> kIntervalChoices{900, 1800, 3600, 7200, 21600, 43200};
/// Weekday labels, Sunday first (bit i of a weekday set is day i).
QStringList weekdayLabels();

/// "15 minutes", "hour", "6 hours".
QString intervalLabel(std::int64_t seconds);
/// A minute of the day as "HH:MM".
QString timeOfDay(std::int64_t minute);
/// The wizard's own wording of the draft's cadence (the engine's sentence is not used for a draft).
QString cadenceSentence(const NewSchedule& draft);

/// The text of the notice after "Run due now".
QString sweepSentence(const SweepReport& report);
StatusRole sweepRole(const SweepReport& report);
/// The text of the notice after a Run Now of one schedule.
QString runNoticeText(const SweepOutcome& outcome);
StatusRole runNoticeRole(const SweepOutcome& outcome);

/// The header pill: "3 enabled".
QString enabledCountText(std::int64_t count);
/// The title of the delete confirmation, the name between typographic quotes.
QString deleteTitle(const QString& name);

/// The NEXT RUN cell: how far off the next run is, or "Paused".
QString nextRun(const DaemonSchedule& schedule, Timestamp now, const QLocale& locale = QLocale::system());

/// The LAST RESULT cell: a skipped reason decides first, then whether the schedule ever started a run.
struct LastResult {
    enum class Kind { skipped, neverRun, started };
    Kind kind;
    QString title;
    /// The tool tip: the reason, or when it started; empty for "Never run".
    QString help;
    StatusRole role;
    QString symbol;
};
LastResult lastResult(const DaemonSchedule& schedule, Timestamp now, const QLocale& locale = QLocale::system());

/// The MODE pill's help text; empty for compare-only schedules.
QString modeHelp(const DaemonSchedule& schedule, const QLocale& locale = QLocale::system());
QString runNowHelp(const DaemonSchedule& schedule, const QLocale& locale = QLocale::system());
/// The details line's sentence about a skipped attempt; empty when the reason is absent or empty.
QString skippedDetail(const DaemonSchedule& schedule, const QLocale& locale = QLocale::system());
/// "View active comparison".
QString activeRunLink(const ScheduleActiveRun& run);

/// Shown on the review step when an edit changes when the schedule runs. `first` is the draft as the
/// wizard opened it, so values the engine leaves out of a schedule do not count as changes.
std::optional<QString> timingNote(const NewSchedule& first, const NewSchedule& draft);

/// The plan the draft names, "—" when no plan matches.
QString planName(const std::vector<SavedPlan>& plans, const std::string& planID);
/// The target database of the plan the draft names, "the target" when no plan matches.
QString targetName(const std::vector<SavedPlan>& plans, const std::string& planID);
/// "Plan  —  source → target" for the plan menu.
QString planMenuLabel(const SavedPlan& plan);

/// The review's "Auto-apply" value and its closing callout.
QString reviewAutoApply(const NewSchedule& draft, const QLocale& locale = QLocale::system());
QString writeOrReport(const NewSchedule& draft, const QString& target, const QLocale& locale = QLocale::system());

/// The row-limit field: keeps the numeric characters of what was typed and reads them as a decimal number;
/// 0 when none are left, when one is not "0" to "9", or when they overflow.
std::int64_t rowLimitFromText(const QString& typed);

/// Saving this draft lets a schedule write with nobody present where it could not before: auto-apply
/// turned on, its row limit raised, or its plan changed while it is on. `editing` is the saved schedule.
bool needsOwnerCheck(const std::optional<DaemonSchedule>& editing, const NewSchedule& draft);
/// The reason the owner check shows.
QString ownerCheckReason(const NewSchedule& draft, const QString& target, const QLocale& locale = QLocale::system());

} // namespace pindrel::scheduletext
