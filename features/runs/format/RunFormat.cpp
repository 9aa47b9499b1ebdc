/*
 * Turns counts, durations and engine words into display text. The functions keep no state; decimal
 * follows the locale passed in, while elapsed writes its units and decimal point the same way
 * everywhere.
 */
#include "features/runs/format/RunFormat.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace pindrel::runformat {

QString decimal(std::int64_t value, const QLocale& locale)
{
    // A locale that yields no text falls back to plain ungrouped digits, so a count is not shown
    // as a blank.
    QString text = locale.toString(static_cast<qlonglong>(value));
    if (text.isEmpty())
        text = QString::number(static_cast<qlonglong>(value));
    return text;
}

QString elapsed(double seconds)
{
    // Written as a negation so that NaN gets the dash too, along with zero and negative values.
    if (!(seconds > 0))
        return QStringLiteral("\u2014");
    // The cast cuts off, so 0.2509 reads "250 ms".
    if (seconds < 1)
        return QString::number(static_cast<qlonglong>(seconds * 1000)) + QStringLiteral(" ms");
    if (seconds < 60) {
        // The C "%.1f" rounding, independent of the process's numeric locale.
        char buffer[32];
        const auto result = std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::fixed, 1);
        return QString::fromLatin1(buffer, static_cast<int>(result.ptr - buffer)) + QLatin1Char('s');
    }
    // Past what a 64-bit count of seconds holds, the largest count stands in.
    constexpr double limit = 9.2e18;
    // Rounded before it is split, so a part cannot come out as 60: 3599.6 becomes 3600 and reads
    // "1h 0m 0s", and 3725.4 becomes 3725 and reads "1h 2m 5s".
    const std::int64_t total = seconds < limit ? std::llround(seconds) : std::numeric_limits<std::int64_t>::max();
    const std::int64_t hours = total / 3600;
    const std::int64_t minutes = (total % 3600) / 60;
    const std::int64_t secs = total % 60;
    if (total < 3600)
        return QStringLiteral("%1m %2s").arg(minutes).arg(secs);
    return QStringLiteral("%1h %2m %3s").arg(hours).arg(minutes).arg(secs);
}

// Only white space starts a new word: "RUNNING late" becomes "Running Late", but "not_started"
// becomes "Not_started".
QString capitalised(const QString& text)
{
    QString out = text.toLower();
    bool start = true;
    for (QChar& c : out) {
        if (c.isSpace()) {
            start = true;
        } else if (start) {
            c = c.toUpper();
            start = false;
        }
    }
    return out;
}

} // namespace pindrel::runformat
