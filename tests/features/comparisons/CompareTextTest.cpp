/*
 * Checks the wording and rules that turn a comparison's state into text: status pill, drift
 * figure, help texts, durations, percentages, banner and titles. Each test starts from a fixture
 * run or table, changes the fields that matter and compares the result with the exact string, so a
 * change of wording must be made here too. Several tests keep changing one run step by step, so a
 * later expectation depends on what earlier lines left set. The functions get plain values, and no
 * engine or view takes part.
 */
#include "features/comparisons/text/CompareText.h"
#include "tests/features/comparisons/CompareFixtures.h"

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

using namespace comparetext;

// Fixed so that grouped figures read the same on every machine: 1234 must come out as "1,234"
// whatever the system's locale.
const QLocale english(QLocale::English, QLocale::UnitedStates);

// The cases fill this by position. Drift, skipped and failed share a type, so swapping two of them
// in a row still compiles and quietly tests something else.
struct RunCase {
    const char* name;
    const char* state;
    bool liveHere;
    bool inSync;
    std::int64_t drift;
    std::int64_t skipped;
    std::int64_t failed;
    Pill pill;
    DriftFigure figure;
};

Comparison runOf(const RunCase& c)
{
    Comparison run = comparisonRun("r", c.state);
    run.liveHere = c.liveHere;
    run.inSync = c.inSync;
    run.drift = c.drift;
    run.tablesSkipped = c.skipped;
    run.tablesFailed = c.failed;
    return run;
}

// Order matters where several rules fit. A run in sync with one table skipped still gets the "In
// Sync" pill, yet its figure loses the tint and carries the warning. The orphaned case shows that
// the ok tint on "0" doesn't need inSync: no drift, with nothing skipped or failed, is enough.
TEST(CompareText, PillAndDriftFigureFollowTheirFirstMatchingRule)
{
    const auto tinted = [](const char* text, StatusRole role, bool warning = false) {
        return DriftFigure{QString::fromUtf8(text), true, role, warning};
    };
    const auto untinted = [](const char* text, bool warning) { return DriftFigure{QString::fromUtf8(text), true, std::nullopt, warning}; };
    // What a run without a final count shows: a dash, with no tint or warning. The stranded,
    // skipped and unrecognised states expect it as well as the live one.
    const DriftFigure going{QStringLiteral("\u2014"), false, std::nullopt, false};
    const std::vector<RunCase> cases{
        {"live running", "running", true, false, 0, 0, 0, {"Comparing", StatusRole::info}, going},
        {"stranded", "running", false, false, 0, 0, 0, {"Stranded", StatusRole::danger}, going},
        {"in sync", "succeeded", true, true, 0, 0, 0, {"In Sync", StatusRole::ok}, tinted("0", StatusRole::ok)},
        {"in sync beats incomplete", "succeeded", true, true, 0, 1, 0, {"In Sync", StatusRole::ok}, untinted("0", true)},
        {"incomplete", "succeeded", true, false, 0, 2, 0, {"Incomplete", StatusRole::warn}, untinted("0", true)},
        {"differs", "succeeded", true, false, 1234, 0, 0, {"Differs", StatusRole::warn}, tinted("1,234", StatusRole::warn)},
        {"negative drift", "succeeded", true, false, -3, 0, 0, {"Differs", StatusRole::warn}, untinted("-3", false)},
        {"stopped", "cancelled", true, false, 5, 0, 0, {"Stopped", StatusRole::warn}, tinted("5", StatusRole::warn)},
        {"failed", "failed", true, false, 0, 0, 1, {"Failed", StatusRole::danger}, untinted("0", true)},
        {"orphaned", "orphaned", false, false, 0, 0, 0, {"Orphaned", StatusRole::danger}, tinted("0", StatusRole::ok)},
        {"skipped is not settled", "skipped", true, false, 0, 0, 0, {"Skipped", StatusRole::neutral}, going},
        {"other state", "waiting for LOCK", true, false, 0, 0, 0, {"Waiting For Lock", StatusRole::neutral}, going},
    };
    for (const RunCase& c : cases) {
        const Comparison run = runOf(c);
        EXPECT_EQ(statusPill(run), c.pill) << c.name;
        EXPECT_EQ(driftFigure(run, english), c.figure) << c.name;
    }
}

// The three counts add up to the drift: 1000 + 200 + 34 = 1234.
TEST(CompareText, DriftHelpNamesTheCountsAndWhatWasNotAccountedFor)
{
    Comparison run = comparisonRun("r", "succeeded");
    run.drift = 1234;
    run.missing = 1000;
    run.differing = 200;
    run.extra = 34;
    EXPECT_EQ(driftDescription(run, english),
              QStringLiteral("1,000 row(s) missing from the target, 200 that both hold and disagree about, and 34 the "
                             "target holds that the source does not."));
    // The missing, differing and extra counts stay set from above. Zero drift alone selects the
    // "every row checked matched" sentence, and the skipped and failed tables each add one of
    // their own.
    run.drift = 0;
    run.tablesSkipped = 2;
    run.tablesFailed = 1;
    EXPECT_EQ(driftDescription(run, english),
              QStringLiteral("Every row checked matched. 2 table(s) could not be compared, so this does not account "
                             "for everything the plan covers. 1 table(s) failed part way through."));
    // The drift and table counts no longer matter here: a state that isn't settled is answered
    // before any of them.
    run.state = "skipped";
    EXPECT_EQ(driftDescription(run, english),
              QStringLiteral("Still comparing. The count is not final until the walk finishes."));
}

TEST(CompareText, TookPrefersTheWallClockAndExplainsWhichItShows)
{
    Comparison run = comparisonRun("r", "succeeded");
    EXPECT_EQ(took(run), QStringLiteral("\u2014"));
    EXPECT_EQ(tookHelp(run), QStringLiteral("This comparison has not started."));
    const Timestamp start = Timestamp(std::chrono::seconds(1'800'000'000));
    run.startedAt = start;
    // The start is a whole second, so 400 ms later is still the same second. The text then falls
    // back to the 350 ms of reading time.
    run.completedAt = start + std::chrono::milliseconds(400);
    run.activeMs = 350;
    EXPECT_EQ(took(run), QStringLiteral("350 ms"));
    EXPECT_EQ(tookHelp(run), QStringLiteral("Time spent reading rows. It began and finished within the same second, "
                                            "so there is no wall clock to report."));
    run.completedAt = start + std::chrono::seconds(95);
    // The wall clock wins now: 95 s is 1m 35s. The reading time moves to the help, rounded to
    // whole seconds, so 61.5 s reads 1m 2s and not 1m 1s.
    run.activeMs = 61'500;
    EXPECT_EQ(took(run), QStringLiteral("1m 35s"));
    EXPECT_EQ(tookHelp(run), QStringLiteral("Start to finish. It spent 1m 2s reading rows."));
}

TEST(CompareText, SecondLineLeavesOutEndsThatAreTheName)
{
    Comparison run = comparisonRun("r", "succeeded");
    EXPECT_EQ(secondLine(run, english), QStringLiteral("not started"));
    // With the fixture's own name the ends were left out as a repeat. A name that differs from
    // them brings them back.
    run.name = "nightly";
    EXPECT_EQ(secondLine(run, english), QStringLiteral("shop \u2192 shop_copy  \u00b7  not started"));
    run.sourceDatabase.clear();
    run.targetDatabase.clear();
    EXPECT_EQ(secondLine(run, english), QStringLiteral("not started"));
    EXPECT_EQ(planText(comparisonRun("r", "x")), QStringLiteral("Shop"));
}

TEST(CompareText, PercentRoundsHalvesAwayFromZeroAndSaysLessThanOne)
{
    // The check for less than one percent comes before rounding: 0.005 gives "<1%" although it
    // would round to 1%. From 0.01 up, halves round upwards, so 0.245 gives 25% and 0.995 already
    // reads 100%.
    const std::vector<std::pair<double, const char*>> cases{
        {0, "0%"},      {-0.5, "0%"},    {0.005, "<1%"},  {0.01, "1%"},          {0.0149, "1%"},
        {0.015, "2%"},  {0.245, "25%"},  {0.995, "100%"}, {49.0 / 200.0, "25%"}, {0.004, "<1%"},
    };
    for (const auto& [fraction, text] : cases)
        EXPECT_EQ(percent(fraction), QString::fromUtf8(text)) << fraction;
    EXPECT_EQ(share(49, 200), 0.245);
    // An empty total counts as no share, not as a division by zero.
    EXPECT_EQ(share(3, 0), 0.0);
}

TEST(CompareText, RunViewButtonsAndBannerFollowTheRun)
{
    Comparison run = comparisonRun("r", "succeeded");
    run.drift = 5;
    run.tablesTotal = 3;
    run.tables = std::vector{comparedTable("orders", 5, 0, 0)};
    EXPECT_TRUE(reconcilable(run));
    EXPECT_FALSE(offersCompareAgain(run));
    // The banner's 3 comes from tablesTotal; the list of tables holds just one entry.
    EXPECT_EQ(banner(run, {}, english)->text,
              QStringLiteral("5 row(s) disagree across 3 table(s). Nothing has been changed — reconciling is a separate step."));

    run.reconciledBy = "rep-1";
    EXPECT_FALSE(reconcilable(run));
    EXPECT_TRUE(offersCompareAgain(run));
    EXPECT_TRUE(banner(run, {}, english)->text.startsWith(QStringLiteral("A reconciliation has been run from this comparison.")));

    // Succeeded with drift but no tables: neither button.
    run.reconciledBy.reset();
    run.tables.reset();
    EXPECT_FALSE(reconcilable(run));
    EXPECT_FALSE(offersCompareAgain(run));

    run.drift = 0;
    run.tablesSkipped = 2;
    run.tablesFailed = 1;
    EXPECT_EQ(banner(run, {}, english)->text,
              QStringLiteral("2 table(s) could not be compared and 1 failed part way through. Nothing differed in what "
                             "it did read, but that is not the same as these two databases agreeing — the rows below "
                             "say which tables are unaccounted for."));

    Comparison failed = comparisonRun("r", "failed");
    EXPECT_EQ(banner(failed, {}, english)->text, QStringLiteral("The comparison failed."));
    // A detail that is set but empty is used as it stands: the banner remains, with no text, and
    // the stock sentence doesn't step in.
    failed.detail = "";
    EXPECT_EQ(banner(failed, {}, english)->text, QString());
    EXPECT_FALSE(banner(comparisonRun("r", "skipped"), {}, english));

    Comparison stranded = comparisonRun("r", "running");
    stranded.liveHere = false;
    EXPECT_EQ(banner(stranded, {}, english)->role, StatusRole::danger);
    EXPECT_TRUE(offersCompareAgain(stranded));
    EXPECT_FALSE(canStop(stranded));
}

TEST(CompareText, ExcludedNoteSaysHowManyRowsTheFiguresLeaveOut)
{
    Comparison run = comparisonRun("r", "succeeded");
    // Absent and zero both give no note.
    EXPECT_EQ(excludedNote(run, english), QString()) << "absent";
    run.excluded = 0;
    EXPECT_EQ(excludedNote(run, english), QString());
    run.excluded = 1234;
    EXPECT_EQ(excludedNote(run, english),
              QStringLiteral("1,234 row(s) you excluded are not counted above and will be left exactly as they are."));
}

TEST(CompareText, SubtitleFallsBackToTheRunID)
{
    Comparison run = comparisonRun("r-77", "succeeded");
    run.sourceDatabase.clear();
    run.targetDatabase.clear();
    EXPECT_EQ(subtitle(run), QStringLiteral("r-77"));
    // The databases are back, but they match the fixture's name, so the detail stands alone until
    // the name changes below.
    run = comparisonRun("r-77", "succeeded");
    run.detail = "nightly check";
    EXPECT_EQ(subtitle(run), QStringLiteral("nightly check"));
    run.name = "other";
    EXPECT_EQ(subtitle(run), QStringLiteral("shop \u2192 shop_copy \u00b7 nightly check"));
}

TEST(CompareText, TableStatusAndReviewability)
{
    // The extra parentheses keep the macro from splitting its arguments at the comma inside the
    // braces.
    EXPECT_EQ(tableStatus(comparedTable("t", 0, 0, 0, "skipped")), (Pill{"Not compared", StatusRole::warn}));
    EXPECT_EQ(tableStatus(comparedTable("t", 3, 0, 0)), (Pill{"Differs", StatusRole::warn}));
    EXPECT_EQ(tableStatus(comparedTable("t", 0, 0, 0, "half done")), (Pill{"Half Done", StatusRole::neutral}));
    EXPECT_TRUE(reviewable(comparedTable("t", 3, 0, 0)));
    EXPECT_FALSE(reviewable(comparedTable("t", 0, 0, 0)));
    // Three differing rows aren't enough: a failed table can't be reviewed.
    EXPECT_FALSE(reviewable(comparedTable("t", 3, 0, 0, "failed")));
}

} // namespace
} // namespace pindrel::test
