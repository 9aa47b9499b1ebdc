#include "engine/schedules/NextDue.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

#include <algorithm>
#include <chrono>

namespace pindrel::engine {
namespace {

using std::chrono::seconds;

// A monthly cadence matches within 31 days, a weekly one within 7; the margin covers both.
constexpr int kDaysSearched = 400;
// Protects the walk over a very long sleep of a wall-clock cadence (about 27 years of daily runs).
constexpr std::int64_t kMostSteps = 10000;

bool looksLikeZoneName(const std::string& name)
{
    static const QRegularExpression shape(QStringLiteral("^[A-Za-z][A-Za-z0-9_+-]*(/[A-Za-z0-9][A-Za-z0-9_+-]*)*$"));
    return shape.match(QString::fromStdString(name)).hasMatch();
}

QTimeZone zoneOf(const DaemonSchedule& s) { return QTimeZone(QByteArray::fromStdString(s.timezone)); }

std::int64_t secondsOf(Timestamp t) { return std::chrono::floor<seconds>(t.time_since_epoch()).count(); }

Timestamp fromSeconds(std::int64_t s) { return Timestamp(seconds(s)); }

int offsetAt(const QTimeZone& zone, std::int64_t secs)
{
    return zone.offsetFromUtc(QDateTime::fromSecsSinceEpoch(secs, QTimeZone::utc()));
}

/// The instant of a wall-clock time in the zone: its first occurrence, or, when the clocks jump over it,
/// the instant the jump ends.
std::int64_t wallToInstant(const QTimeZone& zone, QDate day, int minute)
{
    const std::int64_t naive = QDateTime(day, QTime(minute / 60, minute % 60), QTimeZone::utc()).toSecsSinceEpoch();
    // The offsets a day either side; a zone changes its offset at most once in that span.
    const int before = offsetAt(zone, naive - 86400);
    const int after = offsetAt(zone, naive + 86400);
    const std::int64_t first = naive - std::max(before, after);
    const std::int64_t second = naive - std::min(before, after);
    if (offsetAt(zone, first) == naive - first)
        return first;
    if (offsetAt(zone, second) == naive - second)
        return second;
    // In the gap: the transition lies between the two candidates.
    const QTimeZone::OffsetData jump =
        zone.nextTransition(QDateTime::fromSecsSinceEpoch(first - 1, QTimeZone::utc()));
    if (jump.atUtc.isValid())
        return jump.atUtc.toSecsSinceEpoch();
    return second;
}

bool dayMatches(const DaemonSchedule& s, QDate day)
{
    if (s.cadence == "daily")
        return true;
    if (s.cadence == "weekly")
        return (*s.weekdays >> (day.dayOfWeek() % 7)) & 1; // Qt counts Monday 1 to Sunday 7
    const int wanted = static_cast<int>(std::min<std::int64_t>(*s.monthDay, day.daysInMonth()));
    return day.day() == wanted;
}

} // namespace

std::optional<std::string> cadenceProblem(const DaemonSchedule& s)
{
    if (s.cadence == "interval") {
        if (!s.intervalSeconds)
            return "An interval schedule needs \"interval_seconds\".";
        if (*s.intervalSeconds < kMinimumIntervalSeconds)
            return "The interval must be at least " + std::to_string(kMinimumIntervalSeconds) + " seconds.";
        if (*s.intervalSeconds > kMaximumIntervalSeconds)
            return "The interval must be at most " + std::to_string(kMaximumIntervalSeconds) + " seconds (366 days).";
        return std::nullopt;
    }
    if (s.cadence != "daily" && s.cadence != "weekly" && s.cadence != "monthly")
        return "The cadence \"" + s.cadence + "\" is not one of \"interval\", \"daily\", \"weekly\" or \"monthly\".";
    if (!s.minute)
        return "A " + s.cadence + " schedule needs a time of day (\"minute\").";
    if (*s.minute < 0 || *s.minute > 1439)
        return "The time of day must be between 0 and 1439 minutes after midnight.";
    if (s.cadence == "weekly" && (!s.weekdays || *s.weekdays < 1 || *s.weekdays > 127))
        return "A weekly schedule needs at least one day (\"weekdays\" from 1 to 127).";
    if (s.cadence == "monthly" && (!s.monthDay || *s.monthDay < 1 || *s.monthDay > 31))
        return "A monthly schedule needs a day of the month from 1 to 31 (\"month_day\").";
    if (s.timezone.empty())
        return "A " + s.cadence + " schedule needs a time zone.";
    // Whether the zone loads, not whether the zone list names it: the list leaves out names such as "Etc/UTC".
    // The name is read as a path below the zone folder, so it must look like a zone name first.
    if (!looksLikeZoneName(s.timezone) || !zoneOf(s).isValid())
        return "The time zone \"" + s.timezone + "\" is not known.";
    return std::nullopt;
}

Timestamp nextDue(const DaemonSchedule& s, Timestamp after)
{
    if (s.cadence == "interval")
        return after + seconds(*s.intervalSeconds);
    const QTimeZone zone = zoneOf(s);
    const std::int64_t from = secondsOf(after);
    // The day before too: `after` may lie in the first hours of a local day whose run belongs to it.
    QDate day = QDateTime::fromSecsSinceEpoch(from, zone).date().addDays(-1);
    const int minute = static_cast<int>(*s.minute);
    for (int i = 0; i < kDaysSearched; ++i, day = day.addDays(1)) {
        if (!dayMatches(s, day))
            continue;
        const std::int64_t at = wallToInstant(zone, day, minute);
        if (fromSeconds(at) > after)
            return fromSeconds(at);
    }
    return after + std::chrono::days(1); // unreachable for a usable cadence
}

DuePassed duePassed(const DaemonSchedule& s, Timestamp now)
{
    DuePassed out;
    Timestamp at = s.nextDueAt;
    if (at > now) {
        out.next = at;
        return out;
    }
    if (s.cadence == "interval") {
        const auto step = seconds(*s.intervalSeconds);
        out.passed = (now - at) / step + 1;
        out.latest = at + step * (out.passed - 1);
        out.next = *out.latest + step;
        return out;
    }
    while (at <= now) {
        ++out.passed;
        out.latest = at;
        if (out.passed >= kMostSteps) {
            at = nextDue(s, now);
            break;
        }
        at = nextDue(s, at);
    }
    out.next = at;
    return out;
}

} // namespace pindrel::engine
