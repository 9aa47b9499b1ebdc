// The new-schedule wizard's rules: step gates, the rail and footer, menus and review texts, and the save
// with the owner check asked exactly when a schedule gains the right to write with nobody present.
#include "design/kit/WizardStep.h"
#include "design/theme/StatusRole.h"
#include "features/schedules/wizard/NewScheduleWizard.h"
#include "tests/features/schedules/support/ScheduleFakes.h"
#include "tests/support/FakeClock.h"
#include "tests/support/OwnerCheckDouble.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

// Each test starts from a model that has already read two schedules and two plans from the fake
// engine. Wizards are built over that model and the owner-check double, walked to review with
// toReview, saved with saved, and judged by what the engine was sent. The engine and clock are
// declared before the model, so they outlive it on teardown.
class Wizard : public ::testing::Test {
protected:
    ScheduleEngine engine;
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    SchedulesModel model;
    Wizard()
    {
        model.setClock(clock);
        model.setClient(engine.client());
        model.setProject(QStringLiteral("p1"));
    }
    OwnerCheckDouble owner;

    void SetUp() override
    {
        // s2 already has the right to write up to 5,000 rows, so edits to it can be measured
        // against a standing permission. s1 has auto-apply off and stands for a schedule that
        // gains it.
        DaemonSchedule guarded = scheduleRecord("s2", "Guarded");
        guarded.autoApply = true;
        guarded.maxPlannedRows = 5000;
        engine.list({scheduleRecord("s1", "Nightly"), guarded});
        engine.plansList({planRecord("plan-1", "Orders", "shop_copy"), planRecord("plan-2", "Users", "users_copy")});
        // The three save answers are fixed records whatever the wizard sends, so tests look at
        // request counts and bodies, not at what comes back.
        engine.route("POST /v1/schedules", 200, scheduleRecord("s9", "New").toJson().dump());
        engine.route("PUT /v1/schedules/s1", 200, scheduleRecord("s1", "Nightly").toJson().dump());
        engine.route("PUT /v1/schedules/s2", 200, scheduleRecord("s2", "Guarded").toJson().dump());
        model.load();
        // An edit looks its schedule up in the loaded list, so the load has to be over before a
        // wizard is built. A fatal failure here keeps the test body from running.
        ASSERT_TRUE(waitUntil([&] { return !model.loading(); }));
    }

    // Without an id the wizard starts a new schedule; with one it edits that schedule as the model
    // has it loaded. The locale is fixed because the review texts group digits, as in "12,000".
    std::unique_ptr<NewScheduleWizard> wizard(const char* editing = nullptr)
    {
        auto w = std::make_unique<NewScheduleWizard>(&model, &owner,
                                                     editing ? model.schedule(editing) : std::nullopt);
        w->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        return w;
    }
    // Presses Continue until the review, step 3. A closed gate leaves the step where it was, which
    // would loop forever without the assertion. That assertion returns from this helper alone, so
    // the calling test goes on.
    static void toReview(NewScheduleWizard& w)
    {
        while (w.step() < 3) {
            const int before = w.step();
            w.next();
            ASSERT_GT(w.step(), before) << "step " << before << " could not be left";
        }
    }
    /// Presses the final button and waits for the answer; true when the sheet closed.
    static bool saved(NewScheduleWizard& w)
    {
        // The spy is in place before the save so that a sheet closing at once is counted too.
        QSignalSpy dismissed(&w, &NewScheduleWizard::dismissed);
        w.save();
        waitUntil([&] { return !w.saving(); });
        return dismissed.count() == 1;
    }
    // Requests are counted with their query, while routes are registered without it. Creates and
    // edits of either schedule add up, so 1 means exactly one save went out.
    int writes() const
    {
        return engine.count("POST /v1/schedules?project=p1") + engine.count("PUT /v1/schedules/s1?project=p1")
            + engine.count("PUT /v1/schedules/s2?project=p1");
    }
};

TEST_F(Wizard, TheFirstStepNeedsANameBesidesSpacesAndTabsAndAPlan)
{
    auto w = wizard();
    EXPECT_EQ(w->title(), "New schedule");
    EXPECT_EQ(w->footerText(), "Step 1 of 4");
    EXPECT_FALSE(w->canLeaveCurrentStep());
    // The plan is chosen while the name is still blank, so the name alone keeps the gate closed.
    // One visible character after leading spaces is enough to open it.
    w->setName(" \t ");
    w->setPlanID("plan-1");
    EXPECT_FALSE(w->canLeaveCurrentStep());
    w->setName("  N");
    EXPECT_TRUE(w->canLeaveCurrentStep());
    // Entry 0 of the menu is the prompt to pick a plan, so plan-1 sits at index 1 and two plans
    // make three choices.
    EXPECT_EQ(w->planIndex(), 1);
    w->setPlanID("");
    EXPECT_FALSE(w->canLeaveCurrentStep());
    EXPECT_EQ(w->planChoices().size(), 3);
    EXPECT_EQ(w->planChoices()[0].toMap()["label"], "Pick the plan to compare");
}

TEST_F(Wizard, StepsGateTheWeekdaysAndTheRowLimit)
{
    auto w = wizard();
    w->setName("Drift");
    w->setPlanID("plan-1");
    w->next();
    ASSERT_EQ(w->step(), 1);
    // A weekly schedule with no day chosen could never fire, so the step stays closed until a day
    // is on.
    w->setCadence("weekly");
    EXPECT_FALSE(w->canLeaveCurrentStep());
    // Days are bits: day 2 is 1 << 2, so the set becomes 4, and toggling it again returns to 0.
    // Day 1 then leaves one day chosen and the step can be left.
    w->toggleDay(2);
    EXPECT_EQ(w->weekdays(), 4);
    w->toggleDay(2);
    EXPECT_EQ(w->weekdays(), 0);
    w->toggleDay(1);
    w->next();
    ASSERT_EQ(w->step(), 2);
    w->setAutoApply(true);
    EXPECT_EQ(w->rowLimitText(), "5000");
    // With auto-apply on, an empty limit closes the gate, and next() on a closed gate leaves the
    // step at 2.
    w->setRowLimitText("");
    EXPECT_FALSE(w->canLeaveCurrentStep());
    w->next();
    EXPECT_EQ(w->step(), 2);
    // The typed text and the number behind it are separate. "12,000" stays as typed on this step,
    // the review formats the number for the locale, and coming back shows the stored 12000 without
    // grouping.
    w->setRowLimitText("12,000");
    EXPECT_EQ(w->rowLimitText(), "12,000") << "the field is not rewritten while it is typed into";
    w->next();
    ASSERT_EQ(w->step(), 3);
    EXPECT_EQ(w->footerText(), "Step 4 of 4");
    EXPECT_EQ(w->finalLabel(), "Create schedule");
    EXPECT_EQ(w->reviewAutoApply(), "Yes, up to 12,000 rows");
    EXPECT_EQ(w->writeOrReportRole(), static_cast<int>(StatusRole::danger));
    const QVariantList rail = w->rail();
    ASSERT_EQ(rail.size(), 4);
    EXPECT_TRUE(rail[0].value<WizardStep>().complete());
    EXPECT_TRUE(rail[3].value<WizardStep>().current());
    w->back();
    EXPECT_EQ(w->rowLimitText(), "12000") << "going back keeps what was entered";
}

TEST_F(Wizard, AFieldNotifiesItsOwnGroupAndWhatIsWorkedOutFromItOnlyWhenItChanges)
{
    auto w = wizard();
    // The spies are attached before the first edit, and counts() lists them in this order: name,
    // plan, cadence, behaviour, report, gate, step.
    QSignalSpy name(w.get(), &NewScheduleWizard::nameChanged), plan(w.get(), &NewScheduleWizard::planChanged),
        cadence(w.get(), &NewScheduleWizard::cadenceChanged), behaviour(w.get(), &NewScheduleWizard::behaviourChanged),
        report(w.get(), &NewScheduleWizard::writeOrReportChanged), gate(w.get(), &NewScheduleWizard::canContinueChanged),
        step(w.get(), &NewScheduleWizard::stepChanged);
    const auto counts = [&] {
        return std::vector<qsizetype>{name.count(),      plan.count(),   cadence.count(), behaviour.count(),
                                      report.count(),    gate.count(),   step.count()};
    };
    w->setPlanID("plan-1");
    w->setName("D");
    w->setName("Dr");
    // The same name again notifies nobody, so the name count stays at 2. The gate is counted once,
    // when the first letter joins the chosen plan.
    w->setName("Dr");
    EXPECT_EQ(counts(), (std::vector<qsizetype>{2, 1, 0, 0, 0, 1, 0})) << "Continue is announced when it opens";
    w->setAutoApply(true);
    w->setPlanID("plan-2");
    EXPECT_EQ(counts(), (std::vector<qsizetype>{2, 2, 0, 1, 2, 1, 0})) << "what is written where follows both";
    // "5000" is already the text shown and changes nothing. "5,000" is the same number in other
    // characters, so the behaviour group notifies for the field while the write-or-report text,
    // which depends on the number, stays at 2.
    w->setRowLimitText("5000");
    w->setRowLimitText("5,000");
    EXPECT_EQ(counts(), (std::vector<qsizetype>{2, 2, 0, 2, 2, 1, 0})) << "the same limit typed otherwise shows";
    // Leaving the step turns the shown "5,000" back into "5000", which is the third behaviour
    // change. The gate stays at 1 because the next step is open as well.
    w->next();
    w->setHour(7);
    EXPECT_EQ(counts(), (std::vector<qsizetype>{2, 2, 1, 3, 2, 1, 1})) << "a new step shows the stored limit";
}

TEST_F(Wizard, TheMonthDayNoteStartsAfterDay28)
{
    auto w = wizard();
    w->setCadence("monthly");
    // Each month has a day 28, so the note begins at 29. It also depends on the cadence: the month
    // day is still 29 when daily hides the note.
    w->setMonthDay(28);
    EXPECT_EQ(w->monthDayNote(), "");
    w->setMonthDay(29);
    EXPECT_EQ(w->monthDayNote(), "Months shorter than day 29 run on their last day, so this never skips a month.");
    w->setCadence("daily");
    EXPECT_EQ(w->monthDayNote(), "");
}

TEST_F(Wizard, AnEditKeepsValuesTheMenusDoNotOfferAndNotesOnlyTimingChanges)
{
    auto w = wizard("s1");
    EXPECT_EQ(w->title(), "Edit schedule");
    EXPECT_EQ(w->timingNoteText(), "");
    // s1 was saved as daily in Europe/Berlin. Another zone brings the note up, and putting the
    // zone back removes it, since the note compares values and not edits.
    w->setTimezone("UTC");
    EXPECT_NE(w->timingNoteText(), "");
    w->setTimezone("Europe/Berlin");
    w->setCadence("interval");
    w->setCadence("daily");
    EXPECT_EQ(w->timingNoteText(), "") << "switching away and back is no change";
    // 90 minutes is not a menu entry, so no entry is selected and the index is -1.
    w->setIntervalSeconds(5400);
    EXPECT_EQ(w->intervalIndex(), -1);
    EXPECT_EQ(wizard()->timingNoteText(), "") << "a new schedule has no note";
}

// One save and whether it must ask the owner. The edited schedules start from plan-1; s1 has
// auto-apply off, s2 has it on with a limit of 5,000.
struct CheckCase {
    const char* name;
    const char* editing; // nullptr: a new schedule
    bool autoApply;
    std::int64_t limit;
    const char* plan;
    bool asked;
};

class OwnerChecks : public Wizard, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(OwnerChecks, AskedExactlyWhenTheScheduleGainsTheRightToWrite)
{
    // The steps are the same for a new schedule and an edit. Each case must end in one write, so a
    // check that is asked must also let the save through; the double confirms unless a test sets
    // another answer.
    const CheckCase c = GetParam();
    auto w = wizard(c.editing);
    w->setName("Drift");
    w->setPlanID(c.plan);
    w->setAutoApply(c.autoApply);
    w->setRowLimitText(QString::number(c.limit));
    toReview(*w);
    EXPECT_TRUE(saved(*w));
    EXPECT_EQ(owner.reasons.size(), c.asked ? 1 : 0);
    EXPECT_EQ(writes(), 1);
}

// The right grows when auto-apply is turned on, when the limit rises (5001 over 5000) or when
// another plan moves the writes elsewhere. Lowering to 100 or keeping 5000 asks nothing. TurnedOff
// raises the limit and changes the plan too, but with auto-apply off nothing may be written, so it
// asks nothing either.
INSTANTIATE_TEST_SUITE_P(
    Saves, OwnerChecks,
    ::testing::Values(CheckCase{"NewCompareOnly", nullptr, false, 5000, "plan-1", false},
                      CheckCase{"NewAutoApply", nullptr, true, 5000, "plan-1", true},
                      CheckCase{"TurnedOn", "s1", true, 5000, "plan-1", true},
                      CheckCase{"KeptAsItWas", "s2", true, 5000, "plan-1", false},
                      CheckCase{"LimitLowered", "s2", true, 100, "plan-1", false},
                      CheckCase{"LimitRaised", "s2", true, 5001, "plan-1", true},
                      CheckCase{"PlanChanged", "s2", true, 5000, "plan-2", true},
                      CheckCase{"TurnedOff", "s2", false, 9000, "plan-2", false}),
    [](const auto& param) { return std::string(param.param.name); });

TEST_F(Wizard, TheCheckNamesWhatWillBeWrittenWhereAndADeclinedCheckSavesNothing)
{
    auto w = wizard();
    w->setName("Drift");
    w->setPlanID("plan-2");
    w->setAutoApply(true);
    w->setRowLimitText("12000");
    toReview(*w);
    // A declined check must stop the save before a request goes out and leave the sheet on review,
    // so the same wizard can be saved again below with other answers.
    owner.answer = PresenceOutcome::cancelled();
    EXPECT_FALSE(saved(*w));
    ASSERT_EQ(owner.reasons.size(), 1);
    // The database comes from the chosen plan, plan-2, and the limit is grouped here, while the
    // request further down carries the plain number 12000.
    EXPECT_EQ(owner.reasons[0], "let this schedule write up to 12,000 rows in users_copy with nobody present");
    EXPECT_EQ(writes(), 0);
    EXPECT_EQ(model.errorText(), "Confirmation was cancelled. Nothing was saved.");
    EXPECT_EQ(w->step(), 3);

    owner.answer = PresenceOutcome::unavailable("This computer cannot check passwords.");
    EXPECT_FALSE(saved(*w));
    EXPECT_EQ(model.errorText(), "This computer cannot check passwords. Nothing was saved.");
    EXPECT_EQ(writes(), 0);

    owner.answer = PresenceOutcome::confirmed();
    EXPECT_TRUE(saved(*w));
    EXPECT_EQ(engine.lastBody("POST /v1/schedules")["max_planned_rows"], 12000);
}

TEST_F(Wizard, ARefusedSaveKeepsTheSheetOnReviewAndASecondPressWhileSavingSendsNothing)
{
    // The 200 ms delay keeps the first save in flight while the second press arrives. s1 has
    // auto-apply off, so no owner check comes between the press and the request.
    engine.route("PUT /v1/schedules/s1", 400, apiError("The plan is gone."), std::chrono::milliseconds(200));
    auto w = wizard("s1");
    toReview(*w);
    EXPECT_EQ(w->finalLabel(), "Save changes");
    w->save();
    EXPECT_TRUE(w->saving());
    w->save();
    ASSERT_TRUE(waitUntil([&] { return !w->saving(); }));
    EXPECT_EQ(writes(), 1);
    EXPECT_EQ(w->step(), 3);
    EXPECT_EQ(model.errorText(), "The plan is gone.");
}

} // namespace
} // namespace pindrel::test
