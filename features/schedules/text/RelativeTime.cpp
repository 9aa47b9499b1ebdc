/*
 * Words the distance between two moments in the largest calendar unit that fits, and also formats
 * a moment as an absolute date and time. relativeTime() sets an ICU calendar to `now`, walks the
 * units from years down to seconds and hands the first difference to ICU's relative formatter. An
 * ICU failure on that path gives an empty string.
 */
#include "features/schedules/text/RelativeTime.h"

#include <unicode/calendar.h>
#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/reldatefmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <array>
#include <memory>
#include <utility>

namespace pindrel::scheduletext {
namespace {

// The order must stay from largest to smallest, as the search stops at the first unit that
// differs.
constexpr std::array kUnits{
    std::pair{UCAL_YEAR, UDAT_REL_UNIT_YEAR},         std::pair{UCAL_MONTH, UDAT_REL_UNIT_MONTH},
    std::pair{UCAL_WEEK_OF_YEAR, UDAT_REL_UNIT_WEEK}, std::pair{UCAL_DATE, UDAT_REL_UNIT_DAY},
    std::pair{UCAL_HOUR_OF_DAY, UDAT_REL_UNIT_HOUR},  std::pair{UCAL_MINUTE, UDAT_REL_UNIT_MINUTE},
    std::pair{UCAL_SECOND, UDAT_REL_UNIT_SECOND},
};

UDate icuDate(Timestamp t)
{
    return static_cast<UDate>(std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count());
}

icu::Locale icuLocale(const QLocale& locale)
{
    // The C locale (no language set) reads as plain English, not as ICU's terse root forms.
    const std::string name = locale.language() == QLocale::C ? "en_US_POSIX" : locale.name().toStdString();
    return icu::Locale(name.c_str());
}

QString fromIcu(const icu::UnicodeString& text)
{
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

} // namespace

QString relativeTime(Timestamp when, Timestamp now, const QLocale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    const icu::Locale loc = icuLocale(locale);
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(loc, status));
    if (U_FAILURE(status))
        return {};
    calendar->setTime(icuDate(now), status);

    // fieldDifference moves the calendar on by the difference it finds, so each unit counts what the
    // larger ones left; the first that is not zero is the one shown.
    double amount = 0;
    // Equal moments leave every difference at zero and are worded as 0 seconds.
    URelativeDateTimeUnit unit = UDAT_REL_UNIT_SECOND;
    for (const auto& [field, relativeUnit] : kUnits) {
        const int32_t difference = calendar->fieldDifference(icuDate(when), field, status);
        if (U_FAILURE(status))
            return {};
        // From 10:00 to 11:30 the hour gives 1 and the remaining 30 minutes are dropped; from
        // 10:00 back to 9:15 the hour gives 0 and the minute -45, the sign marking the past.
        if (difference != 0) {
            amount = difference;
            unit = relativeUnit;
            break;
        }
    }

    icu::RelativeDateTimeFormatter formatter(loc, nullptr, UDAT_STYLE_SHORT, UDISPCTX_CAPITALIZATION_NONE, status);
    if (U_FAILURE(status))
        return {};
    icu::UnicodeString text;
    // formatNumeric keeps the number in the text, so a day back reads as "1 day ago" and not
    // "yesterday".
    formatter.formatNumeric(amount, unit, text, status);
    return U_FAILURE(status) ? QString() : fromIcu(text);
}

QString shortDateTime(Timestamp when, const QLocale& locale, const QByteArray& zone)
{
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateTimeInstance(icu::DateFormat::kMedium, icu::DateFormat::kShort, icuLocale(locale)));
    if (!format)
        return {};
    format->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone.toStdString())));
    icu::UnicodeString text;
    format->format(icuDate(when), text);
    return fromIcu(text);
}

} // namespace pindrel::scheduletext
