// Counts and durations as every screen of runs shows them.
#include "features/runs/format/RunFormat.h"
#include "features/runs/text/RunText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace pindrel::test {
namespace {

// Pins the exact wording of durations, grouped counts and the sentence on how long a run took. The
// duration cases sit in one table around the points where the format changes, and the sentence is
// built from a start, an end and the active time.
TEST(RunFormat, ElapsedAtEveryBoundary)
{
    struct Case { double seconds; const char* text; };
    // Below a second, milliseconds are cut off: 0.9996 s is 999.6 ms and reads 999. Below a
    // minute, tenths are rounded, so 59.96 reads 60.0s. From a minute on, whole seconds are
    // rounded before they are split: 3599.4 gives 59m 59s, while 3599.5 becomes 3600 and gives 1h
    // 0m 0s.
    const Case cases[] = {
        {0, "\u2014"}, {-5, "\u2014"}, {std::nan(""), "\u2014"},
        {0.25, "250 ms"}, {0.9996, "999 ms"}, {0.9999, "999 ms"}, {0.0004, "0 ms"},
        {1, "1.0s"}, {12.34, "12.3s"}, {9.96, "10.0s"}, {59.96, "60.0s"},
        {60, "1m 0s"}, {60.4, "1m 0s"}, {89.5, "1m 30s"}, {3600 - 0.6, "59m 59s"}, {3600 - 0.5, "1h 0m 0s"},
        {3661, "1h 1m 1s"}, {3725, "1h 2m 5s"}, {26 * 3600, "26h 0m 0s"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(runformat::elapsed(c.seconds), QString::fromUtf8(c.text)) << c.seconds;
}

TEST(RunFormat, ElapsedNeverFailsPastWhatItsCountsHold)
{
    // Neither value fits an integer, and converting such a double is undefined in C++. Only some
    // text is required, not a particular one.
    EXPECT_FALSE(runformat::elapsed(std::numeric_limits<double>::infinity()).isEmpty());
    EXPECT_FALSE(runformat::elapsed(1e300).isEmpty());
}

TEST(RunFormat, DecimalGroupsByLocale)
{
    // Locales are passed in, so the result does not depend on the machine's settings.
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale german(QLocale::German, QLocale::Germany);
    EXPECT_EQ(runformat::decimal(0, english), "0");
    EXPECT_EQ(runformat::decimal(1234567, english), "1,234,567");
    EXPECT_EQ(runformat::decimal(1234567, german), "1.234.567");
    EXPECT_EQ(runformat::decimal(-1234, english), "-1,234");
    EXPECT_EQ(runformat::decimal(std::numeric_limits<std::int64_t>::max(), english), "9,223,372,036,854,775,807");
}

TEST(RunFormat, TookDescriptionSaysWhetherTheRunWasStopped)
{
    const Timestamp start = runs::now();
    SnapshotRun run;
    run.startedAt = start;
    run.activeMs = 1500;
    // 10 s of wall time for 1.5 s of work: not interrupted (1.5 × 1.5 + 30 > 10).
    EXPECT_EQ(runtext::tookDescription(run, start + std::chrono::seconds(10)),
              "Start to finish, and 1.5s of it spent copying.");
    // The same limit is 1.5 × 1.5 + 30 = 32.25 s, and 120 s is past it, so the run counts as
    // stopped.
    EXPECT_EQ(runtext::tookDescription(run, start + std::chrono::seconds(120)),
              QString::fromUtf8("Start to finish, including time this run spent stopped. It spent 1.5s actually "
                                "copying \u2014 that is the figure that describes the link."));
    // With no active time the plain sentence is used even after 120 s, and the zero duration shows
    // as a dash.
    run.activeMs = 0;
    EXPECT_EQ(runtext::tookDescription(run, start + std::chrono::seconds(120)),
              QString::fromUtf8("Start to finish, and \u2014 of it spent copying."));
}

} // namespace
} // namespace pindrel::test
