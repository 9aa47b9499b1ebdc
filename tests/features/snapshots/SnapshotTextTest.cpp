// How the Snapshots screen words runs: the figures' number forms, the history's pills and actions, the run
// view's banner, notes and per-table cells, and the dialogs.
#include "features/runs/format/RunFormat.h"
#include "features/snapshots/text/SnapshotText.h"

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

using namespace snapshottext;

// Below 1000 a rate is rounded to a whole number with ties going to even, so 12.5 gives 12. From
// 1000 on the fraction is dropped instead: 1000.7 gives 1000, not 1001. The 999.6 row sits on the
// seam, as it reads "1000" but takes the lower branch and so has no grouping.
TEST(SnapshotText, RateAndLatencyRoundAsTheFiguresShowThem)
{
    struct Rate { std::optional<double> value; const char* text; };
    for (const Rate& c : {Rate{std::nullopt, "\u2014"}, Rate{999.6, "1000"}, Rate{999.4, "999"}, Rate{0.4, "0"},
                          Rate{12.5, "12"}})
        EXPECT_EQ(rate(c.value), QString::fromUtf8(c.text)) << c.text;
    // From 1000 on, whole rows with the locale's grouping.
    EXPECT_EQ(rate(1000.7), runformat::decimal(1000));
    EXPECT_EQ(rate(1234567.9), runformat::decimal(1234567));
    struct Latency { std::optional<double> value; const char* text; };
    // A latency under 10 ms keeps one decimal and is rounded, so 9.96 becomes "10.0 ms". From 10
    // on the fraction is cut off, so 10.9 becomes "10 ms". A missing value is a dash, never a
    // zero.
    for (const Latency& c : {Latency{std::nullopt, "\u2014"}, Latency{9.96, "10.0 ms"}, Latency{10.9, "10 ms"},
                             Latency{0.4, "0.4 ms"}, Latency{250.2, "250 ms"}})
        EXPECT_EQ(latency(c.value), QString::fromUtf8(c.text)) << c.text;
}

TEST(SnapshotText, HistoryPillsAndActionsFollowTheState)
{
    // The live column goes into liveHere, which changes the outcome for the same state. A running
    // copy that is not live is Stranded and can only be deleted, and a cancelled one that is still
    // live may not be resumed yet. The last row shows the fallback for an unknown state: title
    // case with the tab kept, and a neutral pill.
    struct Case { const char* state; bool live; const char* title; StatusRole role; bool resume, stop, del; };
    const Case cases[] = {
        {"running", true, "Copying", StatusRole::info, false, true, false},
        {"running", false, "Stranded", StatusRole::danger, false, false, true},
        {"succeeded", false, "Complete", StatusRole::ok, false, false, true},
        {"cancelled", false, "Stopped", StatusRole::warn, true, false, true},
        {"cancelled", true, "Stopped", StatusRole::warn, false, false, true},
        {"failed", false, "Failed", StatusRole::danger, true, false, true},
        {"orphaned", false, "Orphaned", StatusRole::danger, true, false, true},
        {"skipped", false, "Skipped", StatusRole::neutral, false, false, true},
        {"waiting on\tLOCK", false, "Waiting On\tLock", StatusRole::neutral, false, false, true},
    };
    for (const Case& c : cases) {
        SnapshotRun run;
        run.state = c.state;
        run.liveHere = c.live;
        EXPECT_EQ(statePill(run), (Pill{c.title, c.role})) << c.state;
        EXPECT_EQ(offersResume(run), c.resume) << c.state;
        EXPECT_EQ(offersStop(run), c.stop) << c.state;
        EXPECT_EQ(offersDelete(run), c.del) << c.state;
    }
}

TEST(SnapshotText, HistoryCellsWithAndWithoutAStart)
{
    SnapshotRun run;
    // Counts in this cell are printed without digit grouping, even from 1000 on.
    run.tablesDone = 1200;
    run.tablesTotal = 1500;
    EXPECT_EQ(tablesDone(run), "1200/1500");
    const Timestamp now = runs::now();
    EXPECT_EQ(started(run), QString::fromUtf8("\u2014"));
    EXPECT_EQ(took(run, now), QString::fromUtf8("\u2014"));
    EXPECT_EQ(tookHelp(run, now), "This run has not started copying, so there is nothing to time yet.");

    run.startedAt = Timestamp(std::chrono::seconds(1765800000)); // 2025-12-15 12:00:00 UTC
    // The finish time is set, so the duration is 75 seconds whatever now is. Only 60 of them are
    // in activeMs, which is why the help text names both figures.
    run.completedAt = *run.startedAt + std::chrono::seconds(75);
    run.activeMs = 60000;
    EXPECT_EQ(took(run, now), "1m 15s");
    EXPECT_EQ(tookHelp(run, now), "Start to finish, and 1m 0s of it spent copying.");
    // Locale and time zone are passed in so that the machine's own settings cannot change the
    // text. Only the date and the clock part are compared, which leaves the separator between them
    // open.
    const QString at = started(run, QLocale(QLocale::English, QLocale::UnitedStates), QTimeZone::utc());
    EXPECT_TRUE(at.startsWith("12/15/25")) << at.toStdString();
    EXPECT_TRUE(at.contains("12:00:00")) << at.toStdString();
}

TEST(SnapshotText, DialogsSayWhatTheRunIsCalled)
{
    SnapshotRun run;
    run.name = "Nightly";
    // The named flag decides what the rename dialog starts with. When it is true the name is the
    // draft to edit; when false the same name is only the default, so the draft is empty and the
    // name moves to the placeholder and the message.
    run.named = true;
    run.rowsCopied = 1;
    EXPECT_EQ(renameDraft(run), "Nightly");
    EXPECT_EQ(renameMessage(run), "Leave it empty to go back to its default name.");
    run.named = false;
    EXPECT_EQ(renameDraft(run), "");
    EXPECT_EQ(renamePlaceholder(run), "Nightly");
    EXPECT_EQ(renameMessage(run), "Leave it empty to go back to Nightly.");
    EXPECT_TRUE(deleteMessage(run).contains("The 1 row(s) it copied stay exactly where"));
}

TEST(SnapshotText, TheBannerByState)
{
    SnapshotRun run;
    run.runID = "r9";
    run.state = "failed";
    EXPECT_EQ(stateBanner(run).text, "The run failed.");
    EXPECT_EQ(subtitle(run), "Snapshot run r9");
    run.state = "succeeded";
    // A succeeded run with skipped tables gets a warning instead of "Complete.", and the wording
    // follows the count: "1 table was", "3 tables were".
    run.tablesSkipped = 1;
    EXPECT_EQ(stateBanner(run).text,
              "Finished, but 1 table was not copied. The target does not yet match what this plan describes.");
    run.tablesSkipped = 3;
    EXPECT_TRUE(stateBanner(run).text.startsWith("Finished, but 3 tables were not copied."));
    EXPECT_EQ(stateBanner(run).role, StatusRole::warn);
    run.tablesSkipped = 0;
    EXPECT_EQ(stateBanner(run).text, "Complete.");
    run.state = "orphaned";
    EXPECT_FALSE(stateBanner(run).shown);
    // liveHere is still false at this point, so the running state is drawn as danger. Setting the
    // flag below turns the same state into plain information.
    run.state = "running";
    EXPECT_EQ(stateBanner(run).role, StatusRole::danger);
    run.liveHere = true;
    EXPECT_EQ(stateBanner(run).role, StatusRole::info);
    run.state = "cancelled";
    // The detail brings its own full stop and is placed between the opening sentence and the
    // advice on resuming.
    run.detail = "At table 3.";
    EXPECT_TRUE(stateBanner(run).text.startsWith("Stopped by you. At table 3. Resume picks up"));
}

TEST(SnapshotText, TheChangeCaptureNote)
{
    SnapshotRun run;
    EXPECT_FALSE(followNote(run).shown);
    run.followable = true;
    run.binlogFile = "";
    run.followProblem = "no binlog";
    EXPECT_EQ(followNote(run).role, StatusRole::warn);
    EXPECT_EQ(followNote(run).text, "This copy cannot be followed by change capture: no binlog");
    // followProblem is still set here. Once a binlog file is recorded it takes precedence, and the
    // note changes from the warning to the starting position.
    run.binlogFile = "mysql-bin.000042";
    EXPECT_EQ(followNote(run).role, StatusRole::info);
    EXPECT_EQ(followNote(run).text,
              "Change capture can start from mysql-bin.000042, the position recorded before the first row was read.");
}

TEST(SnapshotText, TheTimingNoteSplitsReadingFromWriting)
{
    SnapshotRun run;
    EXPECT_FALSE(timingNote(run, runs::now()));
    // Any copy time is enough for a note. No read or write time has been set yet, so the share
    // must come out as 0% and not as a division by zero.
    run.activeMs = 1;
    run.chunks = 3;
    EXPECT_EQ(*timingNote(run, runs::now()),
              "3 chunks of up to 2,000 rows. 0% of the time went to reading the source, the rest to writing the target.");
    // The share is readMs over readMs plus writeMs, here 60 of 100; activeMs is still 1 and plays
    // no part in it. At 60% the note adds its remark about a remote source, and at 59% it ends
    // after the plain split.
    run.readMs = 60;
    run.writeMs = 40;
    EXPECT_TRUE(timingNote(run, runs::now())->contains("60% of the time went to reading the source \u2014 on a remote"));
    run.readMs = 59;
    run.writeMs = 41;
    EXPECT_TRUE(timingNote(run, runs::now())->endsWith(", the rest to writing the target."));
    // Stopped and resumed: the wall clock is named too.
    run.activeMs = 1000;
    run.startedAt = runs::now() - std::chrono::seconds(300);
    // Elapsed time runs from start to finish, 125.5 seconds, which rounds to 2m 6s. Measured up to
    // now it would be about five minutes. The sentence appears because only one second of that was
    // copying.
    run.completedAt = *run.startedAt + std::chrono::milliseconds(125500);
    EXPECT_TRUE(timingNote(run, runs::now())->endsWith(
        " Elapsed clock was 2m 6s, because this run was stopped and resumed; the copy time above counts only the work."));
}

TEST(SnapshotText, OverallProgressAndTheTableCells)
{
    SnapshotRun run;
    // A succeeded run counts as full even without an estimate. With an estimate of 10 and 5 rows
    // copied it still says 100%, because the state outweighs the ratio.
    run.state = "succeeded";
    run.rowsCopied = 5;
    EXPECT_EQ(overallFraction(run), 1.0);
    EXPECT_EQ(overallLabel(run), "5 rows");
    run.rowsEstimated = 10;
    EXPECT_EQ(overallLabel(run), QString::fromUtf8("\u2248100%  \u00b7  5 / \u224810 rows"));
    run.state = "running";
    // While running, 15 rows against an estimate of 10 are capped at 1.0. An estimate of zero
    // gives no fraction at all.
    run.rowsCopied = 15;
    EXPECT_EQ(overallFraction(run), 1.0);
    run.rowsEstimated = 0;
    EXPECT_FALSE(overallFraction(run));

    SnapshotRunTable t;
    for (const auto& [value, text] : std::vector<std::pair<std::optional<std::string>, QString>>{
             {std::nullopt, "\u2014"}, {"truncated", "Truncated"}, {"deleted", "Deleted"},
             {"not_needed", "Was empty"}, {"other", "\u2014"}}) {
        // A value the screen does not know, like "other", reads the same as no value.
        t.cleared = value;
        EXPECT_EQ(cleared(t), text);
    }
    t.state = "queued up";
    EXPECT_EQ(tableState(t), (Pill{"Queued Up", StatusRole::neutral}));
    EXPECT_EQ(tableProgress(t).label, "no estimate");
    t.state = "skipped";
    EXPECT_EQ(tableProgress(t).label, "not copied");
    t.state = "copying";
    // One row of three is 33%. The rate stays a dash until there is copy time to divide by; 3000
    // rows in 2000 ms then give 1500 a second.
    t.rowsEstimated = 3;
    t.rowsCopied = 1;
    EXPECT_EQ(tableProgress(t).label, QString::fromUtf8("\u224833%"));
    EXPECT_EQ(tableRate(t), QString::fromUtf8("\u2014"));
    t.activeMs = 2000;
    t.rowsCopied = 3000;
    EXPECT_EQ(tableRate(t), runformat::decimal(1500));
}

} // namespace
} // namespace pindrel::test
