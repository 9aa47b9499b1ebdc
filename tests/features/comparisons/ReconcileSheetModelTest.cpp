/*
 * Tests the sheet that turns a finished comparison into a reconciliation, either applied to the
 * target or written as a script. A shared fixture connects the sheet to a compare model with
 * canned engine replies and to an owner check that records the reasons it is given. Tests set
 * choices on the sheet, start it, and compare the posted body, the recorded reason and the texts
 * shown. A separate helper reads the sheet's properties before and after a change to see which
 * signals fired and which values moved.
 */
#include "features/comparisons/model/CompareModel.h"
#include "features/comparisons/reconcile/ReconcileSheetModel.h"
#include "features/comparisons/review/RowReviewModel.h"
#include "tests/features/comparisons/CompareFixtures.h"
#include "tests/support/FakeClock.h"
#include "tests/support/OwnerCheckDouble.h"
#include "tests/support/WaitUntil.h"

#include <QMetaProperty>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace pindrel::test {
namespace {

// The counts after each name are rows to insert, to update and to delete. Each table covers one
// case: "orders" has writes, "users" has removals alone, "items" failed and "carts" has no
// differences. The drift of 60 is 10 + 5 + 40 plus the 2 + 3 of the failed table.
Comparison reconcilableRun()
{
    Comparison run = comparisonRun("r1", "succeeded");
    run.drift = 60;
    run.tables = std::vector{comparedTable("orders", 10, 5, 0), comparedTable("users", 0, 0, 40),
                             comparedTable("items", 2, 3, 0, "failed"), comparedTable("carts", 0, 0, 0)};
    return run;
}

/// What one change to the sheet told its bindings: the properties whose notify signal fired, and those
/// whose value really moved.
struct Notified {
    QSet<QString> notified;
    QSet<QString> moved;
};

// Works through the meta-object, so a property added to the sheet is covered without touching this
// helper. A property counts as notified when its signal fired, even if its value ended where it
// began, and as moved when the values read before and after differ.
Notified notifiedBy(QObject& sheet, const std::function<void()>& change)
{
    // Texts worked out from the clock may move on their own between two reads.
    const QSet<QString> clockBound{QStringLiteral("freshness")};
    const QMetaObject* meta = sheet.metaObject();
    std::map<int, std::unique_ptr<QSignalSpy>> spies;
    std::map<QString, QVariant> before;
    // Starting at the offset leaves out properties inherited from base classes, such as
    // objectName.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        // Properties may share a notify signal, so spies are kept by signal index; one emission
        // then marks every property bound to that signal.
        if (!spies.contains(p.notifySignalIndex()))
            spies[p.notifySignalIndex()] = std::make_unique<QSignalSpy>(&sheet, p.notifySignal());
        before[QString::fromLatin1(p.name())] = p.read(&sheet);
    }
    // Signals are counted until the last read below, so a change that finishes later has to wait
    // inside this callback.
    change();
    Notified out;
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        const QString name = QString::fromLatin1(p.name());
        if (!spies.at(p.notifySignalIndex())->isEmpty())
            out.notified.insert(name);
        if (!clockBound.contains(name) && p.read(&sheet) != before.at(name))
            out.moved.insert(name);
    }
    return out;
}

struct ReconcileTest : ::testing::Test {
    CompareEngine fake;
    OwnerCheckDouble check;
    CompareModel comparisons;
    ReconcileTest()
    {
        comparisons.setClock(std::make_shared<FakeClock>());
        comparisons.setClient(fake.routes.client());
        comparisons.setProject(QStringLiteral("p1"));
    }
    // Members are built in order and before the constructor body, so the sheet receives the
    // address of a model that has no client or project yet. It must stay declared after the model
    // and the check it points to, so that it is destroyed before them.
    ReconcileSheetModel sheet{&comparisons, reconcilableRun(), &check};

    void SetUp() override
    {
        fake.routes.route("POST /v1/comparisons/r1/apply", 200, R"({"run_id":"rep-1","tables":1,"allow_deletes":false})");
    }
    std::vector<std::string> names(const std::vector<ComparisonTable>& tables)
    {
        std::vector<std::string> out;
        for (const auto& t : tables)
            out.push_back(t.sourceTable);
        return out;
    }
    // Waits for the sheet to settle and returns the last body posted to the apply route. A start
    // that was refused before sending would therefore show the body of an earlier one, if there
    // was any.
    json::Json startAndBody()
    {
        QSignalSpy started(&sheet, &ReconcileSheetModel::started);
        sheet.start();
        EXPECT_TRUE(waitUntil([&] { return !sheet.busy(); }));
        return fake.routes.lastBody("POST /v1/comparisons/r1/apply");
    }
};

TEST_F(ReconcileTest, CandidatesFollowTheDeletesChoiceAndTicksOfNonCandidatesNeverTravel)
{
    // With deletes off, "users" has nothing to write and drops out, as do the failed "items" and
    // the unchanged "carts". Its 40 extra rows are still counted for display.
    EXPECT_EQ(names(sheet.candidates()), (std::vector<std::string>{"orders"}));
    EXPECT_EQ(sheet.extraRows(), 40);
    sheet.setAllowDeletes(true);
    EXPECT_EQ(names(sheet.candidates()), (std::vector<std::string>{"orders", "users"}));
    EXPECT_EQ(sheet.willDelete(), 40);
    EXPECT_FALSE(sheet.ready()); // the typed confirmation is missing
    // Surrounding spaces and tabs are ignored but case is not, so "Shop_copy" fails where
    // "shop_copy" passes.
    sheet.setTyped(QStringLiteral(" \tShop_copy "));
    EXPECT_FALSE(sheet.ready());
    sheet.setTyped(QStringLiteral(" \tshop_copy  "));
    EXPECT_TRUE(sheet.ready());

    // Tick users only, then leave the extras: the tick stays but users is no candidate any more.
    sheet.setNarrowing(true);
    sheet.toggle(QStringLiteral("users"));
    EXPECT_EQ(sheet.request().tables, (std::vector<std::string>{"users"}));
    // Turning deletes off also clears the typed name, so consent to one removal cannot carry over
    // to a later one. The remaining tick on "users" still narrows the choice, which leaves nothing
    // selected instead of falling back to all candidates.
    sheet.setAllowDeletes(false);
    EXPECT_TRUE(sheet.typed().isEmpty());
    EXPECT_TRUE(sheet.selectedTables().empty());
    EXPECT_FALSE(sheet.ready());
    EXPECT_EQ(sheet.footerNote(), QStringLiteral("Nothing selected has anything to reconcile"));
    EXPECT_EQ(sheet.effect(), QStringLiteral("Nothing will be deleted: rows the target holds and the source does not are left exactly as they are."));
}

TEST_F(ReconcileTest, ApplyingNowAsksTheOwnerWithTheRowsAndSendsWhatWasShown)
{
    // The body is the JSON the engine must receive, and the reason is the sentence the owner is
    // asked to approve; both must describe the same choice.
    struct Case {
        const char* name;
        bool deletes;
        bool narrow;
        std::vector<QString> ticks;
        const char* body;
        const char* reason;
    };
    // The 15 rows are the 10 inserts and 5 updates of "orders", the 40 are the removals of
    // "users". Narrowing with no tick acts like everything and sends no table list. In the last
    // case the tick is ignored because narrowing is off, so both tables count.
    const std::vector<Case> cases{
        {"everything", false, false, {}, R"({"allow_deletes":false})", "write 15 row(s) into shop_copy across 1 table(s)"},
        {"choose, nothing ticked", false, true, {}, R"({"allow_deletes":false})", "write 15 row(s) into shop_copy across 1 table(s)"},
        {"removals, one tick", true, true, {"users"}, R"({"allow_deletes":true,"tables":["users"]})",
         "write 0 row(s) into and remove 40 row(s) from shop_copy across 1 table(s)"},
        {"removals, everything", true, false, {"users"}, R"({"allow_deletes":true})",
         "write 15 row(s) into and remove 40 row(s) from shop_copy across 2 table(s)"},
    };
    for (const Case& c : cases) {
        ReconcileSheetModel fresh(&comparisons, reconcilableRun(), &check);
        fresh.setAllowDeletes(c.deletes);
        // Set after the deletes choice, because leaving deletes clears the typed name. It is
        // required when rows will be removed and makes no difference in the other cases.
        fresh.setTyped(QStringLiteral("shop_copy"));
        fresh.setNarrowing(c.narrow);
        for (const QString& t : c.ticks)
            fresh.toggle(t);
        // The check is shared by all cases, so earlier reasons are dropped before the exact
        // comparison below.
        check.reasons.clear();
        QSignalSpy started(&fresh, &ReconcileSheetModel::started);
        fresh.start();
        ASSERT_TRUE(waitUntil([&] { return started.count() == 1; })) << c.name;
        EXPECT_EQ(started.at(0).at(0).toString(), QStringLiteral("rep-1"));
        EXPECT_EQ(fake.routes.lastBody("POST /v1/comparisons/r1/apply"), json::Json::parse(c.body)) << c.name;
        EXPECT_EQ(check.reasons, QStringList{QString::fromUtf8(c.reason)}) << c.name;
    }
}

TEST_F(ReconcileTest, ASheetOpenedAfterRowsWereExcludedApprovesOnlyTheRowsThatWillBeWritten)
{
    fake.run(reconcilableRun());
    comparisons.watch(QStringLiteral("r1"));
    ASSERT_TRUE(waitUntil([&] { return comparisons.watching().has_value(); }));
    ASSERT_TRUE(waitForEngineWork()); // the settled run's own reads are over
    std::unique_ptr<RowReviewModel> review(comparisons.openReview(QStringLiteral("orders")));
    ASSERT_TRUE(review);

    // Once the engine has taken the exclusion it counts only what a reconciliation would write.
    Comparison reviewed = reconcilableRun();
    // Excluding 6 rows takes the inserts of "orders" from 10 to 4, while the 5 updates stay.
    reviewed.excluded = 6;
    (*reviewed.tables)[0] = comparedTable("orders", 4, 5, 0);
    // Installed before the exclusion is made, so that the re-read it triggers already finds the
    // reduced counts.
    fake.run(reviewed);
    fake.routes.route("POST /v1/comparisons/r1/rows/include", 200, R"({"changed":6,"excluded":6})");
    review->show(1);
    review->setAll(false);
    ASSERT_TRUE(waitUntil([&] { return comparisons.watching()->excludedRows() == 6; }))
        << "the watched run was not read again after the exclusion";

    // Built from the re-read run, not from the one first watched: the sheet works from the
    // comparison it is given, so an old copy would ask approval for 15 rows instead of 4 + 5 = 9.
    ReconcileSheetModel opened(&comparisons, *comparisons.watching(), &check);
    EXPECT_EQ(opened.willInsert(), 4);
    EXPECT_EQ(opened.willUpdate(), 5);
    EXPECT_EQ(opened.excludedNote(),
              QStringLiteral("6 row(s) you excluded are not counted above and will be left exactly as they are."));
    opened.start();
    ASSERT_TRUE(waitUntil([&] { return !opened.busy() && !check.reasons.isEmpty(); }));
    EXPECT_EQ(check.reasons, QStringList{QStringLiteral("write 9 row(s) into shop_copy across 1 table(s)")});
}

TEST_F(ReconcileTest, ADeclinedOrUnavailableOwnerCheckSendsNothing)
{
    // The check's answer ends the start at once, so the sheet is not busy afterwards and can be
    // started again with another answer.
    check.answer = PresenceOutcome::cancelled();
    sheet.start();
    EXPECT_FALSE(sheet.busy());
    EXPECT_EQ(sheet.refusalText(), QStringLiteral("Not confirmed, so nothing was written."));
    check.answer = PresenceOutcome::unavailable(QStringLiteral("No password service."));
    sheet.start();
    EXPECT_EQ(sheet.refusalText(), QStringLiteral("This computer could not confirm your identity, so the "
                                                  "reconciliation was not started. No password service."));
    // Gives a request that was merely queued the chance to go out, so that the empty list below
    // proves nothing was sent.
    QCoreApplication::processEvents();
    EXPECT_TRUE(fake.routes.sent().empty());
}

TEST_F(ReconcileTest, AScriptNeedsAFileButNoOwnerCheckNorTypedName)
{
    sheet.setAllowDeletes(true);
    sheet.setWritingScript(true);
    // With deletes on and no name typed, the missing file is what holds the sheet back; choosing
    // one is enough, since writing a script changes no rows in the target.
    EXPECT_FALSE(sheet.ready());
    sheet.setScriptPath(QUrl::fromLocalFile(QStringLiteral("/tmp/out/shop_copy.sql")));
    EXPECT_TRUE(sheet.ready());
    EXPECT_EQ(startAndBody(),
              json::Json::parse(R"({"allow_deletes":true,"script_path":"/tmp/out/shop_copy.sql"})"));
    EXPECT_TRUE(check.reasons.isEmpty());
    // The part between prefix and suffix depends on the time, so just the two ends are compared.
    EXPECT_TRUE(sheet.suggestedFilename().startsWith(QStringLiteral("shop_copy-")));
    EXPECT_TRUE(sheet.suggestedFilename().endsWith(QStringLiteral(".sql")));

    // Back to applying now: the chosen file is not sent.
    sheet.setWritingScript(false);
    // Deletes are still on, so applying directly asks for the typed name again.
    sheet.setTyped(QStringLiteral("shop_copy"));
    EXPECT_EQ(startAndBody(), json::Json::parse(R"({"allow_deletes":true})"));
}

TEST_F(ReconcileTest, ARefusedStartShowsTheEnginesMessageAndKeepsTheChoices)
{
    // Replaces the successful reply from the fixture's setup for this test.
    fake.routes.route("POST /v1/comparisons/r1/apply", 409, apiError("the target is locked"));
    sheet.setNarrowing(true);
    startAndBody();
    EXPECT_EQ(sheet.refusalText(), QStringLiteral("the target is locked"));
    EXPECT_TRUE(sheet.narrowing());
    // The same message also reaches the compare model, so the failure is visible outside the
    // sheet.
    EXPECT_EQ(comparisons.error(), QStringLiteral("the target is locked"));
}

TEST_F(ReconcileTest, EachChoiceNotifiesOnlyWhatItChanges)
{
    // Every property whose value moves is notified, and no property outside the change's own group is: a
    // keystroke in the confirmation must not re-evaluate the whole sheet.
    const QSet<QString> selection{"narrowing", "allowDeletes", "candidates", "metrics", "effect", "everythingSubtitle",
                                  "footerNote", "footerNoteWarns", "ready"};
    const QSet<QString> method{"writingScript", "title", "subtitle", "blastTitle", "blastSubtitle", "hooksSubtitle",
                               "footerNote", "footerNoteWarns", "ready"};
    struct Case {
        const char* name;
        std::function<void(ReconcileSheetModel&)> prepare;
        std::function<void(ReconcileSheetModel&)> change;
        QSet<QString> allowed;
    };
    const std::vector<Case> cases{
        {"typing a letter of the confirmation", [](auto& s) { s.setAllowDeletes(true); },
         [](auto& s) { s.setTyped(QStringLiteral("shop")); }, {"typed", "ready"}},
        {"typing the last letter", [](auto& s) { s.setAllowDeletes(true); s.setTyped(QStringLiteral("shop_cop")); },
         [](auto& s) { s.setTyped(QStringLiteral("shop_copy")); }, {"typed", "ready"}},
        {"choosing the file", [](auto& s) { s.setWritingScript(true); },
         [](auto& s) { s.setScriptPath(QUrl::fromLocalFile(QStringLiteral("/tmp/a.sql"))); },
         {"scriptPath", "scriptPathText", "ready"}},
        {"ticking a table", [](auto& s) { s.setNarrowing(true); },
         [](auto& s) { s.toggle(QStringLiteral("orders")); }, selection},
        {"choosing tables", [](auto&) {}, [](auto& s) { s.setNarrowing(true); }, selection},
        {"removing extras", [](auto&) {}, [](auto& s) { s.setAllowDeletes(true); }, selection},
        {"leaving extras clears the confirmation",
         [](auto& s) { s.setAllowDeletes(true); s.setTyped(QStringLiteral("shop_copy")); },
         [](auto& s) { s.setAllowDeletes(false); }, selection + QSet<QString>{"typed"}},
        {"saving a script instead", [](auto&) {}, [](auto& s) { s.setWritingScript(true); }, method},
    };
    for (const Case& c : cases) {
        ReconcileSheetModel fresh(&comparisons, reconcilableRun(), &check);
        // Preparation runs before the spies are attached, so its signals are not blamed on the
        // change being measured.
        c.prepare(fresh);
        const Notified n = notifiedBy(fresh, [&] { c.change(fresh); });
        // A change that moved nothing would pass both subset checks below without testing
        // anything.
        EXPECT_FALSE(n.moved.isEmpty()) << c.name;
        EXPECT_TRUE(n.notified.contains(n.moved)) << c.name << ": moved without notice: "
                                                  << QStringList((n.moved - n.notified).values()).join(u' ').toStdString();
        EXPECT_TRUE(c.allowed.contains(n.notified)) << c.name << ": notified beyond the change: "
                                                    << QStringList((n.notified - c.allowed).values()).join(u' ').toStdString();
    }
}

// Busy turns on and off again within the measured span, so it is notified but has not moved; the
// refusal text is the one value that differs at the end.
TEST_F(ReconcileTest, AStartNotifiesOnlyItsProgressAndAnEnginesRefusal)
{
    fake.routes.route("POST /v1/comparisons/r1/apply", 409, apiError("the target is locked"));
    const Notified n = notifiedBy(sheet, [&] {
        sheet.start();
        // The wait belongs inside the callback: the engine's answer comes through the event loop,
        // and its signals would otherwise fall outside the measurement.
        ASSERT_TRUE(waitUntil([&] { return !sheet.refusalText().isEmpty(); }));
    });
    EXPECT_EQ(n.moved, QSet<QString>{"refusal"});
    EXPECT_EQ(n.notified, (QSet<QString>{"busy", "refusal"}));
}

TEST_F(ReconcileTest, TheSuggestedFileNameKeepsASlashedNameInOneFolder)
{
    Comparison run = reconcilableRun();
    // Slashes become underscores while the dots stay, giving "a_.._b-" as the start. Without a
    // separator the dots cannot act as a parent folder, so the proposal remains a single file
    // name.
    run.targetDatabase = "a/../b";
    ReconcileSheetModel slashed(&comparisons, run, &check);
    EXPECT_FALSE(slashed.suggestedFilename().contains(u'/'));
    EXPECT_TRUE(slashed.suggestedFilename().startsWith(QStringLiteral("a_.._b-")));
}

} // namespace
} // namespace pindrel::test
