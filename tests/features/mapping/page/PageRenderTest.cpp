// The mapping editor page drawn in each phase, its save sheet idle, saving and failed, and its drift
// banner blocking and not, collapsed and open, in light and dark to <build>/mapping-renders; what a screen
// reader finds, the clicks that reach the page, and no QML warning.
#include "tests/support/view/AccessibleTree.h"
#include "tests/support/view/QmlFixture.h"
#include "tests/support/view/ViewTesting.h"

#include "tests/features/mapping/page/PageSupport.h"

#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <memory>

// Pulls the statically linked plugin into the program, so the QML engine can find the module when
// the page loads it. The import belongs in one source file of the program, since it defines a
// symbol.
Q_IMPORT_QML_PLUGIN(Pindrel_EndpointsPlugin)

namespace pindrel::test {
namespace {

// A small host that records what the page sends out: backs counts the requests to go back and
// requests collects the Compare DDL maps. The list is replaced through concat because adding to it
// in place would not change the property. Margins of 24 on each side leave the editor 1272 of a
// width of 1320.
const QByteArray pageView = R"(
import QtQuick
import Pindrel.Design
import Pindrel.Mapping

Item {
    id: root
    property var mapping
    property int backs: 0
    property var requests: []
    Rectangle { anchors.fill: parent; color: Theme.palette.canvas }
    MappingEditorPage {
        objectName: "editor"
        x: 24
        y: 24
        width: parent.width - 48
        height: parent.height - 48
        mapping: root.mapping
        onBackRequested: root.backs += 1
        onCompareRequested: (request) => root.requests = root.requests.concat([request])
    }
}
)";

/// A route that refuses with `message` once `gate` opens, so that the work in progress can be drawn.
MappingEngine::Route heldBack(std::string message, std::shared_ptr<ReplyGate> gate)
{
    // The gate is captured by value as a shared pointer, so it lives as long as the route or the
    // test needs it. The reply waits in pass() until the test calls open(), and a test that
    // scripts this route has to open it before waiting for the result.
    return [message, gate](const ReceivedRequest&) {
        gate->pass();
        return ScriptedReply{FakeEngine::reply(503, apiError(message))};
    };
}

// This text and the next serve both as the scripted refusal and as the text looked for on screen,
// so the two sides cannot drift apart.
const char* const unreachableSource = "Could not reach shop-primary at db.internal:3306: the connection timed out.";
const char* const nameTaken = "A plan named Orders already exists in this project.";

// Draws the page in a window over the fixture's model. Two page objects share that model here: the
// inherited one and the one the view creates, which shown() returns. Sheet, dialog and phase are
// checked on the latter, because clicks and keys reach that one.
class PageRender : public PageFixture {
protected:
    void SetUp() override
    {
        // Accessibility is switched on before the view is loaded, so the items are created with it
        // active and appear in the trees read later.
        AccessibleTree::activate();
        ASSERT_TRUE(waitUntil([&] { return model->connections().size() == 2; }));
        root = fixture.load(pageView, {1320, 1240}, {{"mapping", QVariant::fromValue<QObject*>(model.get())}});
        ASSERT_NE(root, nullptr);
        fixture.window().show();
        settle();
    }
    QImage settle() { return fixture.settledGrab(); }
    void saveLooks(const QString& name) { fixture.saveInBothLooks(QStringLiteral("page-") + name); }
    /// The page model the view made.
    MappingPage* shown() { return root->findChild<MappingPage*>(); }
    QQuickItem* button(const QString& text)
    {
        // A label can carry the same text as a button, so a pressed property is asked for too,
        // which a plain text item lacks. The first visible match wins, and null means that no such
        // button is on screen, which some tests expect.
        for (QQuickItem* item : descendants(fixture.window().contentItem()))
            if (item->isVisible() && item->property("text").toString() == text && item->property("pressed").isValid())
                return item;
        return nullptr;
    }
    // Searches the whole window from its content item, not just the page, so parts laid over the
    // page, such as the save sheet, are found as well.
    QQuickItem* named(const QString& name)
    {
        for (QQuickItem* item : descendants(fixture.window().contentItem()))
            if (item->objectName() == name)
                return item;
        return nullptr;
    }
    void click(QQuickItem* item)
    {
        // A missing item fails here, before it is handed to the click. The grab afterwards lets
        // the view react, so callers can check the result straight away.
        ASSERT_TRUE(item);
        fixture.click(item);
        settle();
    }
    void readyWithNotesAndErrors()
    {
        fake.setProposal(proposedMapping());
        fake.script("POST /v1/mappings/preview", [](const ReceivedRequest&) {
            // One error and one warning on different pairs give the figures something to count,
            // and the summary is taken after both are in place so that it matches the pairs.
            Mapping m = proposedMapping();
            m.pairs[0].warnings = {warning(WarningSeverity::error, "orders")};
            m.pairs[1].warnings = {warning(WarningSeverity::warn, "customers")};
            PreviewEnvelope e{m, MappingSummary::counting(m),
                              std::vector<TypeFinding>{
                                  TypeFinding{"carried", "INT and BIGINT carry over as integer and bigint.", std::nullopt},
                                  TypeFinding{"lossy", "DATETIME(6) loses its microseconds in a timestamp(3) column.",
                                              "Widen the target column to timestamp(6), or cast the value."}}};
            return ScriptedReply{FakeEngine::reply(200, e.toJson().dump())};
        });
        discovered();
        settle();
    }
    void expectNoWarnings()
    {
        EXPECT_TRUE(recorder.warnings().isEmpty()) << recorder.warnings().join(u'\n').toStdString();
    }

    WarningRecorder recorder;
    QmlFixture fixture;
    QQuickItem* root = nullptr;
};

TEST_F(PageRender, EachPhaseInLightAndDark)
{
    saveLooks("choosing");
    {
        // The tree describes the window at the moment it is built, so each block makes a new one
        // after the page has changed.
        const AccessibleTree tree(fixture.window());
        EXPECT_TRUE(tree.contains(QAccessible::Heading, "New Mapping")) << tree.dump();
        EXPECT_TRUE(tree.contains(QAccessible::Button, "All Plans")) << tree.dump();
        EXPECT_TRUE(tree.contains(QAccessible::Button, "Save Plan")) << tree.dump();
        EXPECT_TRUE(tree.contains(QAccessible::Button, "Read Schemas")) << tree.dump();
        EXPECT_TRUE(tree.contains(QAccessible::Heading, "Choose a source and a target")) << tree.dump();
        EXPECT_FALSE(tree.contains(QAccessible::Button, "Check Schemas")) << tree.dump();
        EXPECT_FALSE(tree.contains(QAccessible::Button, "Compare DDL")) << tree.dump();
    }
    EXPECT_FALSE(button("Read Schemas")->isEnabled());

    chooseEnds();
    // The gate keeps the reply back, so the discovering phase lasts long enough to be asserted and
    // drawn. Opening it then releases the 503 that leads to the failed phase.
    const auto preview = std::make_shared<ReplyGate>();
    fake.script("POST /v1/mappings/preview", heldBack(unreachableSource, preview));
    ASSERT_TRUE(waitUntil([&] { return button("Read Schemas")->isEnabled(); }));
    click(button("Read Schemas"));
    ASSERT_EQ(shown()->phase(), "discovering");
    saveLooks("discovering");
    preview->open();
    ASSERT_TRUE(waitUntil([&] { return shown()->phase() == "failed"; }));
    saveLooks("failed");
    {
        const AccessibleTree tree(fixture.window());
        EXPECT_TRUE(tree.contains(QAccessible::StaticText, unreachableSource)) << tree.dump();
    }

    fake.unscript("POST /v1/mappings/preview");
    auto fresh = std::make_unique<MappingModel>(fake.client(), QStringLiteral("p1"));
    // The view and the fixture's page are both moved to the new model before the assignment below
    // destroys the old one. In the reverse order they would point at a deleted object for a
    // moment.
    root->setProperty("mapping", QVariant::fromValue<QObject*>(fresh.get()));
    page.setMapping(fresh.get());
    model = std::move(fresh);
    // The new model has no ends and no schemas yet, so the whole path to ready is run again, this
    // time with the notes and warnings scripted.
    readyWithNotesAndErrors();
    model->setSelectedTable("orders");
    saveLooks("ready");
    {
        const AccessibleTree tree(fixture.window());
        EXPECT_TRUE(tree.contains(QAccessible::Button, "Compare DDL")) << tree.dump();
        EXPECT_TRUE(tree.contains(QAccessible::StaticText, "Crossing engines")) << tree.dump();
        EXPECT_TRUE(tree.contains(QAccessible::StaticText, "Widen the target column to timestamp(6), or cast the value.")) << tree.dump();
        EXPECT_TRUE(tree.contains(QAccessible::StaticText, "1 errors")) << tree.dump();
        EXPECT_TRUE(tree.contains(QAccessible::StaticText, "1 unpaired")) << tree.dump();
        EXPECT_TRUE(tree.contains(QAccessible::StaticText, "This plan cannot run until its errors are resolved.")) << tree.dump();
    }

    // Narrow: the grids stack.
    fixture.window().resize(1000, 1900);
    // The window's resize is followed by the root's, as the editor takes its width from the root
    // item.
    root->setSize({1000, 1900});
    saveLooks("ready-narrow");
    expectNoWarnings();
}

TEST_F(PageRender, HeaderActionsReachTheHostAndTheErrorNoteClearsOnClick)
{
    readyWithNotesAndErrors();
    click(button("Compare DDL"));
    const QVariantList requests = root->property("requests").toList();
    ASSERT_EQ(requests.size(), 1);
    // The request was emitted by the page in the view and read back from the host's list, so this
    // covers the route from the click to the host and not just the page's state.
    EXPECT_EQ(requests[0].toMap()["targetEngine"], "postgres_16");

    click(button("All Plans"));
    EXPECT_EQ(root->property("backs").toInt(), 1);

    model->setLastError(QStringLiteral("The engine did not answer in time."));
    settle();
    saveLooks("error-note");
    QQuickItem* note = named("errorNote");
    ASSERT_TRUE(note && note->isVisible());
    // The click goes to the note itself and has to clear the error in the model, after which the
    // note hides. Its item is still there to be asked, as it is hidden and not removed.
    click(note);
    EXPECT_FALSE(model->lastError());
    EXPECT_FALSE(note->isVisible());
    expectNoWarnings();
}

TEST_F(PageRender, TheExpressionEditorHasTheKeyboardAsItOpensAndTakesItOnAClick)
{
    readyWithNotesAndErrors();
    model->setSelectedTable("orders");
    settle();
    QQuickItem* cell = nullptr;
    // Keeps the first visible cell whose name starts with "expression-"; the test on cell stops
    // later matches from replacing it.
    for (QQuickItem* item : descendants(fixture.window().contentItem()))
        if (!cell && item->isVisible() && item->objectName().startsWith("expression-"))
            cell = item;
    ASSERT_TRUE(cell);
    click(cell);
    QQuickItem* input = named("expressionInput");
    ASSERT_TRUE(input && input->isVisible());
    // No click into the field comes before this, so the editor has to take the keyboard by itself
    // when it opens.
    EXPECT_EQ(fixture.window().activeFocusItem(), input);
    for (const char c : std::string("UPPER("))
        QTest::keyClick(&fixture.window(), c);
    EXPECT_EQ(input->property("text").toString(), "UPPER(");

    // The keyboard elsewhere in the editor, then a click in the field: typing lands there again.
    QQuickItem* cancel = button("Cancel");
    ASSERT_TRUE(cancel);
    // Moving the focus to another control first makes the next click prove something: the field
    // must win the keyboard back and not just keep it.
    cancel->forceActiveFocus(Qt::TabFocusReason);
    ASSERT_NE(fixture.window().activeFocusItem(), input);
    click(input);
    EXPECT_EQ(fixture.window().activeFocusItem(), input);
    // The click may have put the cursor anywhere in the text. End moves it behind "UPPER(", so
    // that typing "name)" gives "UPPER(name)".
    QTest::keyClick(&fixture.window(), Qt::Key_End);
    for (const char c : std::string("name)"))
        QTest::keyClick(&fixture.window(), c);
    EXPECT_EQ(input->property("text").toString(), "UPPER(name)");
}

TEST_F(PageRender, TheSaveSheetIdleSavingAndFailed)
{
    readyWithNotesAndErrors();
    click(button("Save Plan"));
    ASSERT_TRUE(shown()->showingSave());
    QQuickItem* save = named("saveButton");
    ASSERT_TRUE(save);
    EXPECT_FALSE(save->isEnabled()) << "no name yet";
    saveLooks("save-idle");
    {
        const AccessibleTree tree(fixture.window());
        EXPECT_TRUE(tree.contains(QAccessible::EditableText, "Plan name")) << tree.dump();
        EXPECT_TRUE(tree.contains(QAccessible::Button, "Cancel")) << tree.dump();
        EXPECT_TRUE(tree.contains(QAccessible::Button, "Save")) << tree.dump();
        EXPECT_TRUE(tree.contains(QAccessible::StaticText,
                                  QStringLiteral("Saving records the mapping. It does not verify it \u2014 Pindrel re-reads "
                                                 "both schemas straight afterwards and shows anything that no longer matches.")))
            << tree.dump();
    }

    // The sheet opens with the keyboard in its field; typing reaches the page; Return without a name saves
    // nothing.
    QQuickItem* field = named("planNameField");
    ASSERT_TRUE(field);
    // The focus sits on the field's inner input, not on the item named planNameField, so the
    // comparison goes through its input property.
    EXPECT_EQ(fixture.window().activeFocusItem(), field->property("input").value<QQuickItem*>());
    QTest::keyClick(&fixture.window(), Qt::Key_Return);
    // A save started by Return would need a moment to reach the fake. The drain gives it that
    // moment, so a count of 0 means that none was sent.
    drain();
    EXPECT_EQ(fake.count("POST /v1/plans?project=p1"), 0);
    EXPECT_TRUE(shown()->showingSave());
    field->forceActiveFocus();
    // The two leading blanks are typed on purpose. They must reach the page's name untouched and,
    // further down, the stored plan as well.
    for (char c : std::string("  Orders"))
        QTest::keyClick(&fixture.window(), c);
    settle();
    EXPECT_EQ(shown()->planName(), "  Orders");
    EXPECT_TRUE(save->isEnabled());

    // A refused save keeps the sheet with the failure shown, under a held-back reply so the busy state draws.
    const auto saving = std::make_shared<ReplyGate>();
    fake.script("POST /v1/plans", heldBack(nameTaken, saving));
    click(save);
    // The gate is still shut, so the save is certain to be running here: the button changes its
    // label and is disabled, while Cancel stays available.
    ASSERT_TRUE(shown()->busy());
    EXPECT_EQ(save->property("text").toString(), QStringLiteral("Saving\u2026"));
    EXPECT_FALSE(save->isEnabled());
    EXPECT_TRUE(button("Cancel")->isEnabled());
    saveLooks("save-busy");
    saving->open();
    ASSERT_TRUE(waitUntil([&] { return !shown()->busy(); }));
    EXPECT_TRUE(shown()->showingSave());
    saveLooks("save-failed");
    {
        const AccessibleTree tree(fixture.window());
        // The same refusal is shown in two places at once, in the open sheet and in the page's own
        // error note, so one occurrence would not do.
        EXPECT_GE(tree.count(nameTaken), 2) << "in the sheet and in the page's note" << tree.dump();
    }

    // A name and Return saves.
    fake.unscript("POST /v1/plans");
    field->forceActiveFocus();
    // The field still holds the name typed before the refusal, so Return alone is enough to try
    // again and nothing is typed anew.
    QTest::keyClick(&fixture.window(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return !shown()->showingSave(); }));
    EXPECT_EQ(fake.storedPlan("plan-1").name, "  Orders");
    settle();
    // The button is looked up again instead of reusing the earlier pointer, since closing the
    // sheet may destroy its items. Not found and found but hidden both count as closed.
    QQuickItem* closed = named("saveButton");
    EXPECT_TRUE(!closed || !closed->isVisible()) << "the sheet is closed";
    expectNoWarnings();
}

TEST_F(PageRender, TheDriftBannerBlockingAndNotCollapsedAndOpen)
{
    // Two of the three changes can be folded in and one cannot. That is where the two AUTO marks,
    // the single REVIEW and the sentence "2 changes can be folded in, 1 needs a decision." come
    // from.
    fake.script("POST /v1/plans/plan-7/reconcile",
                reconcileWith(fake, {drift("orders.shipped_at was added on the target", true),
                                     drift("customers.email was narrowed from varchar(255) to varchar(120)", false),
                                     drift("orders.note was added on the source", true, false, "source")}));
    openSaved();
    settle();
    EXPECT_TRUE(shown()->showsDrift());
    saveLooks("drift");
    click(button("Show 3"));
    saveLooks("drift-open");
    {
        const AccessibleTree tree(fixture.window());
        EXPECT_TRUE(tree.contains(QAccessible::Button, "Hide")) << tree.dump();
        EXPECT_TRUE(tree.contains(QAccessible::Button, "Update Plan")) << tree.dump();
        EXPECT_TRUE(tree.contains(QAccessible::Button, "Check Schemas")) << tree.dump();
        EXPECT_TRUE(tree.contains(QAccessible::StaticText, "REVIEW")) << tree.dump();
        EXPECT_EQ(tree.count("AUTO"), 2) << tree.dump();
        EXPECT_TRUE(tree.contains(QAccessible::StaticText, "2 changes can be folded in, 1 needs a decision.")) << tree.dump();
    }

    // Update Plan while it runs, then a blocking report handed to the banner that stays: still open.
    const auto updating = std::make_shared<ReplyGate>();
    fake.script("POST /v1/plans/plan-7/reconcile", [this, updating](const ReceivedRequest& r) {
        // The reply waits here until the test has drawn the updating state. After that it builds
        // the ordinary reconcile route and calls it at once with the same request.
        updating->pass();
        return reconcileWith(fake, {drift("orders.id changed from int to uuid", false, true),
                                    drift("customers.email was narrowed from varchar(255) to varchar(120)", false)},
                             {}, true)(r);
    });
    click(button("Update Plan"));
    ASSERT_TRUE(shown()->busy());
    // The button's label changes while the update runs, so it has to be looked up under the new
    // text; a search for "Update Plan" would not find it.
    QQuickItem* update = button(QStringLiteral("Updating\u2026"));
    ASSERT_TRUE(update);
    EXPECT_FALSE(update->isEnabled());
    EXPECT_TRUE(button("Hide")->isEnabled());
    saveLooks("drift-updating");
    updating->open();
    ASSERT_TRUE(waitUntil([&] { return !shown()->busy(); }));
    settle();
    EXPECT_TRUE(button("Hide")) << "a new report keeps the banner open";
    // Neither change in the new report can be folded in, so the banner stays but offers no update.
    EXPECT_FALSE(button("Update Plan")) << "nothing left to fold in";
    saveLooks("drift-blocking-open");
    click(button("Hide"));
    saveLooks("drift-blocking");

    // A clean report with unmanaged tables drops the banner for the note; the next drift starts closed.
    fake.script("POST /v1/plans/plan-7/reconcile",
                reconcileWith(fake, {}, {"facts", "staging_orders", "tmp_import", "audit_2023", "audit_2024", "ledger", "x"}));
    // The report without drift takes the banner away altogether. That matters for the end of the
    // test: the next banner is a new one and must not inherit the open state of the last.
    await([&](auto done) { model->reconcile(false, done); });
    settle();
    EXPECT_FALSE(shown()->showsDrift());
    saveLooks("unmanaged");
    fake.script("POST /v1/plans/plan-7/reconcile", reconcileWith(fake, {drift("a", true), drift("b", true)}));
    await([&](auto done) { model->reconcile(false, done); });
    settle();
    EXPECT_TRUE(button("Show 2")) << "a banner shown anew starts closed";
    expectNoWarnings();
}

TEST_F(PageRender, CheckSchemasOverUnsavedEditsAsksInADialog)
{
    openSaved();
    model->setColumnIncluded("orders", "total", false);
    settle();
    // Taken after opening, which runs a check of its own, so the later comparisons count just what
    // the dialog sends.
    const int checks = fake.count("POST /v1/plans/plan-7/reconcile");
    click(button("Check Schemas"));
    ASSERT_TRUE(shown()->confirmingCheck());
    saveLooks("check-confirm");
    click(button("Cancel"));
    EXPECT_FALSE(shown()->confirmingCheck());
    drain();
    EXPECT_EQ(fake.count("POST /v1/plans/plan-7/reconcile"), checks);

    click(button("Check Schemas"));
    // The dialog's button, not the header's (which sits in its hover frame).
    QQuickItem* confirm = nullptr;
    // Two visible buttons carry this text while the dialog is open. The one sitting directly in a
    // row layout is the dialog's, and a search by text alone could return the header's.
    for (QQuickItem* item : descendants(fixture.window().contentItem()))
        if (item->isVisible() && item->property("text").toString() == "Check Schemas" && item->property("pressed").isValid()
            && item->parentItem()->inherits("QQuickRowLayout"))
            confirm = item;
    click(confirm);
    // The request is counted before its reply has been applied, so the wait also asks for an idle
    // model. Reading the column earlier could still show the unsaved exclusion.
    ASSERT_TRUE(waitUntil([&] { return fake.count("POST /v1/plans/plan-7/reconcile") == checks + 1 && !model->busy(); }));
    EXPECT_TRUE(columnNamed("orders", "total").included) << "the check shows the plan as saved";
    expectNoWarnings();
}

} // namespace
} // namespace pindrel::test
