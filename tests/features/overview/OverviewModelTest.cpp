// The overview model against a fake engine and a stepped clock: the poll loop, the error wording, and the
// words and order it gives the engine's figures.
#include "features/overview/model/OverviewModel.h"
#include "features/overview/text/OverviewText.h"
#include "tests/features/overview/OverviewFixtures.h"
#include "tests/support/FakeClock.h"
#include "tests/support/RouteEngine.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

using namespace std::chrono_literals;

// Copies the rows as they are at the call, so call it after the read has ended.
QList<QVariantMap> rowsOf(const KeyedRows& rows)
{
    QList<QVariantMap> maps;
    for (int i = 0; i < rows.count(); ++i)
        maps << rows.row(i);
    return maps;
}

// The constructor gives the model its client and project but starts no read, so each test sets its
// route first and then calls poll() or load(). The engine is declared before the model and
// therefore outlives it.
class Overview : public ::testing::Test {
protected:
    RouteEngine engine;
    std::shared_ptr<FakeClock> clock = std::make_shared<FakeClock>();
    OverviewModel model;
    Overview()
    {
        model.setClient(engine.client());
        model.setProject(QStringLiteral("team a"));
    }

    // Comes before any poll(), so the wait between reads is armed on the stepped clock and not in
    // real time.
    void SetUp() override { model.setClock(clock); }
    // The count matches the whole request, so a project id sent without its space encoded, or a
    // read of another project, would not be counted.
    int reads() const { return engine.count("GET /v1/overview?project=team%20a"); }
    // Waits for the next read to end, well or badly. The spy sees only signals sent after this
    // call, so call it straight after starting the read, before the event loop turns again.
    bool readEnds()
    {
        QSignalSpy done(&model, &OverviewModel::readFinished);
        return waitUntil([&] { return done.count() > 0; });
    }
};

TEST_F(Overview, PollsFiveSecondsAfterEachReadEndsAndNeverOverlaps)
{
    routeOverview(engine, busyProject());
    // A model that has read nothing yet counts as loading, even before poll().
    EXPECT_TRUE(model.loading());
    model.poll();
    model.poll(); // a second start while polling reads nothing more
    ASSERT_TRUE(readEnds());
    EXPECT_EQ(reads(), 1);
    EXPECT_FALSE(model.loading());
    ASSERT_TRUE(model.hasSnapshot());

    // The next read is due five seconds after the first ended, not before.
    clock->advance(4.9s);
    // One alarm, although poll() was called twice: the second call did not start a loop of its
    // own.
    EXPECT_EQ(clock->pendingAlarms(), 1U);
    EXPECT_EQ(reads(), 1);
    // Made before the last tenth of a second, because that step starts the read.
    QSignalSpy done(&model, &OverviewModel::readFinished);
    clock->advance(0.1s);
    ASSERT_TRUE(waitUntil([&] { return done.count() == 1; }));
    EXPECT_EQ(reads(), 2);

    // While a read is in flight no alarm is armed, so however far the clock runs nothing else is read.
    routeOverview(engine, busyProject(), 300ms);
    // Fires the alarm and starts the third read, whose reply is held back for 300 ms of real time.
    clock->advance(5s);
    EXPECT_EQ(clock->pendingAlarms(), 0U);
    // Twelve periods pass on the stepped clock while the read is still out; an alarm armed at the
    // start of a read would fire here.
    clock->advance(60s);
    ASSERT_TRUE(waitUntil([&] { return done.count() == 2; }));
    EXPECT_EQ(reads(), 3);
    // The alarm for the next read is armed only once this one has ended.
    EXPECT_EQ(clock->pendingAlarms(), 1U);

    // Stopping the loop while it sleeps ends it without another read.
    model.stop();
    // Six periods, in which a loop still alive would have read again.
    clock->advance(30s);
    EXPECT_EQ(clock->pendingAlarms(), 0U);
    EXPECT_EQ(reads(), 3);
}

TEST_F(Overview, AFailedReadKeepsTheFiguresAndTheNextGoodOneClearsTheError)
{
    routeOverview(engine, busyProject());
    model.poll();
    ASSERT_TRUE(readEnds());
    // Both spies start after the first good read, so they count only what the failures and the
    // recovery change.
    QSignalSpy errors(&model, &OverviewModel::errorChanged);
    QSignalSpy snapshots(&model, &OverviewModel::snapshotChanged);

    engine.route("GET /v1/overview", 409, apiError("The project is being moved."));
    clock->advance(5s);
    ASSERT_TRUE(readEnds());
    // The engine's own message is shown as it came, without a status code or prefix.
    EXPECT_EQ(model.errorText(), "The project is being moved.");
    ASSERT_TRUE(model.hasSnapshot());
    EXPECT_EQ(model.snapshot()->connections.total, 4);
    // A failed read leaves the snapshot alone and does not announce it as changed.
    EXPECT_EQ(snapshots.count(), 0);

    // The same failure again tells nobody; a good read replaces the figures, even unchanged ones.
    clock->advance(5s);
    ASSERT_TRUE(readEnds());
    // Two failures with the same text give one signal. Counted before the good read, so clearing
    // the error is not included.
    EXPECT_EQ(errors.count(), 1);
    routeOverview(engine, busyProject());
    clock->advance(5s);
    ASSERT_TRUE(readEnds());
    EXPECT_FALSE(model.hasError());
    EXPECT_EQ(snapshots.count(), 1);
}

TEST(OverviewErrors, TheEngineStoppedIsWordedAndOtherFailuresGiveTheirPlainForm)
{
    OverviewModel stopped;
    // Nothing listens at this path, so the connection itself fails.
    stopped.setClient(DaemonClient("/nonexistent/pindreld.sock", std::chrono::seconds(1)));
    stopped.setProject(QStringLiteral("p"));
    stopped.load();
    // Loading ends with the first read even when that read fails, so it serves as the signal here.
    ASSERT_TRUE(waitUntil([&] { return !stopped.loading(); }));
    EXPECT_EQ(stopped.errorText(), "The engine is not answering.");
    EXPECT_FALSE(stopped.hasSnapshot());

    RouteEngine slow;
    routeOverview(slow, busyProject(), 3s);
    OverviewModel late;
    // Built from the socket path to set a timeout of its own: 100 ms against a reply held for 3 s,
    // so the timeout comes first.
    late.setClient(DaemonClient(slow.engine.path(), std::chrono::milliseconds(100)));
    late.setProject(QStringLiteral("p"));
    late.load();
    ASSERT_TRUE(waitUntil([&] { return !late.loading(); }));
    // Only the kind of failure is fixed; what follows the bracket is detail.
    EXPECT_TRUE(late.errorText().startsWith("timedOut(")) << late.errorText().toStdString();

    RouteEngine broken;
    // Valid JSON with status 200 but with most fields absent, so the failure comes from decoding
    // and not from the request.
    broken.route("GET /v1/overview", 200, R"({"connections":{"total":1}})");
    OverviewModel undecodable;
    undecodable.setClient(broken.client());
    undecodable.setProject(QStringLiteral("p"));
    undecodable.load();
    ASSERT_TRUE(waitUntil([&] { return !undecodable.loading(); }));
    EXPECT_TRUE(undecodable.errorText().startsWith("decoding(")) << undecodable.errorText().toStdString();
}

TEST_F(Overview, ListsAreItemModelsInTheEnginesOrderAndPlansWorstFirst)
{
    const Timestamp now = wallNow();
    // The model and the fixture share one instant, so times relative to now cannot drift during
    // the test.
    model.setNow([now] { return now; });
    routeOverview(engine, busyProject(now));
    // The testers are attached while the lists are empty, so they check the row signals sent as
    // the read fills them.
    QAbstractItemModelTester recentTester(model.recentRows());
    QAbstractItemModelTester upcomingTester(model.upcomingRows());
    QAbstractItemModelTester plansTester(model.worstPlanRows());
    QAbstractItemModelTester choicesTester(model.planChoiceRows());
    QAbstractItemModelTester talliesTester(model.tallyRows());
    model.load();
    ASSERT_TRUE(readEnds());

    const auto recent = rowsOf(*model.recentRows());
    ASSERT_EQ(recent.size(), 3);
    // A failed comparison shows the warning triangle, not the comparison arrows.
    EXPECT_EQ(recent[0]["symbol"], "exclamationmark.triangle");
    EXPECT_EQ(recent[0]["role"], static_cast<int>(StatusRole::danger));
    EXPECT_EQ(recent[1]["symbol"], "pause.circle");
    EXPECT_EQ(recent[1]["detail"], "");
    EXPECT_EQ(recent[2]["symbol"], "checkmark.circle");
    EXPECT_EQ(recent[2]["role"], static_cast<int>(StatusRole::ok));

    const auto upcoming = rowsOf(*model.upcomingRows());
    ASSERT_EQ(upcoming.size(), 2);
    // An empty timezone leaves the sentence alone, with no separator after it.
    EXPECT_EQ(upcoming[0]["line"], "Every hour");
    EXPECT_EQ(upcoming[1]["line"], "Every day at 02:00 · Europe/Berlin");

    // 40, 90, 40, 10 from the engine: 10, 40, 40, 90 with the two 40s in the engine's order.
    const auto plans = rowsOf(*model.worstPlanRows());
    ASSERT_EQ(plans.size(), 4);
    EXPECT_EQ(plans[0]["planID"], "p4");
    EXPECT_EQ(plans[1]["planID"], "p1");
    EXPECT_EQ(plans[2]["planID"], "p3");
    EXPECT_EQ(plans[3]["planID"], "p2");
    EXPECT_EQ(plans[1]["help"], "Show what Shop to warehouse's score is made of");
    // Four plans fit in the list of five, so nothing is left to mention.
    EXPECT_EQ(model.morePlans(), "");
    EXPECT_EQ(model.healthName(), "Health 72 of 100, Fair");
    // The picker: the whole project, then the plans worst first.
    const auto choices = rowsOf(*model.planChoiceRows());
    ASSERT_EQ(choices.size(), 5);
    EXPECT_EQ(choices[0], (QVariantMap{{"planID", ""}, {"name", "All plans"}}));
    EXPECT_EQ(choices[1]["planID"], "p4");
    EXPECT_EQ(choices[4]["planID"], "p2");
    // p3 is third among the plans worst first, and "All plans" takes index 0, so it sits at 3. An
    // empty or unknown id falls back to 0.
    EXPECT_EQ(model.planChoiceIndex(QStringLiteral("p3")), 3);
    EXPECT_EQ(model.planChoiceIndex(QString()), 0);
    EXPECT_EQ(model.planChoiceIndex(QStringLiteral("gone")), 0);

    const auto tallies = rowsOf(*model.tallyRows());
    ASSERT_EQ(tallies.size(), 4);
    // Formatted with the same system locale as the model, so the digit grouping matches on any
    // machine.
    EXPECT_EQ(tallies[1]["value"], QLocale::system().toString(1234));
    EXPECT_EQ(tallies[1]["detail"], "Across 3 plans");
    // Three runs less the one that is live leaves 2.
    EXPECT_EQ(tallies[2]["detail"], "2 compare · 1 snapshot — 2 not proved live");
    // The value is the number of enabled schedules, 2, not the total of 3.
    EXPECT_EQ(tallies[3]["value"], "2");
    EXPECT_TRUE(tallies[3]["detail"].toString().startsWith("Next: Nightly compare "));
}

TEST_F(Overview, TheBreakdownShowsTheChosenPlanAndAlwaysTheProjectsWeights)
{
    routeOverview(engine, busyProject());
    model.load();
    ASSERT_TRUE(readEnds());
    const QString weights = QStringLiteral(
        "Weighed out of 100: Compared 40, Reconciled 35, Snapshotted 25. Anything done in the last day counts in "
        "full and fades to nothing at thirty days; anything never done counts for nothing.");

    const QVariantMap all = model.breakdown(QString());
    EXPECT_EQ(all["score"], "72");
    EXPECT_EQ(all["title"], "Fair");
    EXPECT_EQ(all["components"].toList().size(), 3);
    EXPECT_EQ(all["weights"], weights);
    const QVariantMap first = all["components"].toList()[0].toMap();
    // Only the start is compared, because the time since the measurement follows the separator.
    // The next component has no time, so its whole line can be checked.
    EXPECT_TRUE(first["line"].toString().startsWith("Compared last measured · ")) << first["line"].toString().toStdString();
    EXPECT_EQ(all["components"].toList()[1].toMap()["line"], "Reconciled last measured");

    const QVariantMap plan = model.breakdown(QStringLiteral("p4"));
    EXPECT_EQ(plan["score"], "10");
    EXPECT_EQ(plan["title"], "Critical");
    EXPECT_EQ(plan["role"], static_cast<int>(StatusRole::danger));
    // The plan's own components weigh 50 and 50, yet the text still gives the project's weights.
    EXPECT_EQ(plan["weights"], weights);
    // A plan that is gone shows the whole project.
    EXPECT_EQ(model.breakdown(QStringLiteral("gone"))["score"], "72");
}

TEST(OverviewText, TallyDetails)
{
    struct Case {
        ConnectionTally connections;
        TableTally tables;
        const char* connectionsDetail;
        const char* tablesDetail;
    };
    // One plan gets its own wording, and zero takes the plural. Counts inside these sentences are
    // not grouped: 1200, not 1,200.
    for (const Case& c : {Case{{0, 0}, {0, 0}, "Across all environments", "Across 0 plans"},
                          Case{{5, 3}, {10, 1}, "3 added this week", "In 1 plan"},
                          Case{{5, 1200}, {10, 2}, "1200 added this week", "Across 2 plans"}}) {
        EXPECT_EQ(overviewtext::connectionsDetail(c.connections), c.connectionsDetail);
        EXPECT_EQ(overviewtext::tablesDetail(c.tables), c.tablesDetail);
    }

    RunTally runs;
    EXPECT_EQ(overviewtext::runsDetail(runs), "Nothing running");
    runs.total = 3;
    runs.byKind = {{"compare", 2}, {"snapshot", 1}};
    // All three runs are live, so total less live is 0 and the "not proved live" part is left out.
    runs.live = 3;
    EXPECT_EQ(overviewtext::runsDetail(runs), "2 compare · 1 snapshot");
    // More live than total must not give a negative count; it reads the same as all live.
    runs.live = 5;
    EXPECT_EQ(overviewtext::runsDetail(runs), "2 compare · 1 snapshot");
    runs.total = 2000;
    runs.byKind = {{"cdc", 2000}};
    runs.live = 0;
    EXPECT_EQ(overviewtext::runsDetail(runs), "2000 cdc — 2000 not proved live");

    const Timestamp now = wallNow();
    // With no schedules at all the text differs from having two with none enabled.
    EXPECT_EQ(overviewtext::scheduleDetail({0, 0, std::nullopt}, now), "Nothing runs on its own");
    EXPECT_EQ(overviewtext::scheduleDetail({2, 0, std::nullopt}, now), "None enabled");
    DaemonSchedule next;
    next.name = "Nightly";
    next.nextDueAt = now + std::chrono::hours(3);
    // The locale is passed in, so the wording of the time does not depend on the machine.
    EXPECT_EQ(overviewtext::scheduleDetail({2, 1, next}, now, QLocale(QLocale::English, QLocale::UnitedStates)),
              "Next: Nightly in 3 hr.");
}

TEST(OverviewText, StatusWordsAndComponentThresholds)
{
    struct Case {
        const char* status;
        const char* title;
        StatusRole role;
    };
    // A status outside the known five gets the neutral role and a title made from its own text,
    // each word capitalised, the rest lowered and the tab kept. Matching is case-sensitive:
    // "Healthy" gives the same title as "healthy" but stays neutral.
    for (const Case& c : {Case{"healthy", "Healthy", StatusRole::ok}, Case{"fair", "Fair", StatusRole::info},
                          Case{"at_risk", "At risk", StatusRole::warn}, Case{"critical", "Critical", StatusRole::danger},
                          Case{"no_plans", "No plans", StatusRole::neutral},
                          Case{"degraded", "Degraded", StatusRole::neutral},
                          Case{"HALF done\tnow", "Half Done\tNow", StatusRole::neutral},
                          Case{"Healthy", "Healthy", StatusRole::neutral}}) {
        EXPECT_EQ(overviewtext::planStatusTitle(c.status), c.title) << c.status;
        EXPECT_EQ(overviewtext::planStatusRole(c.status), c.role) << c.status;
    }
    // Both thresholds are inclusive: 85 is still ok and 50 still a warning, while 84 and 49 fall
    // to the next role.
    for (const auto& [score, role] : {std::pair{100, StatusRole::ok}, {85, StatusRole::ok}, {84, StatusRole::warn},
                                      {50, StatusRole::warn}, {49, StatusRole::danger}, {0, StatusRole::danger}})
        EXPECT_EQ(overviewtext::componentRole(score), role) << score;
}

TEST(OverviewText, SevenPlansListFiveAndSayHowManyMore)
{
    // Total first, then how many are listed: 7 less 5 is 2. When the list holds them all, or has
    // room to spare as with 2 of 5, the text is empty and not a negative count.
    EXPECT_EQ(overviewtext::morePlansText(7, 5), "and 2 more");
    EXPECT_EQ(overviewtext::morePlansText(5, 5), "");
    EXPECT_EQ(overviewtext::morePlansText(2, 5), "");
}

} // namespace
} // namespace pindrel::test
