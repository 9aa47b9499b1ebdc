/*
 * Turns a schedule's cadence into one English sentence, put together from small word helpers. The
 * optional fields are read without a check, so cadenceProblem must have found nothing wrong with
 * the schedule first. A cadence other than interval, daily or weekly is worded as monthly.
 */
#include "engine/schedules/CadenceSentence.h"

#include <array>
#include <cstdio>
#include <vector>

namespace pindrel::engine {
namespace {

// A count of one drops the number: "Every day", but "Every 2 days".
std::string plural(std::int64_t n, const std::string& unit)
{
    return n == 1 ? unit : std::to_string(n) + " " + unit + "s";
}

// Picks the largest unit that divides evenly: 7200 gives 2 hours, while 5400 is not a whole number
// of hours and gives 90 minutes.
std::string intervalWords(std::int64_t secs)
{
    if (secs % 86400 == 0)
        return plural(secs / 86400, "day");
    if (secs % 3600 == 0)
        return plural(secs / 3600, "hour");
    if (secs % 60 == 0)
        return plural(secs / 60, "minute");
    return plural(secs, "second");
}

std::string clock(std::int64_t minute)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>(minute / 60), static_cast<int>(minute % 60));
    return text;
}

std::string ordinal(std::int64_t n)
{
    const char* suffix = "th";
    // 11, 12 and 13 keep "th", while 21 becomes 21st.
    if (n % 100 < 11 || n % 100 > 13) {
        if (n % 10 == 1)
            suffix = "st";
        else if (n % 10 == 2)
            suffix = "nd";
        else if (n % 10 == 3)
            suffix = "rd";
    }
    return std::to_string(n) + suffix;
}

std::string days(std::int64_t bits)
{
    if (bits == 127)
        return "day";
    // Bit 0 is Sunday and bit 6 Saturday, so 62 (2+4+8+16+32) is Monday to Friday.
    if (bits == 62)
        return "weekday";
    if (bits == 65)
        return "Saturday and Sunday";
    static const std::array<const char*, 7> names = {"Sunday", "Monday", "Tuesday", "Wednesday",
                                                     "Thursday", "Friday", "Saturday"};
    std::vector<std::string> chosen;
    // Monday first, Sunday last, as a week is read.
    for (int i : {1, 2, 3, 4, 5, 6, 0})
        if ((bits >> i) & 1)
            chosen.emplace_back(names[i]);
    std::string out;
    // 42 (2+8+32) gives "Monday, Wednesday and Friday".
    for (std::size_t i = 0; i < chosen.size(); ++i) {
        if (i > 0)
            out += i + 1 == chosen.size() ? " and " : ", ";
        out += chosen[i];
    }
    return out;
}

} // namespace

std::string cadenceSentence(const DaemonSchedule& s)
{
    if (s.cadence == "interval")
        return "Every " + intervalWords(*s.intervalSeconds);
    const std::string at = " at " + clock(*s.minute) + " (" + s.timezone + ")";
    if (s.cadence == "daily")
        return "Every day" + at;
    if (s.cadence == "weekly")
        return "Every " + days(*s.weekdays) + at;
    std::string out = "On the " + ordinal(*s.monthDay) + " of every month" + at;
    // February can end at 28, so a later day may not exist in a month; nextDue then takes the last
    // day.
    if (*s.monthDay > 28)
        out += ", or the month's last day when it is shorter";
    return out;
}

} // namespace pindrel::engine
