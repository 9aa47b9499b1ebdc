/*
 * Formats a moment as a medium date with a short time through ICU, converting the Qt locale, the
 * timestamp and the zone id on the way in and the text on the way out.
 */
#include "features/schedules/text/DateText.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>

namespace pindrel::scheduletext {
namespace {

UDate icuDate(Timestamp t)
{
    // UDate counts milliseconds since the epoch as a double; anything finer is cut off.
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

QString shortDateTime(Timestamp when, const QLocale& locale, const QByteArray& zone)
{
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateTimeInstance(icu::DateFormat::kMedium, icu::DateFormat::kShort, icuLocale(locale)));
    if (!format)
        return {};
    // The format takes ownership of the zone. ICU answers an unknown id with GMT rather than null,
    // so a bad id shifts the time shown instead of failing.
    format->adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zone.toStdString())));
    icu::UnicodeString text;
    format->format(icuDate(when), text);
    return fromIcu(text);
}

} // namespace pindrel::scheduletext
