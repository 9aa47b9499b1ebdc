// Draws the schedules screen offscreen against a fake engine at the three widths a screen gets inside the
// window, light and dark, to <build>/schedules-renders: the table with every mode and last result, the
// notices, and each wizard step. Checks that nothing logs a warning and that controls carry their names, and
// types into the wizard's row limit as a user does.
#include "client/core/EngineHandle.h"
#include "design/kit/ScreenHost.h"
#include "features/schedules/model/SchedulesModel.h"
#include "features/schedules/wizard/NewScheduleWizard.h"
#include "tests/features/schedules/support/ScheduleFakes.h"
#include "tests/support/view/AccessibleTree.h"
#include "tests/support/view/QmlFixture.h"
#include "tests/support/view/ViewTesting.h"

#include <QQmlComponent>
#include <QQmlIncubationController>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <gtest/gtest.h>

// The design module comes with the view fixture.
Q_IMPORT_QML_PLUGIN(Pindrel_RunsPlugin)
Q_IMPORT_QML_PLUGIN(Pindrel_SchedulesPlugin)

namespace pindrel::test {
namespace {

using namespace std::chrono_literals;

/// Records the runs the screen hands over.
class RecordingHost : public ScreenHost {
public:
    // Holds one entry for each hand-over, in call order, as kind, run id and plan id joined by
    // single spaces, so a test can compare the whole list at once.
    QStringList opened;
    void openRun(const QString& kind, const QString& runID, const QString& planID) override
    {
        opened << kind + " " + runID + " " + planID;
    }
};

// Cuts the clock to microseconds before adding the offset, because a system clock with a finer
// tick does not convert to a coarser time point by itself. A negative offset gives a time in the
// past.
Timestamp fromNow(std::chrono::seconds offset)
{
    return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now()) + offset;
}

// The accessibility test counts controls from these three records: three rows, of which two are
// enabled and one is paused, and active runs on the first one only. Changing a record here changes
// those counts and the saved pictures.
std::vector<DaemonSchedule> everyKind()
{
    auto nightly = scheduleRecord("s1", "Nightly drift check");
    nightly.nextDueAt = fromNow(3h + 5min);
    nightly.cadenceSentence = "Daily at 02:00";
    // Two runs of different kinds on one schedule, so the row has to offer two links. The test
    // that follows the links expects them in this order.
    nightly.activeRuns = std::vector<ScheduleActiveRun>{{"run-1", "compare"}, {"run-2", "cdc"}};

    auto guarded = scheduleRecord("s2", "Orders auto-apply");
    guarded.autoApply = true;
    guarded.maxPlannedRows = 25000;
    guarded.cadence = "weekly";
    // 42 is 2 + 8 + 32, so bits 1, 3 and 5 are set, which agrees with the three days in the
    // sentence below.
    guarded.weekdays = 42;
    guarded.cadenceSentence = "Mon, Wed, Fri at 08:30";
    guarded.timezone = "America/New_York";
    guarded.lastFiredAt = fromNow(-2h);
    guarded.nextDueAt = fromNow(26h);

    auto paused = scheduleRecord("s3", "Quarterly archive", false);
    paused.cadence = "interval";
    paused.cadenceSentence = "Every 6 hours";
    paused.timezone = "";
    // The skip is 50 minutes old and the last firing 30 hours old, so the skip is the newer of the
    // two results this row has to choose from.
    paused.lastSkippedAt = fromNow(-50min);
    paused.lastSkippedReason = "A comparison of this plan was still running.";
    paused.lastFiredAt = fromNow(-30h);
    return {nightly, guarded, paused};
}

const QByteArray pageQml = R"(
import QtQuick
import Pindrel.Design
import Pindrel.Schedules
SchedulesPage {}
)";

class SchedulesViews : public ::testing::Test {
protected:
    // Runs once, before the first fixture object and so before any window of this suite exists.
    static void SetUpTestSuite() { AccessibleTree::activate(); }

    void SetUp() override
    {
        fixture.theme().setReduceMotion(true);
        // The engine's answers are set before load(), since the page asks for them as soon as it
        // is made. A test that needs other answers replaces them before it calls load(), as the
        // empty table does.
        fake.list(everyKind());
        fake.plansList({planRecord("plan-1", "Orders", "shop_copy"), planRecord("plan-2", "Users", "users_copy")});
        fake.route("POST /v1/schedules/sweep", 200, sweepReport(4, 2).toJson().dump());
        // The two run answers fill opposite optionals: s1 gets a run id and no reason, s3 a reason
        // and no run id. That is what makes one notice say started and the other skipped.
        fake.route("POST /v1/schedules/s1/run", 200, outcome("s1", "Nightly drift check", "run-7", std::nullopt).toJson().dump());
        fake.route("POST /v1/schedules/s3/run", 200,
                   outcome("s3", "Quarterly archive", std::nullopt, "The plan is being edited.").toJson().dump());
    }

    // Compiles the page, makes it with its three properties, shows the window and returns once the
    // model has finished loading. Each call sets root and model anew, so item pointers taken
    // before a second call must be looked up again.
    void load(int width, int height = 720)
    {
        // A page that does not compile is reported by its errors (creating it would crash Qt 6.4).
        QQmlComponent check(&fixture.engine());
        check.setData(pageQml, QUrl(QStringLiteral("qrc:/test/View.qml")));
        ASSERT_FALSE(check.isError()) << check.errorString().toStdString();
        root = fixture.load(pageQml, {width, height},
                            {{"engine", QVariant::fromValue<QObject*>(&handle)},
                             {"project", QStringLiteral("p1")},
                             {"host", QVariant::fromValue<QObject*>(&host)}});
        ASSERT_TRUE(root);
        fixture.window().show();
        // The page owns the model and exposes it as a property. The cast gives null if the
        // property is missing or of another type, hence the check that follows.
        model = qobject_cast<SchedulesModel*>(root->property("model").value<QObject*>());
        ASSERT_TRUE(model);
        ASSERT_TRUE(waitUntil([&] { return !model->loading(); }));
        pump();
    }
    // Lets bindings, posted events and deletions settle. Five rounds are made because handling one
    // event may post the next.
    void pump()
    {
        for (int i = 0; i < 5; ++i) {
            QCoreApplication::processEvents();
            // Qt holds back deleteLater() when processEvents() is called outside a running event
            // loop, so those deletions are sent explicitly. Without this a closed wizard would
            // stay in the object tree.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    // Searches the page's object tree on every call and gives null while no wizard is open. A
    // wizard that is closed and opened again has to be fetched again.
    NewScheduleWizard* wizard()
    {
        return root->findChild<NewScheduleWizard*>();
    }

    // Members are built in this order and destroyed in reverse, so the recorder exists before the
    // QML engine and is still there when the engine goes.
    WarningRecorder warnings;
    QQmlIncubationController incubation; // outlives the fixture's engine
    QmlFixture fixture;
    ScheduleEngine fake;
    // Takes its client from the fake engine, which therefore has to be declared above it.
    EngineHandle handle{fake.client()};
    RecordingHost host;
    QQuickItem* root = nullptr;
    SchedulesModel* model = nullptr;
};

TEST_F(SchedulesViews, TheTableAtEveryWindowWidthWithItsNotices)
{
    for (const int width : {844, 1184, 1664}) {
        load(width);
        fixture.saveInBothLooks(QStringLiteral("table-%1").arg(width));
    }
    // The loop leaves the page at 1664, so it is loaded once more at the narrowest width, where
    // the notices have the least room.
    load(844);
    bool swept = false;
    model->sweep([&] { swept = true; });
    ASSERT_TRUE(waitUntil([&] { return swept; }));
    fixture.saveInBothLooks("notice-sweep");
    bool ran = false;
    model->runNow("s1", [&] { ran = true; });
    ASSERT_TRUE(waitUntil([&] { return ran; }));
    fixture.saveInBothLooks("notice-run-started");
    // Cleared before it is used again; the true left over from s1 would end the next wait at once.
    ran = false;
    model->runNow("s3", [&] { ran = true; });
    ASSERT_TRUE(waitUntil([&] { return ran; }));
    fixture.saveInBothLooks("notice-run-skipped");
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.warnings().join(u'\n').toStdString();
}

TEST_F(SchedulesViews, RowsAreMadeBetweenFramesNotAllAtOnceWhenTheSchedulesArrive)
{
    // As in the application's window, what is made on demand is made between frames, a slice at a time.
    fixture.engine().setIncubationController(&incubation);
    std::vector<DaemonSchedule> many;
    for (int i = 0; i < 40; ++i)
        many.push_back(scheduleRecord("s" + std::to_string(i), "Nightly check " + std::to_string(i)));
    fake.list(many);
    // load() is not used here because it returns only after the schedules have arrived, and this
    // test has to watch the moment of their arrival.
    root = fixture.load(pageQml, {1184, 720},
                        {{"engine", QVariant::fromValue<QObject*>(&handle)},
                         {"project", QStringLiteral("p1")},
                         {"host", QVariant::fromValue<QObject*>(&host)}});
    ASSERT_TRUE(root);
    model = qobject_cast<SchedulesModel*>(root->property("model").value<QObject*>());
    ASSERT_TRUE(model);
    // Delegates belong to the list's model, not to the page: the rows are found in the items' tree.
    const std::function<int(const QQuickItem*)> rowsBelow = [&](const QQuickItem* item) {
        // Qt adds a suffix to the class name of a type written in QML, so only the beginning of
        // the name is compared.
        int made = QByteArray(item->metaObject()->className()).startsWith("ScheduleRow") ? 1 : 0;
        for (const QQuickItem* child : item->childItems())
            made += rowsBelow(child);
        return made;
    };
    const auto rowsMade = [&] { return rowsBelow(root); };
    // -1 stands for schedules that have not arrived yet. It has to differ from 0, which is the
    // count the test hopes for.
    int madeAsTheyArrived = -1;
    // Counts inside the signal, so the figure belongs to the very turn that brought the schedules.
    // With root as context, the connection ends with the page.
    QObject::connect(model, &SchedulesModel::schedulesChanged, root, [&] { madeAsTheyArrived = rowsMade(); });
    ASSERT_TRUE(waitUntil([&] { return madeAsTheyArrived >= 0; }));
    EXPECT_EQ(madeAsTheyArrived, 0) << "a screenful of rows was made in the one turn that brought the schedules";
    // Then the rows in view come, slice by slice.
    ASSERT_TRUE(waitUntil([&] {
        // The controller makes nothing until it is driven, so each poll grants it up to 5
        // milliseconds. The wait ends only when some row exists and nothing is still being made;
        // an idle controller alone could also mean that no row was begun.
        incubation.incubateFor(5);
        return rowsMade() > 0 && incubation.incubatingObjectCount() == 0;
    }));
    EXPECT_GE(rowsMade(), 5);
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.warnings().join(u'\n').toStdString();
}

TEST_F(SchedulesViews, EmptyAndNoPlansAndAnError)
{
    fake.list({});
    load(1184);
    fixture.saveInBothLooks("empty");
    // The same page stays open while the plans vanish and the list request is refused, so the
    // picture shows an error reached by a reload and not by a first load.
    fake.plansList({});
    fake.refuse("GET /v1/schedules", "The engine lost its state folder.");
    model->load();
    ASSERT_TRUE(waitUntil([&] { return !model->loading(); }));
    fixture.saveInBothLooks("error");
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.warnings().join(u'\n').toStdString();
}

TEST_F(SchedulesViews, EveryWizardStepWithAutoApplyOn)
{
    load(1184, 940);
    // The page opens its wizard from this property: a schedule's id edits that schedule, "new"
    // starts a blank one and an empty string closes it. s2 is the record with auto-apply on.
    root->setProperty("wizardFor", "s2");
    pump();
    NewScheduleWizard* w = wizard();
    ASSERT_TRUE(w);
    ASSERT_TRUE(w->isEditing());
    for (int step = 0; step < 4; ++step) {
        // Checked at the top of each round, so it also proves that the previous next() moved
        // exactly one step. Steps count from 0 and the picture names from 1.
        ASSERT_EQ(w->step(), step);
        pump();
        fixture.saveInBothLooks(QStringLiteral("wizard-edit-step-%1").arg(step + 1));
        w->next();
    }
    // Closed and pumped before the new one opens, so that the edited wizard is deleted and
    // wizard() cannot find it in place of the new one.
    root->setProperty("wizardFor", "");
    pump();
    root->setProperty("wizardFor", "new");
    pump();
    w = wizard();
    ASSERT_TRUE(w);
    w->setName("Weekly users");
    w->setPlanID("plan-2");
    w->next();
    w->setCadence("weekly");
    w->toggleDay(1);
    w->toggleDay(3);
    pump();
    fixture.saveInBothLooks("wizard-new-weekly");
    w->setCadence("monthly");
    // 31 is the highest day a month can have and five months lack it, so this picture covers the
    // edge of the monthly choice.
    w->setMonthDay(31);
    pump();
    fixture.saveInBothLooks("wizard-new-monthly");
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.warnings().join(u'\n').toStdString();
}

TEST_F(SchedulesViews, TheRowLimitFieldShowsWhatWasTypedAndStoresTheNumberItReads)
{
    load(1184, 940);
    root->setProperty("wizardFor", "new");
    pump();
    NewScheduleWizard* w = wizard();
    ASSERT_TRUE(w);
    w->setName("Nightly apply");
    w->setPlanID("plan-1");
    w->next();
    w->next();
    ASSERT_EQ(w->step(), 2);
    // Turned on before the field is looked up, since the search below accepts only a visible item.
    w->setAutoApply(true);
    pump();
    QQuickItem* field = nullptr;
    QQuickItem* forward = nullptr;
    // The search starts at the window's content item and not at the page, so it also reaches items
    // placed outside the page. The field is known by its placeholder and the button by its object
    // name.
    for (QQuickItem* item : descendants(fixture.window().contentItem())) {
        if (item->isVisible() && item->property("placeholderText").toString() == "5000")
            field = item;
        if (item->objectName() == "forward")
            forward = item;
    }
    ASSERT_TRUE(field && forward);
    EXPECT_EQ(field->property("text").toString(), "5000");
    EXPECT_TRUE(forward->isEnabled());

    struct Case {
        QString typed;
        std::int64_t stored;
    };
    // Characters other than the digits 0 to 9 are skipped, so "12a3" reads as 123 and "12,000" as
    // 12000. Twenty nines exceed the 64-bit range and store 0, as do an empty field and digits of
    // another script. The largest 64-bit value is still accepted, and it comes last because the
    // check after the loop reads it back.
    const std::vector<Case> cases{
        {"99999999999999999999", 0},
        {"12a3", 123},
        {"12,000", 12000},
        {"12 000", 12000},
        {"", 0},
        {QString::fromUtf8("\u0661\u0662\u0663"), 0}, // Arabic-Indic numerals
        {"9223372036854775807", INT64_MAX},
    };
    // Key events are sent to the window, which passes them to the item with active focus, so both
    // the window and the field have to be made active first.
    fixture.window().requestActivate();
    field->forceActiveFocus();
    for (const Case& c : cases) {
        // Selecting all and deleting empties the field, so no case builds on the text of the one
        // before, nor the first on the initial 5000.
        QTest::keyClick(&fixture.window(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&fixture.window(), Qt::Key_Backspace);
        for (const QChar ch : c.typed)
            QTest::sendKeyEvent(QTest::Click, &fixture.window(), Qt::Key_unknown, QString(ch), Qt::NoModifier);
        pump();
        const std::string typed = c.typed.toStdString();
        EXPECT_EQ(field->property("text").toString(), c.typed) << "the field keeps what was typed: " << typed;
        EXPECT_EQ(w->draft().maxPlannedRows, c.stored) << typed;
        // A stored 0 means no usable limit, and the wizard must not go forward with auto-apply on
        // and no limit.
        EXPECT_EQ(forward->isEnabled(), c.stored > 0) << typed;
    }
    // Shown again, the field reads the stored number.
    w->next();
    w->back();
    pump();
    for (QQuickItem* item : descendants(fixture.window().contentItem())) {
        if (item->isVisible() && item->property("placeholderText").toString() == "5000") {
            EXPECT_EQ(item->property("text").toString(), "9223372036854775807");
        }
    }
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.warnings().join(u'\n').toStdString();
}

TEST_F(SchedulesViews, TheDeleteConfirmationQuotesTheNameAndCancelSendsNothing)
{
    load(1184);
    root->setProperty("confirmingDelete", "s1");
    pump();
    fixture.saveInBothLooks("delete-confirmation");
    AccessibleTree tree(fixture.window());
    EXPECT_GE(tree.count(QString::fromUtf8("Delete \u201CNightly drift check\u201D?")), 1) << tree.dump();
    // Taken after the page has loaded and the question is shown, so only requests caused by Cancel
    // could raise the count.
    const auto sent = fake.sent().size();
    for (QQuickItem* item : descendants(fixture.window().contentItem()))
        if (item->property("text").toString() == "Cancel" && item->isVisible())
            QMetaObject::invokeMethod(item, "clicked");
    pump();
    EXPECT_EQ(root->property("confirmingDelete").toString(), "");
    EXPECT_EQ(fake.sent().size(), sent);
    EXPECT_EQ(model->schedules().size(), 3u);
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.warnings().join(u'\n').toStdString();
}

TEST_F(SchedulesViews, ControlsAreNamedAndLinksOpenTheirRuns)
{
    load(1664);
    AccessibleTree tree(fixture.window());
    using R = QAccessible::Role;
    for (const char* name : {"Run due now", "New schedule"})
        EXPECT_TRUE(tree.contains(R::Button, name)) << name << "\n" << tree.dump();
    // These counts follow from everyKind(): each of the three rows can be run, edited and deleted,
    // two offer Pause and the paused one offers Resume. Both active runs belong to the first row.
    EXPECT_EQ(tree.count("Run Now"), 3) << tree.dump();
    EXPECT_EQ(tree.count("Edit this schedule"), 3);
    EXPECT_EQ(tree.count("Pause this schedule"), 2);
    EXPECT_EQ(tree.count("Resume this schedule"), 1);
    EXPECT_EQ(tree.count("Delete this schedule"), 3);
    EXPECT_EQ(tree.count("View active comparison"), 1) << tree.dump();
    EXPECT_EQ(tree.count("View active change capture"), 1);
    for (const char* column : {"SCHEDULE", "MODE", "CADENCE", "NEXT RUN", "LAST RESULT"})
        EXPECT_TRUE(tree.contains(R::ColumnHeader, column)) << column;

    // The links hand the run to the window: a comparison by its run, change capture by the plan.
    for (QQuickItem* item : descendants(root)) {
        const QString text = item->property("text").toString();
        // A label inside a button can carry the same text. Only items with a clicked signal are
        // invoked, as invoking a missing method makes Qt log a warning and would fail the last
        // check.
        if (text.startsWith("View active") && item->metaObject()->indexOfSignal("clicked()") >= 0)
            QMetaObject::invokeMethod(item, "clicked");
    }
    EXPECT_EQ(host.opened, (QStringList{"compare run-1 plan-1", "cdc run-2 plan-1"}));
    EXPECT_TRUE(warnings.warnings().isEmpty()) << warnings.warnings().join(u'\n').toStdString();
}

} // namespace
} // namespace pindrel::test
