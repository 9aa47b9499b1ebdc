// What the reconciliation screens say about a run and its tables, rule by rule.
#include "features/reconciliations/text/ReconcileText.h"
#include "tests/features/reconciliations/support/ReconcileEngine.h"

#include <gtest/gtest.h>

#include <tuple>

namespace pindrel::test {
namespace {

using namespace reconcile;

// A fixed locale keeps grouped numbers such as 12,345 the same on any machine.
const QLocale english(QLocale::English, QLocale::UnitedStates);

// The script path is what makes a run a script run; everything else stays as repairRun fills it,
// including the permission to delete and the counts.
Reconciliation scriptRun(std::string state = "succeeded")
{
    Reconciliation r = repairRun("r1", std::move(state));
    r.scriptPath = "/home/u/fix.sql";
    return r;
}

TEST(ReconcileText, HistoryPillByTheFirstRuleThatApplies)
{
    Reconciliation partly = repairRun("r", "succeeded");
    partly.settled = false;
    // Both this run and the one above succeeded without being settled. The script rule is tried
    // first, so this one reads "Script saved" and not "Partly reconciled".
    Reconciliation scriptNotSettled = scriptRun();
    scriptNotSettled.settled = false;
    // The third argument of repairRun separates a running run that is still owned by a live engine
    // from a stranded one. A state without a wording of its own is shown in title case with a
    // neutral colour, so "wAITING for LOCK" becomes "Waiting For Lock".
    const std::vector<std::pair<Reconciliation, Pill>> cases = {
        {repairRun("r", "running", true), {"Reconciling", StatusRole::info}},
        {repairRun("r", "running", false), {"Stranded", StatusRole::danger}},
        {scriptNotSettled, {"Script saved", StatusRole::neutral}},
        {repairRun("r", "succeeded"), {"Reconciled", StatusRole::ok}},
        {partly, {"Partly reconciled", StatusRole::warn}},
        {repairRun("r", "cancelled"), {"Stopped", StatusRole::warn}},
        {repairRun("r", "failed"), {"Failed", StatusRole::danger}},
        {repairRun("r", "orphaned"), {"Orphaned", StatusRole::danger}},
        {repairRun("r", "skipped"), {"Skipped", StatusRole::neutral}},
        {repairRun("r", "wAITING for LOCK"), {"Waiting For Lock", StatusRole::neutral}},
    };
    for (const auto& [run, pill] : cases)
        EXPECT_EQ(historyPill(run), pill) << run.state;
    // Being in the running state is not enough to offer Stop; the run must also be live.
    EXPECT_TRUE(canStop(repairRun("r", "running", true)));
    EXPECT_FALSE(canStop(repairRun("r", "running", false))) << "a stranded run offers delete";
}

TEST(ReconcileText, RemovedCell)
{
    Reconciliation none = repairRun("r", "succeeded");
    none.deleted = 0;
    Reconciliation notAllowed = repairRun("r", "succeeded");
    notAllowed.allowedDeletes = false;
    Reconciliation many = repairRun("r", "succeeded");
    many.deleted = 12345;
    // A dash means that removing rows was out of the question, and 0 means it was allowed but none
    // were removed. The second field is true for the two dashes, and the third only where rows
    // really left a database. The script run carries a delete count too, but those are statements
    // in a file, so it still gets the dash.
    const std::vector<std::pair<Reconciliation, Cell>> cases = {
        {scriptRun(), {"\u2014", true, false, "This run wrote a script. No rows were removed from any database."}},
        {notAllowed, {"\u2014", true, false, "This reconciliation was not authorised to remove rows, so none were."}},
        {none, {"0", false, false, "Deleting was authorised for this reconciliation."}},
        {many, {"12,345", false, true, "Deleting was authorised for this reconciliation."}},
    };
    for (const auto& [run, cell] : cases)
        EXPECT_EQ(removedCell(run, english), cell) << cell.text.toStdString();
}

TEST(ReconcileText, StartLineTablesAndDeleteMessage)
{
    // A run without a start time gets this fixed text instead of a date.
    EXPECT_EQ(startLine(repairRun("r"), english), "not started");
    Reconciliation started = scriptRun();
    // This instant falls in mid-November 2023, far enough from New Year that the year is the same
    // in every time zone.
    started.startedAt = Timestamp(std::chrono::seconds(1700000000));
    EXPECT_TRUE(startLine(started, english).endsWith(QStringLiteral("  \u00b7  script, nothing changed")));
    // Accepts a four-digit or a two-digit year, since the locale's date format decides which one
    // is written.
    EXPECT_TRUE(startLine(started, english).contains(QStringLiteral("2023")) || startLine(started, english).contains("/23"));
    Reconciliation big = repairRun("r", "succeeded");
    big.tablesReconciled = 1200;
    big.tablesTotal = 1500;
    EXPECT_EQ(tablesCell(big), "1200/1500") << "plain digits, no grouping";

    big.changes = 12345;
    // For a run that wrote to a database the message gives the grouped number of changes, here
    // 12,345, and says those rows stay. For a script run that sentence gives way to one saying the
    // file is kept.
    EXPECT_EQ(deleteMessage(big, english),
              "This removes the record of what was written and what it was authorised to do. The 12,345 row(s) it "
              "wrote stay exactly as they are on the target. This cannot be undone.");
    EXPECT_EQ(deleteMessage(scriptRun(), english),
              "This removes the record of what was written and what it was authorised to do. This run wrote a script "
              "and changed no database; the script file is kept. This cannot be undone.");
}

// The line is a base followed by the detail. The base is source and target, or the run id when
// both database names are empty. The steps below change one run in turn, so each result depends on
// the edits above it.
TEST(ReconcileText, Subtitle)
{
    Reconciliation r = repairRun("r1");
    EXPECT_EQ(subtitle(r), QStringLiteral("shop \u2192 shop_replica"));
    r.detail = "2 tables left";
    EXPECT_EQ(subtitle(r), QStringLiteral("shop \u2192 shop_replica \u00b7 2 tables left"));
    r.sourceDatabase.clear();
    r.targetDatabase.clear();
    EXPECT_EQ(subtitle(r), QStringLiteral("r1 \u00b7 2 tables left"));
    // With the name also "r1", a base of "r1" would say the same thing twice, so it is dropped.
    // Once the detail is empty too, the base comes back, so the line does not end up blank.
    r.name = "r1";
    EXPECT_EQ(subtitle(r), "2 tables left") << "the base equal to the name gives the detail alone";
    r.detail = "";
    EXPECT_EQ(subtitle(r), "r1");
}

TEST(ReconcileText, StateBannerSevenRules)
{
    Reconciliation cancelled = repairRun("r", "cancelled");
    Reconciliation cancelledWithDetail = cancelled;
    cancelledWithDetail.detail = "At table orders.";
    Reconciliation failed = repairRun("r", "failed");
    Reconciliation failedWithDetail = failed;
    failedWithDetail.detail = "Lock wait timeout.";
    // A script run on purpose: in the banner the unfinished-tables rule comes before the script
    // rule, the reverse of the history pill, where the same kind of run reads "Script saved". The
    // number in the text adds failed and skipped tables, 1 + 2 = 3.
    Reconciliation partly = scriptRun();
    partly.settled = false;
    partly.tablesFailed = 1;
    partly.tablesSkipped = 2;
    Reconciliation done = repairRun("r", "succeeded");
    Reconciliation doneWithDetail = done;
    doneWithDetail.detail = "All 3 tables match.";

    // The detail is used differently by state. For a cancelled run it goes in the middle, and
    // without one the two spaces around its place remain. For a failed run it replaces the whole
    // text, and for a succeeded run it replaces the word "Complete." A state with no rule, such as
    // orphaned or queued, gives no banner at all.
    const std::vector<std::pair<Reconciliation, std::optional<Banner>>> cases = {
        {repairRun("r", "running", true),
         Banner{"Writing now. Every row it has applied is one the source also holds, so stopping here leaves the "
                "target part way \u2014 closer to the source, never further from it.",
                StatusRole::info}},
        {repairRun("r", "running", false),
         Banner{"This reconciliation is recorded as running but no live engine owns it \u2014 the process that "
                "started it is gone. It is stranded, not writing. Recovery will resolve it.",
                StatusRole::danger}},
        {cancelled,
         Banner{"Stopped by you.  What was written stays written; running the comparison again will say what is left.",
                StatusRole::warn}},
        {cancelledWithDetail,
         Banner{"Stopped by you. At table orders. What was written stays written; running the comparison again will "
                "say what is left.",
                StatusRole::warn}},
        {failed, Banner{"The reconciliation failed.", StatusRole::danger}},
        {failedWithDetail, Banner{"Lock wait timeout.", StatusRole::danger}},
        {partly,
         Banner{"Finished, but 3 table(s) were not reconciled. The target still disagrees with its source in those.",
                StatusRole::warn}},
        {scriptRun(),
         Banner{"The statements were written to a file. Neither database has been changed \u2014 shop_replica still "
                "differs from shop until somebody runs it.",
                StatusRole::info}},
        {done, Banner{"Complete. Compare again to confirm the two now agree.", StatusRole::ok}},
        {doneWithDetail, Banner{"All 3 tables match. Compare again to confirm the two now agree.", StatusRole::ok}},
        {repairRun("r", "orphaned"), std::nullopt},
        {repairRun("r", "queued"), std::nullopt},
    };
    for (const auto& [run, expected] : cases)
        EXPECT_EQ(banner(run), expected) << run.state;
}

TEST(ReconcileText, ActionsMetricsAndAuthorisation)
{
    // Revealing needs a script path and a run that is no longer running. A failed run still
    // qualifies, while a succeeded run without a path does not.
    EXPECT_FALSE(canReveal(scriptRun("running")));
    EXPECT_TRUE(canReveal(scriptRun("failed")));
    EXPECT_FALSE(canReveal(repairRun("r", "succeeded")));

    Reconciliation noDeletes = repairRun("r", "succeeded");
    noDeletes.allowedDeletes = false;
    const auto written = metrics(noDeletes, english);
    ASSERT_EQ(written.size(), 4u);
    EXPECT_EQ(written[0].value, "1/3");
    EXPECT_EQ(written[0].label, "Tables reconciled");
    EXPECT_EQ(written[1].value, "1,200");
    EXPECT_EQ(written[2].label, "Rows overwritten");
    // Without permission to delete, the fourth figure is a dash and not a number.
    EXPECT_EQ(written[3].value, QStringLiteral("\u2014"));
    EXPECT_EQ(written[3].label, "Rows removed");
    const auto script = metrics(scriptRun(), english);
    EXPECT_EQ(script[0].label, "Tables written");
    // Unlike the history's removed cell, a script run shows its delete count here, because the
    // label speaks of deletes written and not of rows removed.
    EXPECT_EQ(script[3].value, "2");
    EXPECT_EQ(script[3].label, "Deletes written");

    EXPECT_EQ(writesText(noDeletes), "Insert and overwrite rows only");
    // This text follows the permission to delete alone, so a script run is described like one that
    // writes to the target.
    EXPECT_EQ(writesText(scriptRun()), "Insert, overwrite and remove rows");
    EXPECT_EQ(appliedToText(scriptRun()), QStringLiteral("Nothing \u2014 the statements were written to a file"));
    EXPECT_EQ(appliedToText(noDeletes), "shop_replica");
    // An empty table list means "not yet" while the run is running, and "none recorded" once it
    // has ended.
    EXPECT_EQ(noTablesText(repairRun("r")), QStringLiteral("Starting\u2026"));
    EXPECT_EQ(noTablesText(repairRun("r", "failed")), "No tables were recorded for this reconciliation.");
}

TEST(ReconcileText, TableRows)
{
    const Reconciliation applied = repairRun("r", "succeeded");
    const Reconciliation script = scriptRun();
    auto table = [](std::string state, std::int64_t changes) {
        ReconciliationTable t;
        t.sourceTable = "orders";
        t.targetTable = "orders";
        t.state = std::move(state);
        t.changes = changes;
        return t;
    };
    // The pill needs the run as well as the table: a succeeded table with 5 changes is "Written"
    // in a script run but "Reconciled" in an applied one. A script table with 0 changes has no
    // statements to show, so it reads "Nothing to do". An unknown state is put in title case, as
    // in the history.
    const std::vector<std::tuple<ReconciliationTable, Reconciliation, Pill>> pills = {
        {table("pending", 5), applied, {"Waiting", StatusRole::neutral}},
        {table("reconciling", 5), applied, {"Writing", StatusRole::info}},
        {table("skipped", 5), applied, {"Not reconciled", StatusRole::warn}},
        {table("failed", 5), applied, {"Failed", StatusRole::danger}},
        {table("succeeded", 0), script, {"Nothing to do", StatusRole::neutral}},
        {table("succeeded", 5), script, {"Written", StatusRole::neutral}},
        {table("succeeded", 5), applied, {"Reconciled", StatusRole::ok}},
        {table("rolled back", 5), applied, {"Rolled Back", StatusRole::neutral}},
    };
    for (const auto& [t, run, pill] : pills)
        EXPECT_EQ(tablePill(t, run), pill) << t.state;

    ReconciliationTable t = table("succeeded", 5);
    t.attempts = 1;
    EXPECT_EQ(passesText(t), "1");
    EXPECT_EQ(passesHelp(t), "Applied on the first pass.");
    t.attempts = 3;
    EXPECT_EQ(passesText(t), "3");
    EXPECT_EQ(passesHelp(t), QStringLiteral("Refused at first \u2014 most often a foreign key \u2014 and applied on a "
                                            "later pass, once the table it depends on had been reconciled."));
    // A negative count is shown as 0, not as a minus number.
    t.attempts = -2;
    EXPECT_EQ(passesText(t), "0");
    // No active time has been set on this table yet, which gives a dash; 1500 ms below becomes
    // "1.5s".
    EXPECT_EQ(timeText(t), QStringLiteral("\u2014"));
    t.activeMs = 1500;
    EXPECT_EQ(timeText(t), "1.5s");

    // The same 4 deletes are judged three ways. In an applied run the third field is set, in a
    // script run the number stays but the field is clear, and without permission to delete the
    // number gives way to a dash.
    t.deleted = 4;
    EXPECT_EQ(tableDeletesCell(t, applied, english), (Cell{"4", false, true, {}}));
    EXPECT_EQ(tableDeletesCell(t, script, english), (Cell{"4", false, false, {}})) << "a script removed nothing";
    Reconciliation noDeletes = applied;
    noDeletes.allowedDeletes = false;
    EXPECT_EQ(tableDeletesCell(t, noDeletes, english).text, QStringLiteral("\u2014"));
}

} // namespace
} // namespace pindrel::test
