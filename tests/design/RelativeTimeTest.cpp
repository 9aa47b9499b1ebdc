// Every screen's relative times come from one function; each style is the wording a screen uses, on one rule
// for units and for what counts as now.
#include "design/format/RelativeTime.h"

#include <gtest/gtest.h>

using namespace pindrel;
using namespace std::chrono_literals;

namespace {

Timestamp at(const char* text) { return *parseTimestamp(text); }

struct StyleCase {
    std::chrono::microseconds offset; // when, from now
    RelativeStyle style;
    const char* text;
};

} // namespace

TEST(RelativeTime, EachStyleOnAnInjectedNow)
{
    using S = RelativeStyle;
    const Timestamp now = at("2026-12-15T10:00:00Z");
    const StyleCase cases[] = {
        // At now, or a little after it (another clock's now), is never a time ahead.
        {0s, S::abbreviated, "just now"},
        {300ms, S::abbreviated, "just now"},
        {1500ms, S::abbreviated, "just now"},
        {-400ms, S::abbreviated, "just now"},
        {0s, S::full, "just now"},
        {2s, S::full, "just now"},
        // Truly ahead or ago.
        {5s, S::abbreviated, "in 5 sec."},
        {-30s, S::abbreviated, "30 sec. ago"},
        {-1s, S::abbreviated, "1 sec. ago"},
        {3h, S::abbreviated, "in 3 hr."},
        {-3h, S::abbreviated, "3 hr. ago"},
        {48h, S::abbreviated, "in 2 days"},
        {-3h, S::full, "3 hours ago"},
        {3h + 20min, S::full, "in 3 hours"},
        // Calendar units: 364 days back is 11 months and some days; 365 is a year.
        {-364 * 24h, S::full, "11 months ago"},
        {-364 * 24h, S::abbreviated, "11 mo. ago"},
        {-365 * 24h, S::full, "1 year ago"},
        // Ages in whole units, "just now" under a minute.
        {30s, S::age, "just now"},
        {-59s, S::age, "just now"},
        {-59500ms, S::age, "just now"},
        {-60s, S::age, "1m ago"},
        {-3599s, S::age, "59m ago"},
        {-3600s, S::age, "1h ago"},
        {-86399s, S::age, "23h ago"},
        {-86400s, S::age, "1d ago"},
        {-200000s, S::age, "2d ago"},
        // Ages counted in seconds under a minute; the future counts as 0.
        {30s, S::ageInSeconds, "0s ago"},
        {0s, S::ageInSeconds, "0s ago"},
        {-59s, S::ageInSeconds, "59s ago"},
        {-60s, S::ageInSeconds, "1m ago"},
        {-3600s, S::ageInSeconds, "1h ago"},
        {-86400s, S::ageInSeconds, "1d ago"},
    };
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    for (const StyleCase& c : cases)
        EXPECT_EQ(relativeTime(now + c.offset, now, c.style, english), QString::fromUtf8(c.text))
            << c.offset.count() << " us, style " << static_cast<int>(c.style);
}

TEST(RelativeTime, TheLocaleWordsThePhrase)
{
    const Timestamp now = at("2026-12-15T10:00:00Z");
    EXPECT_EQ(relativeTime(now + 3h, now, RelativeStyle::abbreviated, QLocale(QLocale::German, QLocale::Germany)),
              "in 3 Std.");
    EXPECT_EQ(relativeTime(now - 3h, now, RelativeStyle::full, QLocale::c()), "3 hours ago");
}
