#include "design/format/RelativeTime.h"

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/reldatefmt.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>

namespace pindrel {
namespace {

using namespace std::chrono_literals;

/// How far ahead of our clock a moment may lie and still be "now": the engine's clock is not ours.
constexpr auto kClockSkew = 2s;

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

QString justNow() { return QStringLiteral("just now"); }

/// "5m ago", "3h ago", "2d ago" from whole seconds of age (at least a minute).
QString compactAge(std::int64_t seconds)
{
    if (seconds < 3600)
        return QString::number(seconds / 60) + QStringLiteral("m ago");
    if (seconds < 86400)
        return QString::number(seconds / 3600) + QStringLiteral("h ago");
    return QString::number(seconds / 86400) + QStringLiteral("d ago");
}

QString phrase(Timestamp when, Timestamp now, UDateRelativeDateTimeFormatterStyle width, const QLocale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    // The C locale reads as plain English, not as ICU's terse root forms ("+3 h").
    const std::string name = locale.language() == QLocale::C ? "en_US_POSIX" : locale.name().toStdString();
    const icu::Locale icuLocale(name.c_str());
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(icuLocale, status));
    if (U_FAILURE(status))
        return {};
    calendar->setTime(icuDate(now), status);

    // The calendar's own differences, largest first: 364 days is 11 months and some days, not 12 months.
    double amount = 0;
    URelativeDateTimeUnit unit = UDAT_REL_UNIT_SECOND;
    for (const auto& [field, relativeUnit] : kUnits) {
        const int32_t difference = calendar->fieldDifference(icuDate(when), field, status);
        if (U_FAILURE(status))
            return {};
        if (difference != 0) {
            amount = difference;
            unit = relativeUnit;
            break;
        }
    }

    icu::RelativeDateTimeFormatter formatter(icuLocale, nullptr, width, UDISPCTX_CAPITALIZATION_NONE, status);
    if (U_FAILURE(status))
        return {};
    icu::UnicodeString text;
    formatter.formatNumeric(amount, unit, text, status);
    if (U_FAILURE(status))
        return {};
    std::string out;
    text.toUTF8String(out);
    return QString::fromStdString(out);
}

} // namespace

QString relativeTime(Timestamp when, Timestamp now, RelativeStyle style, const QLocale& locale)
{
    const std::int64_t age = std::chrono::duration_cast<std::chrono::seconds>(now - when).count();
    switch (style) {
    case RelativeStyle::age:
        return age < 60 ? justNow() : compactAge(age);
    case RelativeStyle::ageInSeconds:
        return age < 60 ? QString::number(std::max<std::int64_t>(age, 0)) + QStringLiteral("s ago") : compactAge(age);
    case RelativeStyle::abbreviated:
    case RelativeStyle::full:
        break;
    }
    if (when > now - 1s && when <= now + kClockSkew)
        return justNow();
    return phrase(when, now, style == RelativeStyle::full ? UDAT_STYLE_LONG : UDAT_STYLE_SHORT, locale);
}

} // namespace pindrel
