// The change-capture texts: figures at their boundaries, pills, banners and sentences.
#include "features/changecapture/text/CDCText.h"
#include "features/runs/format/RunFormat.h"
#include "tests/features/changecapture/CDCFake.h"

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

using namespace pindrel::cdctext;

// Grouped figures read in the system's locale, as the screens show them.
using CDCTextTest = ::testing::Test;

// Pins the exact wording the cdctext functions give for figures, pills, banners and sentences. The
// tests build a stream, plan or activity by hand, set just the fields a sentence depends on, and
// compare the returned text, so no engine is involved. Inputs sit on both sides of the points
// where the wording changes. Grouped numbers are expected through runformat::decimal, because the
// separator depends on the locale of the machine running the tests.
TEST_F(CDCTextTest, DurationAtItsBoundaries)
{
    // Milliseconds are cut down, not rounded, so 59'999 is still 59s, and a negative span reads as
    // 0s. From an hour up two units are shown and the rest is dropped: 90'061'000 ms is 1 day, 1
    // hour, 1 minute and 1 second, and reads 1d 1h.
    const std::vector<std::pair<std::int64_t, const char*>> cases{
        {-5, "0s"},          {0, "0s"},        {59'999, "59s"},         {60'000, "1m"},
        {3'599'999, "59m"},  {3'600'000, "1h 0m"}, {86'400'000, "1d 0h"}, {90'061'000, "1d 1h"}};
    for (const auto& [ms, text] : cases)
        EXPECT_EQ(duration(ms), text) << ms;
}

TEST_F(CDCTextTest, SinceAtItsBoundaries)
{
    // A fixed now makes the ages exact, whatever the real clock says.
    const Timestamp now(std::chrono::seconds(2'000'000'000));
    // Ages are in seconds and, unlike durations, show a single unit: 3599 s is 59m ago and 3600 s
    // is 1h ago. The age of -30 is a time in the future, which reads as 0s ago.
    const std::vector<std::pair<std::int64_t, const char*>> cases{
        {-30, "0s ago"}, {59, "59s ago"}, {60, "1m ago"}, {3599, "59m ago"}, {3600, "1h ago"}, {86'400, "1d ago"}};
    for (const auto& [age, text] : cases)
        EXPECT_EQ(since(now - std::chrono::seconds(age), now), text) << age;
    EXPECT_EQ(since(std::nullopt, now), "—");
}

TEST_F(CDCTextTest, RateRoundsBelowAThousandAndGroupsFromIt)
{
    // Rows, milliseconds and the expected rows per second. No rows or no elapsed time gives a
    // dash, which also avoids dividing by zero. 1999 rows in 2000 ms is 999.5 a second: that is
    // below a thousand, so it is rounded to a plain 1000 without grouping, while 2500 in 2000 ms
    // is 1250 and is grouped.
    const std::vector<std::tuple<std::int64_t, std::int64_t, QString>> cases{
        {0, 1000, "—"},
        {500, 0, "—"},
        {500, 1000, "500"},
        {2500, 2000, runformat::decimal(1250)},
        {1999, 2000, "1000"},
        {2000, 1000, runformat::decimal(2000)}};
    for (const auto& [rows, ms, text] : cases) {
        auto s = makeStream("p1");
        s.lastCycleRows = rows;
        s.lastCycleMs = ms;
        EXPECT_EQ(rate(s), text) << rows << " rows in " << ms << " ms";
    }
}

TEST_F(CDCTextTest, FetchShareCutsTheShareDown)
{
    CDCTableActivity a;
    // With no ranges checked there is no share to compute, so a dash stands in for it.
    EXPECT_EQ(fetchShare(a), "—");
    a.rangesDiffered = 3;
    a.rangesChecked = 8;
    // 3 of 8 is 37.5 percent and is cut to 37, not rounded to 38.
    EXPECT_EQ(fetchShare(a), "3 / 8  (37%)");
    a.rangesDiffered = 1500;
    a.rangesChecked = 3000;
    // The counts stay ungrouped even above a thousand.
    EXPECT_EQ(fetchShare(a), "1500 / 3000  (50%)");
}

TEST_F(CDCTextTest, PillsByStateAndLevel)
{
    EXPECT_EQ(statePill(makeStream("p", "running", true)), (Pill{"Following", StatusRole::ok}));
    // The running state alone does not make a stream Following; with the flag false the same state
    // is Stranded.
    EXPECT_EQ(statePill(makeStream("p", "running", false)), (Pill{"Stranded", StatusRole::danger}));
    EXPECT_EQ(statePill(makeStream("p", "error")), (Pill{"Failed", StatusRole::danger}));
    EXPECT_EQ(statePill(makeStream("p", "paused")), (Pill{"Stopped", StatusRole::neutral}));
    EXPECT_EQ(levelPill("error"), (Pill{"Error", StatusRole::danger, true}));
    EXPECT_EQ(levelPill("warn"), (Pill{"Warn", StatusRole::warn, true}));
    // Levels match by exact lower-case spelling, so "Error" and "WARN" fall through to Info just
    // as an empty or unknown level does.
    for (const char* other : {"info", "Error", "WARN", "", "debug"})
        EXPECT_EQ(levelPill(other), (Pill{"Info", StatusRole::info, false})) << other;
}

TEST_F(CDCTextTest, TheBannerTurnsFromWarnToDangerAtFiveFailures)
{
    auto s = makeStream("p1");
    EXPECT_EQ(stateBanner(s).role, StatusRole::ok);
    s.consecutiveFailures = 4;
    EXPECT_EQ(stateBanner(s).role, StatusRole::warn);
    // No error has been set yet, so the text says "no detail".
    EXPECT_TRUE(stateBanner(s).text.startsWith("Retrying. The last 4 attempt(s) failed — no detail — and it keeps"));
    s.consecutiveFailures = 5;
    // An empty error counts as present and is inserted as it is, which leaves nothing between the
    // two dashes below.
    s.lastError = "";
    EXPECT_EQ(stateBanner(s).role, StatusRole::danger);
    EXPECT_TRUE(stateBanner(s).text.startsWith("Retrying. The last 5 attempt(s) failed —  — and"));
    EXPECT_EQ(stateBanner(makeStream("p", "running", false)).text.left(12), "Not running.");
    EXPECT_EQ(stateBanner(makeStream("p", "error")).text.left(22), "Stopped by an error. N");
    EXPECT_EQ(stateBanner(makeStream("p", "stopped")).role, StatusRole::neutral);
}

TEST_F(CDCTextTest, SubtitleAndActivityDetail)
{
    const Timestamp now(std::chrono::seconds(2'000'000'000));
    auto s = makeStream("p1", "stopped");
    s.binlogFile = "";
    s.startedAt = now - std::chrono::seconds(4000);
    // The empty log file gives the dash, and a stopped stream shows no following time although
    // startedAt is set.
    EXPECT_EQ(subtitle(s, now), "binlog · —");
    s.state = "running";
    s.liveHere = false;
    // 4000 s is 1h 6m 40s, cut to 1h 6m. The state decides whether this part appears, so it stays
    // with liveHere false.
    EXPECT_EQ(subtitle(s, now), "binlog · —  ·  following for 1h 6m");

    s.currentPhase = "";
    s.currentScanned = 12000;
    // An empty phase is left out together with its separator.
    EXPECT_EQ(activityDetail(s), runformat::decimal(12000) + " rows compared");
    s.currentPhase = "applying";
    s.currentApplied = 3;
    EXPECT_EQ(activityDetail(s), "applying  ·  " + runformat::decimal(12000) + " rows compared  ·  3 applied");
}

TEST_F(CDCTextTest, RecheckSentencesByDriftCounts)
{
    EXPECT_EQ(recheckText(0, 0), "The plan still matches both schemas. Nothing needs changing — acknowledge to clear this.");
    EXPECT_EQ(recheckText(2, 0), "2 change(s) can be applied automatically. Open the plan and save to apply them.");
    // The automatic count comes first and is stated even when it is 0, as long as decisions
    // remain.
    EXPECT_EQ(recheckText(0, 3),
              "0 change(s) can be applied automatically, and 3 need a decision. Open the plan to review them.");
}

TEST_F(CDCTextTest, APlanWithoutANameIsCalledByItsID)
{
    auto s = makeStream("p-17");
    s.planName = "";
    EXPECT_EQ(planLabel(s), "p-17");
    auto p = makePlan("p-18");
    p.name = "";
    EXPECT_EQ(planLabel(p), "p-18");
}

TEST_F(CDCTextTest, ACopyOfNoTablesHasNoOccupiedSentence)
{
    SnapshotPreflight p;
    // With no tables none can already hold rows, so the sentence about replaced rows is left out
    // and the counts read 0.
    EXPECT_EQ(snapshotSummary(p, makePlan("p1")),
              "Copies 0 table(s), about 0 rows, from shop into warehouse. Change capture starts on its own when the "
              "copy finishes, with the two settings below.");
}

} // namespace
} // namespace pindrel::test
