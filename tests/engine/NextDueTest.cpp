// When schedules come due: wall-clock cadences in their own zone, across clock changes, short months
// and the walk over due times missed while asleep.

#include "engine/schedules/CadenceSentence.h"
#include "engine/schedules/NextDue.h"

#include <gtest/gtest.h>

namespace pindrel::engine {
namespace {

// Checks when a schedule next comes due, which cadences are refused, how missed due times are
// counted and how a cadence is put into words. The small builders make schedules that differ only
// in what a case is about, and instants are given as UTC text. Everything runs on fixed times, so
// the clock and zone of the machine play no part in the expected values. An instant that does not
// parse is not caught here, so the texts must be valid.
Timestamp at(const char* text) { return *parseTimestamp(text); }

// The minute counts from local midnight in the given zone: 120 is 02:00 and 1439 is 23:59.
DaemonSchedule wallClock(const std::string& cadence, std::int64_t minute, const std::string& zone)
{
    DaemonSchedule s;
    s.cadence = cadence;
    s.minute = minute;
    s.timezone = zone;
    return s;
}

// One bit per weekday, from Sunday as 1 to Saturday as 64; 2 | 32 is Monday and Friday.
DaemonSchedule weekly(std::int64_t bits, std::int64_t minute)
{
    auto s = wallClock("weekly", minute, "UTC");
    s.weekdays = bits;
    return s;
}

DaemonSchedule monthly(std::int64_t day)
{
    auto s = wallClock("monthly", 0, "UTC");
    s.monthDay = day;
    return s;
}

// An interval counts in elapsed seconds and sets neither a zone nor a minute.
DaemonSchedule every(std::int64_t seconds)
{
    DaemonSchedule s;
    s.cadence = "interval";
    s.intervalSeconds = seconds;
    return s;
}

struct DueCase {
    const char* what;
    DaemonSchedule schedule;
    const char* after;
    const char* expected;
};

TEST(NextDue, FirstDueInstantAfter)
{
    // Minute 150 is 02:30. In Berlin on 30 March 2025 the clock jumps from 02:00 to 03:00 at 01:00
    // UTC, so the run falls on that instant. On 26 October 02:30 comes twice, at 00:30 and 01:30
    // UTC, and only the first counts; asked from 00:30, the answer is the next day. The result is
    // strictly later than the instant asked from.
    const DueCase cases[] = {
        {"daily before the spring change (CET)", wallClock("daily", 120, "Europe/Berlin"), "2025-03-28T12:00:00Z",
         "2025-03-29T01:00:00Z"},
        {"daily in the spring gap runs when the gap ends", wallClock("daily", 150, "Europe/Berlin"),
         "2025-03-29T12:00:00Z", "2025-03-30T01:00:00Z"},
        {"daily after the spring change (CEST)", wallClock("daily", 540, "Europe/Berlin"), "2025-03-30T06:00:00Z",
         "2025-03-30T07:00:00Z"},
        {"daily in the autumn overlap runs at the first occurrence", wallClock("daily", 150, "Europe/Berlin"),
         "2025-10-25T12:00:00Z", "2025-10-26T00:30:00Z"},
        {"the second occurrence of an overlap is not a second run", wallClock("daily", 150, "Europe/Berlin"),
         "2025-10-26T00:30:00Z", "2025-10-27T01:30:00Z"},
        {"the local day is not the UTC day", wallClock("daily", 30, "Europe/Berlin"), "2025-01-05T23:00:00Z",
         "2025-01-05T23:30:00Z"},
        {"New York's gap", wallClock("daily", 150, "America/New_York"), "2025-03-08T12:00:00Z",
         "2025-03-09T07:00:00Z"},
        {"UTC, strictly after", wallClock("daily", 1439, "UTC"), "2025-12-31T23:59:00Z", "2026-01-01T23:59:00Z"},
        {"weekly Monday and Friday from a Tuesday", weekly(2 | 32, 480), "2025-01-07T00:00:00Z",
         "2025-01-10T08:00:00Z"},
        {"weekly Sunday is bit 0", weekly(1, 0), "2025-01-04T12:00:00Z", "2025-01-05T00:00:00Z"},
        {"weekly Saturday just after its run waits a week", weekly(64, 480), "2025-01-04T09:00:00Z",
         "2025-01-11T08:00:00Z"},
        {"monthly 31 in February", monthly(31), "2025-02-01T00:00:00Z", "2025-02-28T00:00:00Z"},
        {"monthly 31 in a leap February", monthly(31), "2024-02-01T00:00:00Z", "2024-02-29T00:00:00Z"},
        {"monthly 31 after February's run", monthly(31), "2025-02-28T00:00:00Z", "2025-03-31T00:00:00Z"},
        {"monthly 30 in a 31-day month", monthly(30), "2025-01-30T00:00:01Z", "2025-02-28T00:00:00Z"},
        {"interval", every(3600), "2025-01-01T10:15:00Z", "2025-01-01T11:15:00Z"},
    };
    for (const auto& c : cases) {
        // Shows first that the cadence is usable, so a wrong instant below cannot be blamed on a
        // refused schedule.
        ASSERT_FALSE(cadenceProblem(c.schedule)) << c.what;
        EXPECT_EQ(formatTimestamp(nextDue(c.schedule, at(c.after))), c.expected) << c.what;
    }
}

TEST(NextDue, UnusableCadencesAreNamed)
{
    auto zone = wallClock("daily", 120, "Mars/Olympus_Mons");
    auto capital = wallClock("Daily", 120, "UTC");
    auto noDays = weekly(0, 120);
    // 128 is the bit after Saturday and stands for no day.
    auto tooManyDays = weekly(128, 120);
    // 1440 would be the midnight of the next day; the last minute of a day is 1439.
    auto lateMinute = wallClock("daily", 1440, "UTC");
    auto noMinute = wallClock("daily", 0, "UTC");
    // Minute 0 is a valid midnight, so a missing minute has to be absent and not zero.
    noMinute.minute.reset();
    auto noZone = wallClock("monthly", 0, "");
    // The day is set so that the zone is the only fault left to report.
    noZone.monthDay = 1;
    const std::pair<DaemonSchedule, const char*> cases[] = {
        {zone, "Mars/Olympus_Mons"},   {capital, "\"Daily\""},      {noDays, "weekly"},
        {tooManyDays, "weekly"},       {lateMinute, "1439"},        {noMinute, "minute"},
        {monthly(0), "month"},         {monthly(32), "month"},      {every(59), "60 seconds"},
        {noZone, "time zone"},         {wallClock("daily", 0, "../../../etc/localtime"), "not known"},
    };
    // Each message must name the part at fault, so a refusal for some other reason fails the case.
    for (const auto& [schedule, named] : cases) {
        const auto problem = cadenceProblem(schedule);
        ASSERT_TRUE(problem) << named;
        EXPECT_NE(problem->find(named), std::string::npos) << *problem;
    }
}

TEST(NextDue, AcceptsEveryZoneASystemNamesAsItsOwn)
{
    // A Debian system set to UTC calls its zone "Etc/UTC", a name the zone list leaves out.
    for (const char* zone : {"Etc/UTC", "UTC", "Europe/Berlin", "America/Argentina/Buenos_Aires"})
        EXPECT_FALSE(cadenceProblem(wallClock("daily", 120, zone))) << zone;
}

TEST(NextDue, WalksTheDueTimesMissedWhileAsleep)
{
    auto interval = every(3600);
    // Due at 06:30, 07:30, 08:30 and 09:30, so 4 have passed by 10:00; the latest is 09:30 and the
    // next 10:30.
    interval.nextDueAt = at("2025-01-01T06:30:00Z");
    auto walked = duePassed(interval, at("2025-01-01T10:00:00Z"));
    EXPECT_EQ(walked.passed, 4);
    EXPECT_EQ(formatTimestamp(*walked.latest), "2025-01-01T09:30:00Z");
    EXPECT_EQ(formatTimestamp(walked.next), "2025-01-01T10:30:00Z");

    auto daily = wallClock("daily", 120, "Europe/Berlin");
    daily.nextDueAt = at("2025-03-28T01:00:00Z");
    walked = duePassed(daily, at("2025-03-31T12:00:00Z"));
    EXPECT_EQ(walked.passed, 4); // 28th, 29th, 30th (in the gap) and 31st
    // 02:00 in Berlin is 01:00 UTC before the change and 00:00 UTC after it, so the next run moves
    // an hour in UTC.
    EXPECT_EQ(formatTimestamp(walked.next), "2025-04-01T00:00:00Z");

    // One second before the due time nothing has passed: there is no latest, and the next stays
    // the stored due time.
    walked = duePassed(daily, at("2025-03-28T00:59:59Z"));
    EXPECT_EQ(walked.passed, 0);
    EXPECT_FALSE(walked.latest);
    EXPECT_EQ(walked.next, daily.nextDueAt);
}

TEST(CadenceSentence, DescribesEachCadence)
{
    auto daily = wallClock("daily", 120, "Europe/Berlin");
    EXPECT_EQ(cadenceSentence(daily), "Every day at 02:00 (Europe/Berlin)");
    // 565 minutes are 9 hours and 25 minutes.
    EXPECT_EQ(cadenceSentence(weekly(2 | 8 | 32, 565)), "Every Monday, Wednesday and Friday at 09:25 (UTC)");
    // Sunday has the lowest bit but is named after Saturday, so the sentence does not follow the
    // order of the bits.
    EXPECT_EQ(cadenceSentence(weekly(1 | 64, 0)), "Every Saturday and Sunday at 00:00 (UTC)");
    EXPECT_EQ(cadenceSentence(monthly(31)),
              "On the 31st of every month at 00:00 (UTC), or the month's last day when it is shorter");
    EXPECT_EQ(cadenceSentence(every(900)), "Every 15 minutes");
    EXPECT_EQ(cadenceSentence(every(3600)), "Every hour");
    // 90 seconds are not a whole number of minutes, so they stay in seconds, while 900 become 15
    // minutes.
    EXPECT_EQ(cadenceSentence(every(90)), "Every 90 seconds");
}

} // namespace
} // namespace pindrel::engine
