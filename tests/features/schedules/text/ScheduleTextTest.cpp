// The schedules area's texts on tables of cases: interval labels, the wizard's cadence sentence, the
// notices, the LAST RESULT precedence, relative times, the timing note and the row-limit field.
#include "features/schedules/text/DateText.h"
#include "features/schedules/text/ScheduleText.h"
#include "features/schedules/wizard/TimeZones.h"
#include "tests/features/schedules/support/ScheduleFakes.h"

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

using namespace scheduletext;

// Fixed so that digit grouping and the AM/PM form do not follow the machine's own locale.
const QLocale english(QLocale::English, QLocale::UnitedStates);

TEST(ScheduleText, IntervalLabels)
{
    // Whole hours are named in hours and the rest in minutes, so 5400 seconds stays "90 minutes".
    // Minutes are cut down: 90 seconds gives 1. Zero divides evenly and reads as hours. One hour
    // is just "hour", so that it reads well after "Every".
    const std::vector<std::pair<std::int64_t, const char*>> cases{
        {900, "15 minutes"}, {1800, "30 minutes"}, {3600, "hour"},     {7200, "2 hours"},
        {21600, "6 hours"},  {43200, "12 hours"},  {5400, "90 minutes"}, {90, "1 minutes"},
        {0, "0 hours"},      {86400, "24 hours"},
    };
    for (const auto& [seconds, label] : cases)
        EXPECT_EQ(intervalLabel(seconds), label) << seconds;
}

// Sets the three values most sentences need; the weekday set, month day and interval keep the
// draft's defaults until a case fills them.
NewSchedule draftOf(const char* cadence, std::int64_t minute, const char* zone)
{
    NewSchedule d;
    d.cadence = cadence;
    d.minute = minute;
    d.timezone = zone;
    return d;
}

TEST(ScheduleText, CadenceSentencesAcrossCadencesAndZones)
{
    struct Case {
        NewSchedule draft;
        const char* sentence;
    };
    std::vector<Case> cases;
    cases.push_back({draftOf("daily", 120, "Europe/Berlin"), "Daily at 02:00 Europe/Berlin"});
    // 1439 is 23 × 60 + 59, the last minute of a day.
    cases.push_back({draftOf("daily", 1439, "UTC"), "Daily at 23:59 UTC"});
    // The zone's hour is kept as written, also for a zone whose clocks change within the week.
    cases.push_back({draftOf("daily", 150, "America/New_York"), "Daily at 02:30 America/New_York"});
    NewSchedule weekly = draftOf("weekly", 510, "UTC");
    // 42 is 2 + 8 + 32, bits 1, 3 and 5. Bit 0 is Sunday, so these are Monday, Wednesday and
    // Friday.
    weekly.weekdays = 42;
    cases.push_back({weekly, "Mon, Wed, Fri at 08:30 UTC"});
    NewSchedule bitsAbove = draftOf("weekly", 0, "Asia/Tokyo");
    // Bits 0 and 6 are Sunday and Saturday. 128 and 1024 lie above the seven days and must add
    // nothing to the sentence.
    bitsAbove.weekdays = 1 | 64 | 128 | 1024;
    cases.push_back({bitsAbove, "Sun, Sat at 00:00 Asia/Tokyo"});
    NewSchedule monthly = draftOf("monthly", 0, "Asia/Tokyo");
    monthly.monthDay = 31;
    cases.push_back({monthly, "Day 31 of each month at 00:00 Asia/Tokyo"});
    for (const auto& [seconds, text] : std::vector<std::pair<std::int64_t, const char*>>{
             {900, "Every 15 minutes"}, {3600, "Every hour"}, {21600, "Every 6 hours"}, {5400, "Every 90 minutes"}}) {
        // The drafts carry a minute and a zone to show that an interval's sentence leaves both
        // out.
        NewSchedule interval = draftOf("interval", 120, "Europe/Berlin");
        interval.intervalSeconds = seconds;
        cases.push_back({interval, text});
    }
    // A cadence the text does not know is shown as it came, so the user still sees something.
    cases.push_back({draftOf("fortnightly", 120, "UTC"), "fortnightly"});
    for (const auto& c : cases)
        EXPECT_EQ(cadenceSentence(c.draft), c.sentence) << c.sentence;
}

TEST(ScheduleText, SweepSentencesAndRoles)
{
    EXPECT_EQ(sweepSentence(sweepReport(0, 0)), "Nothing was due.");
    EXPECT_EQ(sweepRole(sweepReport(0, 0)), StatusRole::info);
    EXPECT_EQ(sweepSentence(sweepReport(4, 2)), "Started 2 of 4 due.");
    EXPECT_EQ(sweepRole(sweepReport(4, 2)), StatusRole::ok);
    // The outcome for C has neither a run nor a reason, so it adds nothing to the list, not even
    // an empty place between A and B.
    const auto skipped = sweepReport(2, 0,
                                     {outcome("a", "A", std::nullopt, "A"), outcome("c", "C", std::nullopt, std::nullopt),
                                      outcome("b", "B", std::nullopt, "B")});
    EXPECT_EQ(sweepSentence(skipped), "2 due, none started: A; B");
    EXPECT_EQ(sweepRole(skipped), StatusRole::info);
    EXPECT_EQ(sweepSentence(sweepReport(1234, 0)), "1234 due, none started: ");
}

TEST(ScheduleText, DeleteTitleAndEnabledPill)
{
    EXPECT_EQ(deleteTitle("Nightly"), QString::fromUtf8("Delete \u201CNightly\u201D?"));
    EXPECT_EQ(enabledCountText(0), "0 enabled");
}

TEST(ScheduleText, LastResultPrecedence)
{
    const Timestamp now = at("2026-12-15T10:00:00Z");
    struct Case {
        std::optional<std::string> reason;
        std::optional<Timestamp> fired;
        LastResult::Kind kind;
        const char* title;
    };
    // A skip reason wins over an earlier start, and an empty reason counts as none, so the start
    // time decides in those rows. Against a now of 10:00, 07:00 gives 3 hours and 09:58 gives 2
    // minutes.
    const std::vector<Case> cases{
        {"Plan is being edited.", at("2026-12-15T08:00:00Z"), LastResult::Kind::skipped, "Skipped"},
        {"Plan is being edited.", std::nullopt, LastResult::Kind::skipped, "Skipped"},
        {"", std::nullopt, LastResult::Kind::neverRun, "Never run"},
        {std::nullopt, std::nullopt, LastResult::Kind::neverRun, "Never run"},
        {"", at("2026-12-15T07:00:00Z"), LastResult::Kind::started, "Started 3 hr. ago"},
        {std::nullopt, at("2026-12-15T09:58:00Z"), LastResult::Kind::started, "Started 2 min. ago"},
    };
    for (const auto& c : cases) {
        DaemonSchedule s = scheduleRecord("s", "S");
        s.lastSkippedReason = c.reason;
        s.lastFiredAt = c.fired;
        const LastResult r = lastResult(s, now, english);
        EXPECT_EQ(r.kind, c.kind) << c.title;
        EXPECT_EQ(r.title, c.title);
        // The help text is checked for skipped results alone, where it must carry the engine's
        // reason unchanged.
        if (c.kind == LastResult::Kind::skipped) {
            EXPECT_EQ(r.help, QString::fromStdString(*c.reason));
        }
    }
}

TEST(ScheduleText, ShortDateTime)
{
    // The space before AM is a narrow no-break space, so a plain space in the expected text would
    // fail. The zone is passed in, so the machine's own zone has no part in it.
    EXPECT_EQ(shortDateTime(at("2026-12-15T10:05:00Z"), english, "UTC"),
              QString::fromUtf8("Dec 15, 2026, 10:05\u202FAM"));
}

TEST(ScheduleText, HelpTextsGroupTheRowLimitAndTheDetailsLine)
{
    DaemonSchedule s = scheduleRecord("s", "S");
    // With auto-apply off there is nothing to warn about, so the mode has no help text, and the
    // Run Now help speaks of comparing alone.
    EXPECT_EQ(modeHelp(s, english), "");
    EXPECT_EQ(runNowHelp(s, english), "Compare once now. Keeps the recurring schedule, including when paused.");
    s.autoApply = true;
    EXPECT_EQ(modeHelp(s, english), "Writes up to 5,000 rows to the target with nobody present.");
    EXPECT_EQ(runNowHelp(s, english), "Run once now and auto-apply up to 5,000 rows. Keeps the recurring schedule.");

    EXPECT_EQ(skippedDetail(s, english), "");
    s.lastSkippedReason = "";
    EXPECT_EQ(skippedDetail(s, english), "") << "an empty reason counts as none";
    s.lastSkippedReason = "Plan is being edited.";
    EXPECT_EQ(skippedDetail(s, english), "Last attempt skipped: Plan is being edited.");
    EXPECT_EQ(activeRunLink({"r1", "compare"}), "View active comparison");
    EXPECT_EQ(activeRunLink({"r2", "cdc"}), "View active change capture");
    // An action without wording of its own falls back to a general link text.
    EXPECT_EQ(activeRunLink({"r3", "export"}), "View active run");
}

TEST(ScheduleText, TheTimingNoteComparesWithTheDraftsFirstValues)
{
    DaemonSchedule saved = scheduleRecord("s", "S");
    // The engine leaves out what a daily schedule does not use: no interval, weekday set or month day.
    const NewSchedule first(saved);
    EXPECT_FALSE(timingNote(first, first)) << "an untouched edit shows no note";

    // Each edit works on a fresh copy of the first draft, so the cases do not add up.
    const auto changed = [&](const std::function<void(NewSchedule&)>& edit) {
        NewSchedule d = first;
        edit(d);
        return timingNote(first, d).has_value();
    };
    EXPECT_TRUE(changed([](NewSchedule& d) { d.timezone = "UTC"; }));
    EXPECT_TRUE(changed([](NewSchedule& d) { d.minute = 121; }));
    EXPECT_TRUE(changed([](NewSchedule& d) { d.cadence = "weekly"; }));
    // The interval counts as timing even though a daily schedule does not use it. What matters is
    // the value at the end: weekly and back to daily is no change.
    EXPECT_TRUE(changed([](NewSchedule& d) { d.intervalSeconds = 900; }));
    EXPECT_FALSE(changed([](NewSchedule& d) { d.cadence = "weekly"; d.cadence = "daily"; }));
    EXPECT_FALSE(changed([](NewSchedule& d) { d.name = "Renamed"; d.autoApply = true; }));
    EXPECT_EQ(*timingNote(first, [&] { NewSchedule d = first; d.monthDay = 5; return d; }()),
              "The timing changed, so the next run is recomputed from now. A run already in flight is not affected.");
}

TEST(ScheduleText, TheRowLimitKeepsNumericCharactersAndReadsOnlyZeroToNine)
{
    // Other characters are dropped before reading, so "12a3" is 123 and "-7" is 7, never negative.
    // Twenty nines do not fit in 64 bits and give 0, while the largest 64-bit value is still read
    // exactly. A 0 stands for no usable limit.
    const std::vector<std::pair<const char*, std::int64_t>> cases{
        {"5000", 5000}, {"12a3", 123}, {"5,000", 5000}, {"5 000", 5000}, {"-7", 7},
        {"", 0},        {"abc", 0},    {"99999999999999999999", 0},      {"9223372036854775807", INT64_MAX},
    };
    for (const auto& [typed, limit] : cases)
        EXPECT_EQ(rowLimitFromText(QString::fromUtf8(typed)), limit) << typed;
    // Numeric characters that are not "0" to "9" are kept, and leave nothing readable: Arabic-Indic digits,
    // a fraction, a superscript, a mathematical digit beyond the first plane.
    for (const char* other : {"\u0661\u0662", "5\u00BD", "10\u00B2", "1\U0001D7CE"})
        EXPECT_EQ(rowLimitFromText(QString::fromUtf8(other)), 0) << other;
}

TEST(ScheduleText, ReviewTextsAndPlanLookups)
{
    const std::vector<SavedPlan> plans{planRecord("plan-1", "Orders", "shop_copy")};
    NewSchedule d;
    d.planID = "plan-1";
    EXPECT_EQ(planName(plans, "plan-1"), "Orders");
    // An unknown plan gets a dash where a name stands alone, but words where the target is part of
    // a sentence.
    EXPECT_EQ(planName(plans, "gone"), QString::fromUtf8("\u2014"));
    EXPECT_EQ(targetName(plans, "gone"), "the target");
    EXPECT_EQ(planMenuLabel(plans[0]), QString::fromUtf8("Orders  \u2014  shop \u2192 shop_copy"));
    EXPECT_EQ(reviewAutoApply(d, english), QString::fromUtf8("No \u2014 compares only"));
    EXPECT_EQ(writeOrReport(d, "shop_copy", english),
              "This schedule only reports what differs. Nothing is written to the target.");
    // From here the draft may write, so the texts change from reporting to a grouped limit and the
    // database by name.
    d.autoApply = true;
    d.maxPlannedRows = 12000;
    EXPECT_EQ(reviewAutoApply(d, english), "Yes, up to 12,000 rows");
    EXPECT_EQ(writeOrReport(d, "shop_copy", english),
              "On this cadence, with nobody watching, this schedule may change up to 12,000 rows in shop_copy each "
              "time it runs. It never deletes.");
    EXPECT_EQ(ownerCheckReason(d, "shop_copy", english),
              "let this schedule write up to 12,000 rows in shop_copy with nobody present");
}

TEST(ScheduleText, TheZoneMenuListsTheCurrentZoneFirstAndEachZoneOnce)
{
    // The current zone comes first, then the usual zones, then the rest of the given list. Berlin
    // and UTC are in that list too but are not repeated, so Africa/Abidjan alone is added at the
    // end.
    const QStringList fromBerlin = zonesFrom("Europe/Berlin", {"Africa/Abidjan", "UTC", "Europe/Berlin"});
    EXPECT_EQ(fromBerlin, (QStringList{"Europe/Berlin", "America/New_York", "America/Chicago", "America/Denver",
                                       "America/Los_Angeles", "UTC", "Europe/London", "Asia/Tokyo",
                                       "Australia/Sydney", "Africa/Abidjan"}));
    const QStringList fromKolkata = zonesFrom("Asia/Kolkata", {});
    // Kolkata is not among the nine usual zones, so it makes ten. Berlin is one of the nine, which
    // is why it replaces nothing above but moves to the front.
    EXPECT_EQ(fromKolkata.size(), 10);
    EXPECT_EQ(fromKolkata.first(), "Asia/Kolkata");
    EXPECT_GT(zones().size(), 10) << "the system's zone database follows the usual zones";
}

} // namespace
} // namespace pindrel::test
