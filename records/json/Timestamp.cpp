/*
 * Converts between RFC 3339 text and instants in UTC, to the microsecond. Reading checks the
 * fixed-position date and time first, then an optional fraction, then a required zone, and gives
 * nothing on a mismatch; writing throws outside the range. Both test the same two bounds, so
 * whatever is written can be read again.
 */
#include "records/json/Timestamp.h"

#include <cstdio>
#include <stdexcept>

namespace pindrel {
namespace {

// Reads exactly count decimal digits and leaves out untouched on failure, so callers must test the
// result before using it.
bool digits(std::string_view s, std::size_t pos, std::size_t count, int& out)
{
    if (pos + count > s.size())
        return false;
    int v = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (s[i] < '0' || s[i] > '9')
            return false;
        v = v * 10 + (s[i] - '0');
    }
    out = v;
    return true;
}

Timestamp firstWritable()
{
    using namespace std::chrono;
    return Timestamp{sys_days{year{0} / January / 1}};
}

Timestamp endOfWritable()
{
    using namespace std::chrono;
    return Timestamp{sys_days{year{10000} / January / 1}};
}

} // namespace

std::optional<Timestamp> parseTimestamp(std::string_view s)
{
    using namespace std::chrono;
    int y, mo, d, h, mi, sec;
    // The length test comes before the first direct index, and || stops at the first mismatch, so
    // no index passes the end.
    if (!digits(s, 0, 4, y) || s.size() < 19 || s[4] != '-' || !digits(s, 5, 2, mo) || s[7] != '-'
        || !digits(s, 8, 2, d) || (s[10] != 'T' && s[10] != 't') || !digits(s, 11, 2, h) || s[13] != ':' || !digits(s, 14, 2, mi)
        || s[16] != ':' || !digits(s, 17, 2, sec))
        return std::nullopt;
    const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
    // ok() refuses days such as 30 February; a leap second written as :60 is refused too.
    if (!date.ok() || h > 23 || mi > 59 || sec > 59)
        return std::nullopt;

    std::size_t pos = 19;
    microseconds fraction{0};
    if (pos < s.size() && s[pos] == '.') {
        ++pos;
        const std::size_t start = pos;
        long long scale = 100000, us = 0;
        while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
            // ".25" adds 2 * 100000 and 5 * 10000, giving 250000 microseconds. From the seventh
            // digit the scale is 0, so further digits are dropped, not rounded.
            us += (s[pos] - '0') * scale;
            scale /= 10;
            ++pos;
        }
        if (pos == start)
            return std::nullopt;
        fraction = microseconds{us};
    }
    if (pos >= s.size())
        return std::nullopt;
    minutes offset{0};
    if (s[pos] == 'Z' || s[pos] == 'z') {
        ++pos;
    } else if (s[pos] == '+' || s[pos] == '-') {
        const int sign = s[pos] == '-' ? -1 : 1;
        int oh, om;
        if (!digits(s, pos + 1, 2, oh))
            return std::nullopt;
        std::size_t mpos = pos + 3;
        if (mpos < s.size() && s[mpos] == ':')
            ++mpos;
        if (!digits(s, mpos, 2, om) || oh > 23 || om > 59)
            return std::nullopt;
        // "+05:30" and "+0530" both give 330 minutes, "-05:30" gives -330.
        offset = minutes{sign * (oh * 60 + om)};
        pos = mpos + 2;
    } else {
        return std::nullopt;
    }
    if (pos != s.size())
        return std::nullopt;
    const auto local = sys_days{date} + hours{h} + minutes{mi} + seconds{sec} + fraction;
    // Local time runs ahead of UTC by the offset: 10:00+02:00 is 08:00Z.
    const Timestamp instant{local - offset};
    // Only instants the writer can write back: an offset may move a year-0000 or year-9999 text past them.
    if (instant < firstWritable() || instant >= endOfWritable())
        return std::nullopt;
    return instant;
}

std::string formatTimestamp(Timestamp t)
{
    using namespace std::chrono;
    // Four-digit years only: the reader refuses anything else, so nothing is written that cannot be read.
    if (t < firstWritable() || t >= endOfWritable())
        throw std::out_of_range("the instant lies outside the years 0000 to 9999");
    // floor, unlike truncation, keeps the time of day non-negative before 1970: one microsecond
    // earlier than the epoch is 1969-12-31T23:59:59.999999.
    const auto day = floor<days>(t);
    const year_month_day ymd{day};
    const hh_mm_ss<microseconds> tod{t - day};
    char buf[48];
    const long long us = tod.subseconds().count();
    int n = std::snprintf(buf, sizeof buf, "%04d-%02u-%02uT%02lld:%02lld:%02lld", static_cast<int>(ymd.year()),
                          static_cast<unsigned>(ymd.month()), static_cast<unsigned>(ymd.day()),
                          static_cast<long long>(tod.hours().count()), static_cast<long long>(tod.minutes().count()),
                          static_cast<long long>(tod.seconds().count()));
    // 500000 is written as .500, 1500 as .001500, and 0 gives no fraction.
    if (us % 1000 == 0 && us != 0)
        n += std::snprintf(buf + n, sizeof buf - n, ".%03lld", us / 1000);
    else if (us != 0)
        n += std::snprintf(buf + n, sizeof buf - n, ".%06lld", us);
    std::snprintf(buf + n, sizeof buf - n, "Z");
    return buf;
}

} // namespace pindrel
