// The mapping editor page's state over a model on the fake engine: header titles, buttons and their help,
// the drift banner or unmanaged note, the error note, Compare DDL, the plan name and the save sheet.
#include "tests/features/mapping/page/PageSupport.h"

#include <QSignalSpy>

#include <gmock/gmock.h>

namespace pindrel::test {
namespace {

// Each choose call fills one of the four ends, so canReadSchemas stays false through three choices
// and an empty fourth, and turns true on the named target database.
TEST_F(PageFixture, ANewMappingReadsConnectionsAndWaitsForAllFourEnds)
{
    ASSERT_TRUE(waitUntil([&] { return model->connections().size() == 2; })) << "the page reads the connections";
    EXPECT_EQ(page.title(), "New Mapping");
    EXPECT_EQ(page.phase(), "choosingEndpoints");
    EXPECT_FALSE(page.showsCheckSchemas());
    EXPECT_EQ(page.saveTitle(), "Save Plan");
    EXPECT_FALSE(page.saveEnabled());
    EXPECT_FALSE(page.showsCompareDDL());
    EXPECT_TRUE(page.totals().isEmpty());

    model->chooseSource("c-src");
    model->chooseTarget("c-tgt");
    model->chooseSourceDatabase("shop");
    EXPECT_FALSE(page.canReadSchemas());
    model->chooseTargetDatabase("");
    EXPECT_FALSE(page.canReadSchemas()) << "an empty database name is not a choice";
    model->chooseTargetDatabase("warehouse");
    EXPECT_TRUE(page.canReadSchemas());

    page.readSchemas();
    // The phase is read straight after the call, before anything waits, so readSchemas must change
    // it at once and let the reply arrive later.
    EXPECT_EQ(page.phase(), "discovering");
    EXPECT_FALSE(page.saveEnabled());
    // Both conditions are needed: the save button asserted next is also held back by a busy page,
    // as the opened plan test shows, so the phase alone would not be enough to wait for.
    ASSERT_TRUE(waitUntil([&] { return page.phase() == "ready" && !page.busy(); }));
    EXPECT_TRUE(page.saveEnabled());
    EXPECT_TRUE(page.showsCompareDDL());
    ASSERT_EQ(page.engineNotes().size(), 1);
    EXPECT_EQ(page.engineNotes()[0].toMap()["symbol"], "info.circle.fill");
}

TEST_F(PageFixture, ConnectionsAlreadyListedAreNotReadAgain)
{
    ASSERT_TRUE(waitUntil([&] { return model->connections().size() == 2; }));
    // A second page is put over the model whose connections are already in. The single request
    // counted below is the one made for the fixture's own page.
    MappingPage second;
    second.setMapping(model.get());
    // Draining gives a second read, if one had been sent, the chance to reach the fake before the
    // requests are counted. Without it the count could pass too early.
    drain();
    EXPECT_EQ(fake.count("GET /v1/connections?project=p1"), 1);
}

TEST_F(PageFixture, AFailedReadShowsItsTextInTheFailedPhase)
{
    // The failure has to be scripted before readSchemas sends its request. The text given here is
    // the very text that page.failure() must return.
    fake.fail("POST /v1/mappings/preview", 502, "The source server refused the login.");
    chooseEnds();
    page.readSchemas();
    ASSERT_TRUE(waitUntil([&] { return page.phase() == "failed"; }));
    EXPECT_EQ(page.failure(), "The source server refused the login.");
    EXPECT_FALSE(page.saveEnabled());
    EXPECT_FALSE(page.showsCompareDDL());
}

TEST_F(PageFixture, AnOpenedPlanChecksOnlyWhileItsEndsMatchExactly)
{
    openSaved();
    EXPECT_EQ(page.title(), "Nightly orders");
    EXPECT_EQ(page.saveTitle(), "Save Changes");
    EXPECT_EQ(page.planName(), "Nightly orders");
    ASSERT_TRUE(page.showsCheckSchemas());
    EXPECT_TRUE(page.checkSchemasEnabled());
    EXPECT_EQ(page.checkSchemasHelp(), "Re-read both schemas and report anything this plan no longer matches");

    // Busy disables Check and Save but leaves the first help text; Compare DDL stays.
    QSignalSpy changed(&page, &MappingPage::actionsChanged);
    // The plan has no unsaved edits here, so the check starts without a confirmation and the page
    // is busy as soon as the call returns. The assertions up to the next wait all describe that
    // busy state.
    page.checkSchemas();
    ASSERT_TRUE(page.busy());
    EXPECT_GT(changed.count(), 0);
    EXPECT_FALSE(page.checkSchemasEnabled());
    EXPECT_FALSE(page.saveEnabled());
    EXPECT_TRUE(page.showsCompareDDL());
    EXPECT_EQ(page.checkSchemasHelp(), "Re-read both schemas and report anything this plan no longer matches");
    ASSERT_TRUE(waitUntil([&] { return !page.busy(); }));

    // The new value differs from the saved database name by its capital letter alone. That is
    // enough to disable the check and to switch its help to the second text.
    model->setSourceDatabase(QStringLiteral("Shop"));
    EXPECT_FALSE(page.checkSchemasEnabled()) << "ends differing only in letter case do not match";
    EXPECT_EQ(page.checkSchemasHelp(),
              "The endpoints on screen are not the ones this plan was saved with. Save the changes first, then check them.");
}

TEST_F(PageFixture, CheckingOverUnsavedEditsAsksFirst)
{
    openSaved();
    // Opening a saved plan already runs a reconcile, so the tests here compare with the count
    // taken after it instead of with zero.
    const int checks = fake.count("POST /v1/plans/plan-7/reconcile");
    // Leaving out one column makes the mapping differ from the saved plan, and that difference is
    // what turns the next checkSchemas into a question.
    model->setColumnIncluded("orders", "total", false);
    page.checkSchemas();
    EXPECT_TRUE(page.confirmingCheck());
    page.cancelCheckSchemas();
    // A check sent in spite of the cancel would arrive during the drain and raise the count. The
    // column must also still be excluded, since cancelling keeps the edits.
    drain();
    EXPECT_FALSE(page.confirmingCheck());
    EXPECT_EQ(fake.count("POST /v1/plans/plan-7/reconcile"), checks);
    EXPECT_FALSE(columnNamed("orders", "total").included);

    page.checkSchemas();
    page.confirmCheckSchemas();
    // The count shows that the request went out and busy that its reply was handled. Either one
    // alone could end the wait halfway through the check.
    ASSERT_TRUE(waitUntil([&] { return fake.count("POST /v1/plans/plan-7/reconcile") == checks + 1 && !page.busy(); }));
    EXPECT_FALSE(page.confirmingCheck());
}

TEST_F(PageFixture, TheDriftBannerWinsOverTheUnmanagedNote)
{
    // The reply must be scripted before the plan is opened, because opening runs the reconcile
    // that the page shows. It carries one drift and two unmanaged tables, so both the banner and
    // the note have something to say and the banner must win.
    fake.script("POST /v1/plans/plan-7/reconcile",
                reconcileWith(fake, {drift("orders.note was added", true)}, {"facts", "staging"}));
    openSaved();
    EXPECT_TRUE(page.showsDrift());
    EXPECT_EQ(page.unmanagedNote(), "");
    EXPECT_EQ(page.drift()["title"], "The schemas have changed since this plan was written");

    // With the drift gone and one unmanaged table left, the note takes the banner's place. One
    // table also covers the singular wording, "1 table".
    fake.script("POST /v1/plans/plan-7/reconcile", reconcileWith(fake, {}, {"facts"}));
    await([&](auto done) { model->reconcile(false, done); });
    EXPECT_FALSE(page.showsDrift());
    EXPECT_EQ(page.unmanagedNote(), "This plan is verified, but the target holds 1 table it does not reference: facts. "
                                    "They are not copied, compared, or reconciled.");

    // A report with neither drift nor unmanaged tables must clear the note left by the report
    // before it.
    fake.script("POST /v1/plans/plan-7/reconcile", reconcileWith(fake, {}, {}));
    await([&](auto done) { model->reconcile(false, done); });
    EXPECT_FALSE(page.showsDrift());
    EXPECT_EQ(page.unmanagedNote(), "");
}

TEST_F(PageFixture, UpdatePlanAppliesTheFoldableChanges)
{
    fake.script("POST /v1/plans/plan-7/reconcile", reconcileWith(fake, {drift("orders.note was added", true)}));
    openSaved();
    page.applyDrift();
    ASSERT_TRUE(waitUntil([&] { return !page.busy(); }));
    // The drift is marked as foldable, so applyDrift sends one reconcile with apply=true. The
    // count of plan reads covers the whole test, so opening and updating together fetch the plan
    // once.
    EXPECT_EQ(fake.count("POST /v1/plans/plan-7/reconcile?apply=true"), 1);
    EXPECT_EQ(fake.count("GET /v1/plans/plan-7"), 1);
}

TEST_F(PageFixture, TheErrorNoteShowsTheLastErrorUntilDismissed)
{
    EXPECT_FALSE(page.hasError());
    // The error is set on the model, not on the page. The page keeps no copy that could go stale:
    // dismissing it there empties the model's lastError, which is checked first.
    model->setLastError(QStringLiteral("The engine did not answer."));
    EXPECT_TRUE(page.hasError());
    EXPECT_EQ(page.error(), "The engine did not answer.");
    page.dismissError();
    EXPECT_FALSE(model->lastError());
    EXPECT_FALSE(page.hasError());
}

TEST_F(PageFixture, CompareDDLNeedsAllFourEnds)
{
    ASSERT_TRUE(waitUntil([&] { return model->connections().size() == 2; }));
    QSignalSpy requested(&page, &MappingPage::compareRequested);
    model->chooseSource("c-src");
    model->chooseTarget("c-tgt");
    model->chooseSourceDatabase("shop");
    // Three of the four ends are chosen at this point, so the call must send no signal and leave
    // its explanation in the model's error.
    page.compareDDL();
    EXPECT_EQ(requested.count(), 0);
    EXPECT_EQ(error(), "Choose a source and target database before comparing DDL.");

    model->setLastError(std::nullopt);
    model->chooseTargetDatabase("warehouse");
    page.compareDDL();
    ASSERT_EQ(requested.count(), 1);
    EXPECT_EQ(error(), "<none>");
    const QVariantMap request = requested[0][0].toMap();
    // The whole map is compared, so a missing, extra or renamed key fails too. The engines are not
    // chosen by the test; they are looked up from the two connection ids.
    EXPECT_EQ(request, (QVariantMap{{"sourceConnectionID", "c-src"}, {"sourceDatabase", "shop"},
                                    {"targetConnectionID", "c-tgt"}, {"targetDatabase", "warehouse"},
                                    {"sourceEngine", "mysql_8"}, {"targetEngine", "postgres_16"}}));

    // A connection the model does not list counts as MySQL 8.
    model->chooseTarget("c-gone");
    // The source and both database names are still set, so the request still goes out and just the
    // target's engine changes, from postgres_16 to mysql_8.
    page.compareDDL();
    ASSERT_EQ(requested.count(), 2);
    EXPECT_EQ(requested[1][0].toMap()["targetEngine"], "mysql_8");
}

TEST_F(PageFixture, ASuccessfulSaveClosesTheSheetAndTheNameFollowsThePlan)
{
    discovered();
    // The save is followed by a check of the new plan, which the fake stores as plan-1. Its reply
    // must be in place before the save starts.
    fake.script("POST /v1/plans/plan-1/reconcile", reconcileWith(fake, {}, {"facts"}));
    page.setPlanName(QStringLiteral("  Orders nightly "));
    ASSERT_TRUE(saveThroughPage());
    EXPECT_FALSE(page.showingSave());
    EXPECT_THAT(page.unmanagedNote().toStdString(), ::testing::HasSubstr("1 table it does not reference: facts"))
        << "the check after the save brings the note";
    EXPECT_EQ(fake.storedPlan("plan-1").name, "  Orders nightly ") << "the name goes out as typed";
    EXPECT_EQ(page.title(), "  Orders nightly ");
    EXPECT_EQ(page.saveTitle(), "Save Changes");
    EXPECT_TRUE(page.showsCheckSchemas());

    // A rename from elsewhere reaches the field; a change that keeps the name leaves what was typed.
    page.setPlanName(QStringLiteral("draft"));
    ASSERT_TRUE(saveThroughPage());
    EXPECT_EQ(page.planName(), "draft");
    SavedPlan renamed = *model->savedPlan();
    renamed.name = "Renamed";
    // This unsaved text stands in the field when the rename arrives, so the test can tell that the
    // plan's new name replaces it.
    page.setPlanName(QStringLiteral("typing"));
    // The stored plan is changed behind the model's back. The model learns of the new name through
    // the reconcile below, and the page's field and title then follow the model.
    fake.putPlan(renamed);
    fake.script("POST /v1/plans/plan-1/reconcile", reconcileWith(fake, {drift("x", true)}));
    await([&](auto done) { model->reconcile(true, done); });
    EXPECT_EQ(page.planName(), "Renamed");
    EXPECT_EQ(page.title(), "Renamed");
}

TEST_F(PageFixture, AFailedSaveKeepsTheSheetAndTheName)
{
    discovered();
    fake.fail("POST /v1/plans", 409, "A plan with this name exists.");
    page.setPlanName(QStringLiteral("Orders"));
    // A true result means that the save ran to its end, not that it succeeded: here it is refused
    // with 409 and the helper still returns true.
    ASSERT_TRUE(saveThroughPage());
    EXPECT_TRUE(page.showingSave());
    EXPECT_EQ(page.error(), "A plan with this name exists.");
    EXPECT_EQ(page.planName(), "Orders");
    // The title follows the saved plan and not the typed name, so it stays at its default while
    // nothing has been stored.
    EXPECT_EQ(page.title(), "New Mapping");

    // Without the scripted refusal the route answers normally again. The second save uses the name
    // still in the field, as a user retrying from the open sheet would.
    fake.unscript("POST /v1/plans");
    page.save();
    ASSERT_TRUE(waitUntil([&] { return !page.showingSave(); }));
    EXPECT_FALSE(page.hasError()) << "a save clears the earlier failure";
}

TEST_F(PageFixture, APageGoneBeforeTheSaveEndsIsLeftAlone)
{
    discovered();
    // This page lives on the heap so that it can be destroyed in mid-save, while the model it
    // shares with the fixture's page lives on.
    auto gone = std::make_unique<MappingPage>();
    gone->setMapping(model.get());
    gone->setPlanName(QStringLiteral("Orders"));
    gone->setShowingSave(true);
    gone->save();
    // The page goes away right after save(), before the test waits for a reply. A completion that
    // still used the page would reach freed memory; the model must finish the save by itself.
    gone.reset();
    ASSERT_TRUE(waitUntil([&] { return model->savedPlan().has_value() && !model->busy(); }));
}

TEST_F(PageFixture, TotalsCountTheMapping)
{
    discovered();
    // Flattens each total into "value label", for example "3 pairs", so that order, figures and
    // wording are compared in one list.
    auto figures = [&] {
        QStringList out;
        for (const QVariant& f : page.totals())
            out << f.toMap()["value"].toString() + " " + f.toMap()["label"].toString();
        return out;
    };
    // The proposal leaves audit_log unpaired; no warnings or errors yet.
    EXPECT_EQ(figures(), (QStringList{"3 pairs", "2 selected", "5 columns", "0 warnings", "0 errors", "1 unpaired"}));
    EXPECT_EQ(page.totalsError(), "");

    // From here on the check route answers with an error on orders, whatever mapping it is sent.
    // The edit below is what makes the model ask for a new check.
    fake.script("POST /v1/mappings/check", [](const ReceivedRequest& r) {
        return ScriptedReply{MappingEngine::checkReply(r, {warning(WarningSeverity::error, "orders")})};
    });
    model->setTargetTable("audit_log", "facts");
    // The summary is optional and is tested before it is read. The wait ends when the scripted
    // check has replaced the earlier summary, which had no errors.
    ASSERT_TRUE(waitUntil([&] { return model->summary() && model->summary()->errors > 0; }));
    EXPECT_THAT(figures(), ::testing::Contains("3 errors"));
    // Contains compares whole entries, so this looks for the exact text "0 unpaired". Warnings and
    // errors are listed at zero, as the first comparison shows, while the unpaired figure is left
    // out.
    EXPECT_FALSE(figures().contains("0 unpaired")) << "no unpaired figure at 0";
    EXPECT_EQ(page.totalsError(), "This plan cannot run until its errors are resolved.");
}

} // namespace
} // namespace pindrel::test
