// The start-capture sheet against a fake engine: its three readiness cases, the owner check on each way
// to start, the values sent being those of the press, and the refusal texts.
#include "features/changecapture/sheet/StartSheet.h"
#include "features/runs/format/RunFormat.h"
#include "tests/features/changecapture/CDCFake.h"
#include "tests/features/changecapture/HeldOwnerCheck.h"
#include "tests/support/FakeClock.h"
#include "tests/support/WaitUntil.h"

#include <QMetaMethod>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace pindrel::test {
namespace {

using namespace std::chrono_literals;

// Exercises StartSheet with a real CDCModel over a fake engine and an owner check that waits for
// the test's answer. ready() is the baseline, a followable source with a snapshot, and the tests
// spoil single fields of it to reach the other cases. open() scripts the readiness reply and waits
// for the sheet to settle; a press then either goes straight to the engine or stops at the owner
// check until the test answers. What was sent is read back from the fake, and what the user sees
// from the sheet's own properties.
CDCReadiness ready()
{
    CDCReadiness r;
    r.followable = true;
    r.canReadLog = true;
    r.hasSnapshot = true;
    r.binlogFormat = "ROW";
    r.currentFile = "bin.000003";
    r.currentOffset = 5000;
    r.startFile = "bin.000003";
    r.startOffset = 1200;
    return r;
}

// Takes a row estimate and an occupied flag for each table.
SnapshotPreflight preflightOf(std::vector<std::pair<std::int64_t, bool>> tables)
{
    SnapshotPreflight p;
    p.planID = "p1";
    for (const auto& [rows, occupied] : tables) {
        SnapshotPreflightTable t;
        // Named from the number of tables added so far, giving t0, t1 and so on, with the same
        // name on both sides.
        t.sourceTable = t.targetTable = std::string("t").append(std::to_string(p.tables.size()));
        t.rowEstimate = rows;
        t.targetHasRows = occupied;
        p.tables.push_back(t);
    }
    return p;
}

// The names of the sheet's own signals sent since it was made, sorted.
class SentSignals {
public:
    // Watches from construction on, so signals sent earlier are not counted.
    explicit SentSignals(const QObject* object)
    {
        const auto* meta = object->metaObject();
        // Starting at the method offset leaves out signals inherited from base classes, such as
        // destroyed.
        for (int i = meta->methodOffset(); i < meta->methodCount(); ++i)
            if (meta->method(i).methodType() == QMetaMethod::Signal)
                spies_.emplace_back(QString(meta->method(i).name()), std::make_unique<QSignalSpy>(object, meta->method(i)));
    }
    QStringList names() const
    {
        QStringList out;
        // A name is listed once however often its signal was sent; the tests check which groups
        // notify, not how many times.
        for (const auto& [name, spy] : spies_)
            if (spy->count() > 0)
                out << name;
        out.sort();
        return out;
    }

private:
    std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> spies_;
};

class StartSheetTest : public ::testing::Test {
protected:
    // Declaration order matters: members are destroyed in reverse, so the sheet goes before the
    // model and the owner check it was given plain pointers to.
    CDCFake fake;
    HeldOwnerCheck owner;
    std::unique_ptr<CDCModel> model;
    std::unique_ptr<StartSheet> sheet;

    void SetUp() override
    {
        fake.streams({}).plans({makePlan("p1")}).runs({});
        // Two tables with 1000 and 2500 estimated rows, the second already occupied. The summaries
        // and owner questions below count on these figures.
        fake.ok("POST /v1/plans/p1/snapshot/preflight", preflightOf({{1000, false}, {2500, true}}).toJson().dump());
        model = std::make_unique<CDCModel>();
        model->setClock(std::make_shared<FakeClock>());
        model->setClient(fake.client());
        model->setProject("proj");
        bool loaded = false;
        model->load([&] { loaded = true; });
        // The plan has to be loaded before a sheet is opened, since the sheet's title and
        // databases come from it.
        ASSERT_TRUE(waitUntil([&] { return loaded; }));
        sheet = std::make_unique<StartSheet>();
        sheet->setModel(model.get());
        sheet->setOwnerCheck(&owner);
    }

    // Pass false for expectPreflight when the source is blocked: no copy preflight is requested
    // then, and the wait would never be satisfied.
    void open(const CDCReadiness& readiness, bool expectPreflight = true)
    {
        fake.ok("POST /v1/plans/p1/cdc/preflight", readiness.toJson().dump());
        sheet->open("p1");
        // Checking is already on when open() returns, so the wait below cannot pass on the state
        // from before.
        EXPECT_TRUE(sheet->checking());
        ASSERT_TRUE(waitUntil([&] { return !sheet->checking() && (!expectPreflight || sheet->preflight()); }));
    }
};

TEST_F(StartSheetTest, AFollowableSourceWithASnapshotIsReadyAndOffersACopyAgain)
{
    open(ready());
    EXPECT_EQ(sheet->title(), "Follow Plan p1");
    EXPECT_EQ(sheet->subtitle(), "shop → warehouse");
    EXPECT_EQ(sheet->readinessCase(), "ready");
    EXPECT_EQ(sheet->readyText(), "Ready. Reading will start at bin.000003:1200, the position recorded before the "
                                  "snapshot's first row, so nothing between the copy and now is missed.");
    // Fatal on failure, because the lines below index into the metrics.
    ASSERT_TRUE(sheet->showsMetrics());
    EXPECT_EQ(sheet->metrics()[0].toMap()["value"], "ROW");
    // The distance still to read: current offset 5000 less start offset 1200, both in the same
    // file.
    EXPECT_EQ(sheet->metrics()[1].toMap()["value"], runformat::decimal(3800));
    EXPECT_TRUE(sheet->canStart());
    EXPECT_TRUE(sheet->canCopy());
    // 1000 and 2500 rows add up to 3500, and one of the two tables is occupied, which brings in
    // the long sentence about replaced rows.
    EXPECT_EQ(sheet->summary(),
              "Copies 2 table(s), about " + runformat::decimal(3500) + " rows, from shop into warehouse. 1 of them already hold rows in the "
              "target, and those rows are replaced: change capture resumes from the log position taken before this "
              "copy, so anything already in the target would never be described by the log and the two databases "
              "would drift apart from the start. Change capture starts on its own when the copy finishes, with the "
              "two settings below.");
}

TEST_F(StartSheetTest, NoSnapshotWinsOverAnUnfollowableSourceAndStillListsLogProblems)
{
    auto r = ready();
    // Both faults are set at once to fix their order: without a snapshot the case is "missing",
    // even though the source also cannot be followed, and copying stays possible.
    r.hasSnapshot = false;
    r.followable = false;
    r.problem = "binlog is off";
    r.logProblems = {"binlog_format is STATEMENT", "retention is 1 hour"};
    open(r);
    EXPECT_EQ(sheet->readinessCase(), "missing");
    EXPECT_FALSE(sheet->showsMetrics());
    EXPECT_FALSE(sheet->canStart());
    EXPECT_TRUE(sheet->canCopy());
    EXPECT_EQ(sheet->logProblems(), (QStringList{"binlog_format is STATEMENT", "retention is 1 hour"}));
}

TEST_F(StartSheetTest, AnUnfollowableSourceShowsItsProblemAndLoadsNoCopy)
{
    auto r = ready();
    // The problem text is left empty, so the sheet falls back to its general sentence.
    r.followable = false;
    r.remedy = "Turn on binary logging.";
    open(r, false);
    EXPECT_EQ(sheet->readinessCase(), "blocked");
    EXPECT_EQ(sheet->problemText(), "This source cannot be followed.");
    EXPECT_EQ(sheet->remedyText(), "Turn on binary logging.");
    EXPECT_FALSE(sheet->canStart());
    // The copy's preflight is not even requested, which differs from it being loaded and hidden.
    EXPECT_EQ(fake.countPath("POST /v1/plans/p1/snapshot/preflight"), 0);
}

TEST_F(StartSheetTest, WithDeletesKeptCaptureStartsWithoutAskingTheOwner)
{
    fake.ok("POST /v1/plans/p1/cdc/start");
    open(ready());
    QSignalSpy done(sheet.get(), &StartSheet::done);
    // One setting is moved off its default so that the request shows it was passed on.
    sheet->setDisableFKChecks(true);
    sheet->start();
    ASSERT_TRUE(waitUntil([&] { return done.count() == 1; }));
    EXPECT_TRUE(owner.reasons.isEmpty());
    // Both settings are sent explicitly, including the one that is off.
    EXPECT_EQ(fake.lastBody("POST /v1/plans/p1/cdc/start"), (json::Json{{"allow_deletes", false}, {"disable_fk_checks", true}}));
}

TEST_F(StartSheetTest, WithDeletesOnTheOwnerIsAskedOnceAndTheValuesOfThePressAreSent)
{
    fake.ok("POST /v1/plans/p1/cdc/start", "{}", 200ms);
    open(ready());
    QSignalSpy done(sheet.get(), &StartSheet::done);
    sheet->setAllowDeletes(true);
    sheet->start();
    // The question is raised within the press itself, so no wait is needed.
    ASSERT_TRUE(owner.asking());
    EXPECT_EQ(owner.reasons, QStringList{"allow change capture to delete rows in warehouse whenever they are deleted in shop"});
    // Locked from the press: neither the switches nor a second press change what is sent.
    EXPECT_FALSE(sheet->settingsEnabled());
    EXPECT_FALSE(sheet->canStart());
    EXPECT_FALSE(sheet->canCopy());
    // These calls bypass the disabled switches, as a late binding could, and must have no effect
    // while the press is pending.
    sheet->setDisableFKChecks(true);
    sheet->setAllowDeletes(false);
    sheet->start();
    // The second press did not raise a second question.
    EXPECT_EQ(owner.reasons.size(), 1);
    owner.answer(PresenceOutcome::confirmed());
    ASSERT_TRUE(waitUntil([&] { return done.count() == 1; }));
    EXPECT_FALSE(sheet->busy());
    EXPECT_EQ(fake.countPath("POST /v1/plans/p1/cdc/start"), 1);
    // The values from the moment of the press, deletes on and foreign key checks left alone, not
    // those set while the question was open.
    EXPECT_EQ(fake.lastBody("POST /v1/plans/p1/cdc/start"), (json::Json{{"allow_deletes", true}, {"disable_fk_checks", false}}));
}

TEST_F(StartSheetTest, EachChangeNotifiesOnlyItsOwnGroup)
{
    open(ready());
    struct Step {
        const char* what;
        std::function<void()> act;
        QStringList sent;
    };
    // The steps form a sequence and cannot be reordered: deletes must be on for the press to reach
    // the owner, the press must be open to be declined, and declining leaves the refusal that the
    // last switch clears. The expected names are in alphabetical order, as names() sorts them.
    const std::vector<Step> steps{
        {"deletes switch", [&] { sheet->setAllowDeletes(true); }, {"allowDeletesChanged"}},
        {"foreign key switch", [&] { sheet->setDisableFKChecks(true); }, {"disableFKChecksChanged"}},
        {"a press held at the owner check", [&] { sheet->start(); }, {"actionsChanged", "progressChanged"}},
        {"the owner declining", [&] { owner.answer(PresenceOutcome::cancelled()); },
         {"actionsChanged", "progressChanged", "refusalChanged"}},
        {"a switch clearing the refusal", [&] { sheet->setDisableFKChecks(false); },
         {"disableFKChecksChanged", "refusalChanged"}},
    };
    for (const auto& step : steps) {
        // Made anew for each step so that signals of earlier steps do not count.
        SentSignals sent(sheet.get());
        step.act();
        EXPECT_EQ(sent.names(), step.sent) << step.what;
    }
}

// One way of being turned down: copy chooses between the snapshot and the plain start, and refusal
// is the full text expected on the sheet.
struct RefusalCase {
    const char* name;
    bool copy;
    PresenceOutcome outcome;
    const char* refusal;
};

class OwnerRefusals : public StartSheetTest, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(OwnerRefusals, ADeclinedCheckSendsNothingAndSaysSo)
{
    open(ready());
    // A plain start asks the owner only with deletes on; a copy asks either way, so one setup
    // serves both.
    sheet->setAllowDeletes(true);
    GetParam().copy ? sheet->runSnapshot() : sheet->start();
    ASSERT_TRUE(owner.asking());
    owner.answer(GetParam().outcome);
    EXPECT_EQ(sheet->refusal(), GetParam().refusal);
    EXPECT_FALSE(sheet->busy());
    EXPECT_FALSE(sheet->snapshotting());
    // Being turned down costs the user no settings.
    EXPECT_TRUE(sheet->allowDeletes());
    // Both paths are summed, so a request sent to the wrong one would be noticed too.
    EXPECT_EQ(fake.countPath("POST /v1/plans/p1/cdc/start") + fake.countPath("POST /v1/plans/p1/snapshot"), 0);
    // Either switch clears the refusal.
    sheet->setDisableFKChecks(true);
    EXPECT_EQ(sheet->refusal(), "");
}

// A cancelled check has a fixed text, while an unavailable one adds the reason it was given after
// the sentence. Start and copy word both differently.
INSTANTIATE_TEST_SUITE_P(
    Cases, OwnerRefusals,
    ::testing::Values(
        RefusalCase{"StartCancelled", false, PresenceOutcome::cancelled(), "Not confirmed, so nothing was started."},
        RefusalCase{"StartUnavailable", false, PresenceOutcome::unavailable("PAM is missing."),
                    "This computer could not confirm your identity, so capture was not started. PAM is missing."},
        RefusalCase{"CopyCancelled", true, PresenceOutcome::cancelled(), "Not confirmed, so nothing was changed."},
        RefusalCase{"CopyUnavailable", true, PresenceOutcome::unavailable("PAM is missing."),
                    "This computer could not confirm your identity, so the snapshot was not started. PAM is missing."}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(StartSheetTest, ACopyAlwaysAsksNamesTheDeletesWhenOnAndLocksStartCaptureUntilItReturns)
{
    fake.ok("POST /v1/plans/p1/snapshot", R"({"run_id":"run-7","tables":2})", 200ms);
    open(ready());
    QSignalSpy started(sheet.get(), &StartSheet::snapshotStarted);

    sheet->runSnapshot();
    ASSERT_TRUE(owner.asking());
    EXPECT_EQ(owner.reasons.last(), "replace 2 table(s) in warehouse and load them from shop");
    // Declining frees the sheet again, which is what allows the second press below.
    owner.answer(PresenceOutcome::cancelled());

    sheet->setAllowDeletes(true);
    sheet->runSnapshot();
    // A copy hands over to capture, so one question has to cover both the replacement and the
    // later deletes.
    EXPECT_EQ(owner.reasons.last(), "replace 2 table(s) in warehouse and load them from shop, then delete rows in "
                                    "warehouse whenever they are deleted in shop");
    EXPECT_FALSE(sheet->canStart());
    owner.answer(PresenceOutcome::confirmed());
    // The engine has received the request but the sheet has not yet had its answer; both ways to
    // start must stay locked in between.
    ASSERT_TRUE(waitUntil([&] { return fake.countPath("POST /v1/plans/p1/snapshot") == 1; }));
    EXPECT_FALSE(sheet->canStart());
    EXPECT_FALSE(sheet->canCopy());
    ASSERT_TRUE(waitUntil([&] { return started.count() == 1; }));
    EXPECT_EQ(started.first().first().toString(), "run-7");
    // The capture settings travel inside follow_after, so the engine can start capture when the
    // copy ends without asking the sheet again.
    EXPECT_EQ(fake.lastBody("POST /v1/plans/p1/snapshot"),
              (json::Json{{"clear_targets", true}, {"follow_after", {{"allow_deletes", true}, {"disable_fk_checks", false}}}}));
}

TEST_F(StartSheetTest, AnEngineRefusalIsShownAndTheSheetStaysWithItsSettings)
{
    fake.refuse("POST /v1/plans/p1/cdc/start", "The stream is already running.")
        .refuse("POST /v1/plans/p1/snapshot", "A copy of this plan is running.");
    open(ready());
    sheet->setDisableFKChecks(true);
    // Deletes are off, so this goes to the engine without a question.
    sheet->start();
    ASSERT_TRUE(waitUntil([&] { return !sheet->busy(); }));
    EXPECT_EQ(sheet->refusal(), "The stream is already running.");
    EXPECT_TRUE(sheet->disableFKChecks());
    sheet->runSnapshot();
    // runSnapshot() has already raised the question at this point; answer() needs one to be
    // pending, as it calls the stored callback directly.
    owner.answer(PresenceOutcome::confirmed());
    ASSERT_TRUE(waitUntil([&] { return !sheet->snapshotting(); }));
    // The second refusal replaces the first, so the sheet shows the outcome of the latest press.
    EXPECT_EQ(sheet->refusal(), "A copy of this plan is running.");
}

} // namespace
} // namespace pindrel::test
