/*
 * Words the distance between two moments with ICU. relativeTime tries the calendar units from the
 * largest to the smallest, keeps the first whole difference that is not zero, and has ICU format
 * it in the locale. An ICU failure on the way gives an empty string.
 */
#include "features/runs/format/RelativeTime.h"

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/reldatefmt.h>
#include <unicode/unistr.h>

#include <array>
#include <memory>
#include <string>
#include <utility>

namespace pindrel::runformat {
namespace {

// The order decides the result, because the first unit with a difference wins: ten days ago is -1
// week here, not -10 days.
constexpr std::array kUnits{
    std::pair{UCAL_YEAR, UDAT_REL_UNIT_YEAR},         std::pair{UCAL_MONTH, UDAT_REL_UNIT_MONTH},
    std::pair{UCAL_WEEK_OF_YEAR, UDAT_REL_UNIT_WEEK}, std::pair{UCAL_DATE, UDAT_REL_UNIT_DAY},
    std::pair{UCAL_HOUR_OF_DAY, UDAT_REL_UNIT_HOUR},  std::pair{UCAL_MINUTE, UDAT_REL_UNIT_MINUTE},
    std::pair{UCAL_SECOND, UDAT_REL_UNIT_SECOND},
};

// ICU counts time as a double of milliseconds since the epoch; finer parts are cut off.
UDate icuDate(Timestamp t)
{
    return static_cast<UDate>(std::chrono::duration_cast<std::chrono::milliseconds>(t.time_since_epoch()).count());
}

} // namespace

QString relativeTime(Timestamp when, Timestamp now, const QLocale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    // The C locale reads as plain English, not as ICU's terse root forms.
    const std::string name = locale.language() == QLocale::C ? "en_US_POSIX" : locale.name().toStdString();
    const icu::Locale icuLocale(name.c_str());
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(icuLocale, status));
    if (U_FAILURE(status))
        return {};
    // A failure here surfaces at the first check in the loop, since ICU calls do nothing once
    // handed a failed status.
    calendar->setTime(icuDate(now), status);

    double amount = 0;
    URelativeDateTimeUnit unit = UDAT_REL_UNIT_SECOND;
    for (const auto& [field, relativeUnit] : kUnits) {
        // Negative when the moment lies before now. 90 minutes ago gives 0 for years down to days,
        // then -1 for hours, and the loop stops there. If every unit gives 0, the amount stays at
        // zero seconds.
        const int32_t difference = calendar->fieldDifference(icuDate(when), field, status);
        if (U_FAILURE(status))
            return {};
        if (difference != 0) {
            amount = difference;
            unit = relativeUnit;
            break;
        }
    }

    icu::RelativeDateTimeFormatter formatter(icuLocale, nullptr, UDAT_STYLE_SHORT, UDISPCTX_CAPITALIZATION_NONE,
                                             status);
    if (U_FAILURE(status))
        return {};
    icu::UnicodeString text;
    // formatNumeric keeps the number, where format may choose a word such as "yesterday".
    formatter.formatNumeric(amount, unit, text, status);
    if (U_FAILURE(status))
        return {};
    std::string out;
    text.toUTF8String(out);
    return QString::fromStdString(out);
}

} // namespace pindrel::runformat
