/*
 * Gives QML the fixed wording of the Schedules screen as read-only properties of one singleton, so
 * views hold no literals of their own for these texts. The plain words are constant members
 * exposed by name, while the cadence cards are built as a list of maps on each read. Nothing here
 * depends on a schedule or changes at run time. Several texts describe the order of the wizard's
 * steps or repeat words found in WizardText, so those have to be changed together.
 */
#pragma once
// The Schedules screen's fixed words for its views: the page, the table's row and the wizard's steps.
// Texts worked out from a schedule or a draft live in ScheduleText.

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

// Each text takes two lines, a Q_PROPERTY above and the constant member it names below; a member
// without its property line cannot be read from QML. CONSTANT promises that the value never
// changes, which is why there are no notify signals and why the members are const. The class
// declares no constructor that needs arguments, so the QML engine can create the singleton itself.
class SchedulesWords : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QVariantList cadences READ cadences CONSTANT)
    Q_PROPERTY(QString title MEMBER title CONSTANT)
    Q_PROPERTY(QString subtitle MEMBER subtitle CONSTANT)
    Q_PROPERTY(QString runDueNow MEMBER runDueNow CONSTANT)
    Q_PROPERTY(QString runDueNowHelp MEMBER runDueNowHelp CONSTANT)
    Q_PROPERTY(QString newSchedule MEMBER newSchedule CONSTANT)
    Q_PROPERTY(QString viewComparison MEMBER viewComparison CONSTANT)
    Q_PROPERTY(QString noPlans MEMBER noPlans CONSTANT)
    Q_PROPERTY(QString nothingRuns MEMBER nothingRuns CONSTANT)
    Q_PROPERTY(QString scheduleColumn MEMBER scheduleColumn CONSTANT)
    Q_PROPERTY(QString modeColumn MEMBER modeColumn CONSTANT)
    Q_PROPERTY(QString cadenceColumn MEMBER cadenceColumn CONSTANT)
    Q_PROPERTY(QString nextRunColumn MEMBER nextRunColumn CONSTANT)
    Q_PROPERTY(QString lastResultColumn MEMBER lastResultColumn CONSTANT)
    Q_PROPERTY(QString autoApply MEMBER autoApply CONSTANT)
    Q_PROPERTY(QString compareOnly MEMBER compareOnly CONSTANT)
    Q_PROPERTY(QString starting MEMBER starting CONSTANT)
    Q_PROPERTY(QString runNow MEMBER runNow CONSTANT)
    Q_PROPERTY(QString editHelp MEMBER editHelp CONSTANT)
    Q_PROPERTY(QString pauseHelp MEMBER pauseHelp CONSTANT)
    Q_PROPERTY(QString resumeHelp MEMBER resumeHelp CONSTANT)
    Q_PROPERTY(QString deleteHelp MEMBER deleteHelp CONSTANT)
    Q_PROPERTY(QString deleteMessage MEMBER deleteMessage CONSTANT)
    Q_PROPERTY(QString deleteLabel MEMBER deleteLabel CONSTANT)
    Q_PROPERTY(QString cancel MEMBER cancel CONSTANT)
    Q_PROPERTY(QString back MEMBER back CONSTANT)
    Q_PROPERTY(QString continueLabel MEMBER continueLabel CONSTANT)
    Q_PROPERTY(QString reviewTitle MEMBER reviewTitle CONSTANT)
    Q_PROPERTY(QString planTitle MEMBER planTitle CONSTANT)
    Q_PROPERTY(QString planSubtitle MEMBER planSubtitle CONSTANT)
    Q_PROPERTY(QString planNote MEMBER planNote CONSTANT)
    Q_PROPERTY(QString scheduleName MEMBER scheduleName CONSTANT)
    Q_PROPERTY(QString namePrompt MEMBER namePrompt CONSTANT)
    Q_PROPERTY(QString mappingPlan MEMBER mappingPlan CONSTANT)
    Q_PROPERTY(QString cadenceTitle MEMBER cadenceTitle CONSTANT)
    Q_PROPERTY(QString cadenceSubtitle MEMBER cadenceSubtitle CONSTANT)
    Q_PROPERTY(QString runEvery MEMBER runEvery CONSTANT)
    Q_PROPERTY(QString timeOfDay MEMBER timeOfDay CONSTANT)
    Q_PROPERTY(QString hour MEMBER hour CONSTANT)
    Q_PROPERTY(QString minute MEMBER minute CONSTANT)
    Q_PROPERTY(QString daysOfWeek MEMBER daysOfWeek CONSTANT)
    Q_PROPERTY(QString dayOfMonth MEMBER dayOfMonth CONSTANT)
    Q_PROPERTY(QString timeZone MEMBER timeZone CONSTANT)
    Q_PROPERTY(QString timeZoneHelp MEMBER timeZoneHelp CONSTANT)
    Q_PROPERTY(QString behaviourTitle MEMBER behaviourTitle CONSTANT)
    Q_PROPERTY(QString behaviourSubtitle MEMBER behaviourSubtitle CONSTANT)
    Q_PROPERTY(QString applyDrift MEMBER applyDrift CONSTANT)
    Q_PROPERTY(QString applyDriftDetail MEMBER applyDriftDetail CONSTANT)
    Q_PROPERTY(QString unattendedWarning MEMBER unattendedWarning CONSTANT)
    Q_PROPERTY(QString neverDeletes MEMBER neverDeletes CONSTANT)
    Q_PROPERTY(QString rowLimit MEMBER rowLimit CONSTANT)
    Q_PROPERTY(QString rowLimitPrompt MEMBER rowLimitPrompt CONSTANT)
    Q_PROPERTY(QString missedTitle MEMBER missedTitle CONSTANT)
    Q_PROPERTY(QString missedSubtitle MEMBER missedSubtitle CONSTANT)
    Q_PROPERTY(QString runOnceOnWaking MEMBER runOnceOnWaking CONSTANT)
    Q_PROPERTY(QString skipMissed MEMBER skipMissed CONSTANT)
    Q_PROPERTY(QString oneCatchUp MEMBER oneCatchUp CONSTANT)
    Q_PROPERTY(QString initialState MEMBER initialState CONSTANT)
    Q_PROPERTY(QString enableImmediately MEMBER enableImmediately CONSTANT)
    Q_PROPERTY(QString missedRuns MEMBER missedRuns CONSTANT)
    Q_PROPERTY(QString enabledLabel MEMBER enabledLabel CONSTANT)

public:
    using QObject::QObject;

    /// The cadence cards: maps {raw, title, subtitle, symbol}, in the order the wizard offers them.
    QVariantList cadences() const
    {
        // The four keys are what QML reads a card by, so renaming one here also means changing the
        // views that use it. The texts are decoded as UTF-8, so a card may hold more than ASCII.
        const auto card = [](const char* raw, const char* title, const char* subtitle, const char* symbol) {
            return QVariantMap{{QStringLiteral("raw"), QString::fromUtf8(raw)},
                               {QStringLiteral("title"), QString::fromUtf8(title)},
                               {QStringLiteral("subtitle"), QString::fromUtf8(subtitle)},
                               {QStringLiteral("symbol"), QString::fromUtf8(symbol)}};
        };
        // The first value is the key stored in the draft and compared by cadenceSentence() and the
        // wizard's step check, so it must stay as spelled there. Only the other three are for
        // show: the card titled "Hourly" stores "interval".
        return {card("interval", "Hourly", "Every N hours", "clock"),
                card("daily", "Daily", "Once per day", "calendar"),
                card("weekly", "Weekly", "Selected days", "calendar.badge.clock"),
                card("monthly", "Monthly", "Day of month", "calendar.circle")};
    }

    const QString title = QStringLiteral("Schedules");
    const QString subtitle = QStringLiteral("Recurring automation. Auto-apply is controlled per schedule.");
    const QString runDueNow = QStringLiteral("Run due now");
    // Covers schedules that are due, not all of them. What came of the sweep is worded afterwards
    // by sweepSentence().
    const QString runDueNowHelp = QStringLiteral(
        "Runs every schedule that has come due, the same sweep the engine does on waking.");
    const QString newSchedule = QStringLiteral("New schedule");
    const QString viewComparison = QStringLiteral("View comparison");
    // The pieces are joined by the compiler with nothing between them, so the space at the end of
    // the first piece has to stay. The same holds for the other split texts below.
    const QString noPlans = QStringLiteral(
        "There are no plans in this project yet. A schedule runs a plan, so make one on the Plans screen "
        "first.");
    // Speaks of schedules where noPlans speaks of plans; a project can lack both.
    const QString nothingRuns = QStringLiteral("Nothing runs on its own in this project yet.");
    // The column titles are written in capitals here, so they do not rely on a view to change
    // their case.
    const QString scheduleColumn = QStringLiteral("SCHEDULE");
    const QString modeColumn = QStringLiteral("MODE");
    const QString cadenceColumn = QStringLiteral("CADENCE");
    const QString nextRunColumn = QStringLiteral("NEXT RUN");
    const QString lastResultColumn = QStringLiteral("LAST RESULT");
    // The two words for a schedule's auto-apply switch, on and off. modeHelp() has a help text for
    // the first only.
    const QString autoApply = QStringLiteral("Auto-apply");
    const QString compareOnly = QStringLiteral("Compare only");
    // The ellipsis is typed directly rather than as an escape, so this header has to be compiled
    // as UTF-8, as do the dashes further down.
    const QString starting = QStringLiteral("Starting…");
    const QString runNow = QStringLiteral("Run Now");
    const QString editHelp = QStringLiteral("Edit this schedule");
    // Pause and resume are two texts for the one enabled switch; while it is off, nextRun() shows
    // "Paused" instead of a time.
    const QString pauseHelp = QStringLiteral("Pause this schedule");
    const QString resumeHelp = QStringLiteral("Resume this schedule");
    const QString deleteHelp = QStringLiteral("Delete this schedule");
    // Does not name the schedule, since deleteTitle() puts the name in the title above it.
    const QString deleteMessage = QStringLiteral(
        "It will stop running on its own. Runs it already started are kept.");
    // The member cannot be called plain "delete", which is a C++ keyword; the same goes for
    // continueLabel.
    const QString deleteLabel = QStringLiteral("Delete");
    const QString cancel = QStringLiteral("Cancel");
    const QString back = QStringLiteral("Back");
    // For moving between steps. The button that ends the wizard takes its words from finalLabel(),
    // which depends on whether a schedule is being edited.
    const QString continueLabel = QStringLiteral("Continue");
    const QString reviewTitle = QStringLiteral("Review");
    // The titles of the four steps, this one, cadenceTitle, behaviourTitle and reviewTitle, are
    // repeated as literals in railSteps(). Rename a step in both places.
    const QString planTitle = QStringLiteral("Plan");
    const QString planSubtitle = QStringLiteral("Name the schedule and pick the mapping plan");
    // "The next step but one" counts from the plan step: plan is step 0, cadence 1 and behaviour
    // 2. Moving a step makes this sentence wrong.
    const QString planNote = QStringLiteral(
        "A schedule runs a comparison against a mapping plan. Whether it also writes what it finds is the "
        "next step but one — it is not a separate kind of schedule.");
    const QString scheduleName = QStringLiteral("Schedule name");
    // An example to show in the field, not a default: the plan step cannot be left until the draft
    // itself has a name.
    const QString namePrompt = QStringLiteral("Nightly drift check");
    const QString mappingPlan = QStringLiteral("Mapping plan");
    const QString cadenceTitle = QStringLiteral("Cadence");
    const QString cadenceSubtitle = QStringLiteral("When this schedule should run");
    // Reads on into the labels of intervalLabel(), such as "15 minutes" or "hour", which is why
    // one hour has no number there.
    const QString runEvery = QStringLiteral("Run every");
    const QString timeOfDay = QStringLiteral("Time of day");
    // Hour and minute are two fields over one stored value, the minute of the day; setHour() and
    // setMinuteOfHour() each replace their own part of it.
    const QString hour = QStringLiteral("Hour");
    const QString minute = QStringLiteral("Minute");
    const QString daysOfWeek = QStringLiteral("Days of the week");
    const QString dayOfMonth = QStringLiteral("Day of the month");
    const QString timeZone = QStringLiteral("Time zone");
    // Holds because the draft stores its zone next to the minute of the day.
    const QString timeZoneHelp = QStringLiteral(
        "The hour is kept in this zone, so the schedule does not move if this computer travels.");
    const QString behaviourTitle = QStringLiteral("Behaviour");
    const QString behaviourSubtitle = QStringLiteral("Compare only, or also apply what it finds");
    const QString applyDrift = QStringLiteral("Apply drift after comparing");
    // "Below" relies on the row limit field standing under this text in the view.
    const QString applyDriftDetail = QStringLiteral(
        "The schedule writes the differences it finds to the target, up to the row limit below.");
    // A promise about how runs behave, made where the user decides, so it has to be kept in step
    // with the engine. Saving may still ask the owner to confirm, as needsOwnerCheck() decides.
    const QString unattendedWarning = QStringLiteral(
        "This writes to the target with nobody present. There is no confirmation at the time — this screen is "
        "the confirmation. A run that would exceed the limit writes nothing at all and says why, rather than "
        "applying half of it.");
    // writeOrReport() makes the same promise in short, "It never deletes."; the two must not come
    // to differ.
    const QString neverDeletes = QStringLiteral(
        "Rows the target holds and the source does not are reported and left alone. A scheduled apply never "
        "deletes: that is the one operation whose blast radius cannot be judged from a row count in advance.");
    const QString rowLimit = QStringLiteral("Row limit per run");
    // Shown as a hint only. What is typed goes through rowLimitFromText(), which would read
    // "5,000" as the same number.
    const QString rowLimitPrompt = QStringLiteral("5000");
    const QString missedTitle = QStringLiteral("If the computer was asleep");
    const QString missedSubtitle = QStringLiteral("What to do about a run that was missed");
    // The same words reviewMissed() gives for the key "once". The other choice, skipMissed, is
    // shortened to "Skipped" on the review.
    const QString runOnceOnWaking = QStringLiteral("Run once on waking");
    const QString skipMissed = QStringLiteral("Skip it and wait for the next one");
    const QString oneCatchUp = QStringLiteral(
        "A night's sleep never runs one job per missed hour — at most one catch-up, however many were owed.");
    const QString initialState = QStringLiteral("Initial state");
    const QString enableImmediately = QStringLiteral("Enable this schedule immediately");
    const QString missedRuns = QStringLiteral("Missed runs");
    const QString enabledLabel = QStringLiteral("Enabled");
};

} // namespace pindrel
