// The schema change model against a fake engine and an owner-check double: planning, applying with and
// without the check, the script file, and the sheet's texts.
#include "features/plans/schemachanges/SchemaChangeModel.h"
#include "features/plans/text/SchemaChangeText.h"
#include "tests/support/OwnerCheckDouble.h"
#include "tests/support/RouteEngine.h"
#include "tests/features/plans/support/SchemaChangeBuilders.h"

#include <QFile>
#include <QMetaProperty>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

// Takes a SchemaChangeModel through planning and applying, with a scripted engine for the replies
// and a double for the owner check. A plan request stores a report; applying then sends that
// report's statements, asking the owner first when any of them is destructive. Each test plans,
// sets up the next reply or answer, applies, and reads the error, the content name and the body
// that was sent. Further tests compare the script file, watch which properties signal a change,
// and check the sheet's texts directly from records. This request is the one shared by the
// fixture's plans.
const DDLRequest ends{"c1", "shop", "c2", "shop_copy", DatabaseEngine::mysql8, DatabaseEngine::mysql8};

// The engine and the owner double come before the model, which is built from both and keeps using
// the owner's address; they are therefore also destroyed after it.
class SchemaChanges : public ::testing::Test {
protected:
    RouteEngine engine;
    OwnerCheckDouble owner;
    SchemaChangeModel model{engine.client(), &owner};

    // For plans that succeed: the last assertion wants a report. A failed assertion leaves only
    // this helper, and the calling test runs on.
    void planWith(const SchemaChangeReport& r)
    {
        engine.route("POST /v1/schema-changes/plan", 200, planReply(r));
        model.plan(ends);
        ASSERT_TRUE(waitUntil([&] { return !model.loading(); }));
        ASSERT_TRUE(model.report());
    }
    // True means applyFinished has fired, not that anything was applied: it also fires after a
    // refusal, a declined check or an empty plan. The spy comes before apply(), so a signal sent
    // during the call itself is caught.
    bool applied()
    {
        QSignalSpy finished(&model, &SchemaChangeModel::applyFinished);
        model.apply();
        return waitUntil([&] { return !finished.isEmpty(); });
    }
    int applies() const { return engine.count("POST /v1/schema-changes/apply"); }
};

TEST_F(SchemaChanges, PlanSendsTheEndsDirectionAndRemovals)
{
    // Both settings travel in the plan request, so they have to be set before it is sent.
    model.setDirection(ChangeDirection::targetToSource);
    model.setIncludeDrops(true);
    planWith(report({change(ChangeImpact::additive, "a", "ALTER TABLE a ADD x int")}));
    // Planning towards the source does not swap the two ends: c1 stays the source and c2 the
    // target, and the direction is a field of its own.
    EXPECT_EQ(engine.lastBody("POST /v1/schema-changes/plan"),
              json::Json::parse(R"({"source_connection_id":"c1","source_database":"shop","target_connection_id":"c2",
                  "target_database":"shop_copy","direction":"target_to_source","include_drops":true})"));
    EXPECT_EQ(model.content(), "plan");
}

TEST_F(SchemaChanges, AFailedPlanKeepsThePreviousReportAndAPlanClearsTheLastApply)
{
    planWith(report({change(ChangeImpact::additive, "a", "ALTER TABLE a ADD x int")}));
    engine.route("POST /v1/schema-changes/apply", 200, applyReply());
    ASSERT_TRUE(applied());
    ASSERT_TRUE(model.applyReport());

    // The delay holds the request open, so the test can see loading up and the apply report gone
    // before the refusal lands.
    engine.route("POST /v1/schema-changes/plan", 400, apiError("The target database is gone."), std::chrono::milliseconds(200));
    model.plan(ends);
    EXPECT_TRUE(model.loading());
    EXPECT_FALSE(model.applyReport()) << "a plan request clears the apply report at once";
    ASSERT_TRUE(waitUntil([&] { return !model.loading(); }));
    EXPECT_EQ(model.error(), "The target database is gone.");
    // The failed request leaves the earlier plan in place, still with its one change.
    ASSERT_TRUE(model.report());
    EXPECT_EQ(model.report()->plan.changes.size(), 1u);
}

TEST_F(SchemaChanges, AdditiveAndRewritePlansApplyWithoutTheOwnerCheck)
{
    planWith(report({change(ChangeImpact::additive, "a", "ALTER TABLE a ADD x int"),
                     change(ChangeImpact::rewrite, "b", "ALTER TABLE b MODIFY y bigint")}));
    engine.route("POST /v1/schema-changes/apply", 200, applyReply());
    ASSERT_TRUE(applied());
    // No reason recorded means the owner was never asked: neither an additive change nor a rewrite
    // calls for it.
    EXPECT_TRUE(owner.reasons.isEmpty());
    EXPECT_EQ(engine.lastBody("POST /v1/schema-changes/apply"),
              json::Json::parse(R"({"connection_id":"c2","database":"shop","statements":[
                  {"sql":"ALTER TABLE a ADD x int","impact":"additive","table":"a","authorised":false},
                  {"sql":"ALTER TABLE b MODIFY y bigint","impact":"rewrite","table":"b","authorised":false}]})"));
    EXPECT_EQ(model.content(), "applied");
    EXPECT_FALSE(model.error());
}

TEST_F(SchemaChanges, AConfirmedOwnerAuthorisesOnlyTheDestructiveStatementsInPlanOrder)
{
    planWith(report({change(ChangeImpact::destructive, "users", "ALTER TABLE users DROP a"),
                     change(ChangeImpact::additive, "users", "ALTER TABLE users ADD b int"),
                     change(ChangeImpact::destructive, "Orders", "ALTER TABLE Orders DROP c"),
                     change(ChangeImpact::destructive, "users", "ALTER TABLE users DROP d")}));
    engine.route("POST /v1/schema-changes/apply", 200, applyReply());
    ASSERT_TRUE(applied());
    // Three of the four changes are destructive. users is named once although two of them touch
    // it, and Orders comes first because an upper-case O sorts before a lower-case u.
    EXPECT_EQ(owner.reasons, QStringList{"apply 3 destructive changes to Orders, users on shop"});
    const json::Json statements = engine.lastBody("POST /v1/schema-changes/apply").at("statements");
    ASSERT_EQ(statements.size(), 4u);
    const std::vector<std::pair<std::string, bool>> expected{
        {"ALTER TABLE users DROP a", true}, {"ALTER TABLE users ADD b int", false},
        {"ALTER TABLE Orders DROP c", true}, {"ALTER TABLE users DROP d", true}};
    // The statements keep the plan's order although the reason sorts its tables. Only the
    // destructive ones are authorised: true, false, true, true.
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(statements[i].at("sql"), expected[i].first);
        EXPECT_EQ(statements[i].at("authorised"), expected[i].second);
    }
}

TEST_F(SchemaChanges, ADeclinedOrImpossibleCheckSendsNothing)
{
    planWith(report({change(ChangeImpact::destructive, "users", "ALTER TABLE users DROP a")}));
    struct Case {
        PresenceOutcome answer;
        QString error;
    };
    const Case cases[] = {
        {PresenceOutcome::cancelled(), "Confirmation was cancelled. Nothing was changed."},
        {PresenceOutcome::unavailable("This computer cannot confirm your identity."),
         "This computer cannot confirm your identity. Destructive changes cannot be applied on this computer. "
         "Download the script and run it yourself."},
    };
    // Both answers run against the same plan, since a declined check leaves it ready to be applied
    // again.
    for (const Case& c : cases) {
        owner.answer = c.answer;
        ASSERT_TRUE(applied());
        EXPECT_EQ(model.error(), c.error);
        EXPECT_FALSE(model.applying());
        EXPECT_FALSE(model.applyReport());
    }
    // Counted after both cases, so neither answer let a request through to the engine.
    EXPECT_EQ(applies(), 0);
}

TEST_F(SchemaChanges, NothingToApplyDoesNothing)
{
    // applyFinished has to fire even with nothing to do, or this wait would time out.
    ASSERT_TRUE(applied()); // no report
    planWith(report({}));
    ASSERT_TRUE(applied()); // an empty plan
    EXPECT_EQ(applies(), 0);
    EXPECT_TRUE(owner.reasons.isEmpty());
    EXPECT_FALSE(model.error());
    // A report without changes shows as matched, where one with changes shows as plan.
    EXPECT_EQ(model.content(), "matched");
}

TEST_F(SchemaChanges, AFailedApplyKeepsThePlanAndShowsTheEnginesWords)
{
    planWith(report({change(ChangeImpact::additive, "a", "ALTER TABLE a ADD x int")}));
    engine.route("POST /v1/schema-changes/apply", 409, apiError("Another apply is running."));
    ASSERT_TRUE(applied());
    EXPECT_EQ(model.error(), "Another apply is running.");
    EXPECT_FALSE(model.applying());
    // A refused apply leaves no result to show, so the content stays on the plan and the user can
    // try again.
    EXPECT_EQ(model.content(), "plan");
}

TEST_F(SchemaChanges, TheScriptFileHoldsTheExactScriptWithEngineTextKeptInComments)
{
    // Holds the awkward cases: SQL that already ends in a semicolon, a reason whose second line
    // would be a statement by itself, and SQL that spans two lines.
    SchemaChangeReport r = report({change(ChangeImpact::destructive, "users", "ALTER TABLE users DROP a;",
                                          "Drops 12 values\nDROP TABLE users"),
                                   change(ChangeImpact::additive, "users", "ALTER TABLE users\nADD b int", "")});
    r.plan.notes = {"Keys stay as they are"};
    // Empty is not the same as unset: this change still gets an "-- ENGINE: " line with nothing
    // after it, while the first change gets none.
    r.plan.changes[1].crossEngineRisk = "";
    planWith(r);
    EXPECT_EQ(model.scriptFileNameValue(), "shop-schema-changes.sql");
    QTemporaryDir dir;
    const QString path = dir.filePath("shop-schema-changes.sql");
    ASSERT_TRUE(model.writeScript(QUrl::fromLocalFile(path)));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Each line of the reason gets its own comment mark; without it, "DROP TABLE users" would
    // stand in the file as a statement that runs. The SQL itself is written unchanged and a
    // semicolon is added, so the first statement ends in two.
    EXPECT_EQ(file.readAll().toStdString(),
              "-- Schema changes: Source → Target\n"
              "-- Applying these makes shop_copy on dw match shop on prod.\n"
              "-- Generated by Pindrel. Review before running.\n"
              "--\n"
              "-- 1 additive, 0 rewrite, 1 destructive.\n"
              "-- DESTRUCTIVE statements are marked below. They remove data and\n"
              "-- cannot be undone by running another statement.\n"
              "-- NOTE: Keys stay as they are\n"
              "\n"
              "-- DESTRUCTIVE: Drops 12 values\n"
              "-- DROP TABLE users\n"
              "ALTER TABLE users DROP a;;\n"
              "\n"
              "-- ENGINE: \n"
              "ALTER TABLE users\nADD b int;\n");

    // The parent folder does not exist, so the file can't be opened and the model reports it.
    EXPECT_FALSE(model.writeScript(QUrl::fromLocalFile(dir.filePath("missing/folder/x.sql"))));
    EXPECT_FALSE(model.errorText().isEmpty()) << "a failed write is shown";
}

// The model's properties whose change signal fired while `action` ran, sorted.
QStringList notified(SchemaChangeModel& model, const std::function<void()>& action)
{
    const QMetaObject* meta = model.metaObject();
    std::vector<std::pair<QString, std::unique_ptr<QSignalSpy>>> spies;
    // Starting at propertyOffset leaves out what QObject brings along, such as objectName.
    // Properties that share one change signal are reported together, as each has its own spy on
    // it.
    for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
        spies.emplace_back(meta->property(i).name(), std::make_unique<QSignalSpy>(&model, meta->property(i).notifySignal()));
    // The spies are read as soon as this returns, so an action that starts asynchronous work has
    // to wait for its end itself.
    action();
    QStringList out;
    for (const auto& [name, spy] : spies)
        if (!spy->isEmpty())
            out << name;
    // Sorted by name, so expected lists have to be written in that order and not in the order of
    // declaration.
    out.sort();
    return out;
}

TEST_F(SchemaChanges, ChangingOneFieldNotifiesOnlyWhatReadsIt)
{
    planWith(report({change(ChangeImpact::additive, "a", "ALTER TABLE a ADD x int")}));
    struct Case {
        const char* what;
        std::function<void()> action;
        QStringList expected;
    };
    // The cases run in turn on one model and their changes add up, so each sets a value the model
    // does not have yet. Removals also touch matchedSentence, because its wording depends on them.
    const Case cases[] = {
        {"removals", [&] { model.setIncludeDrops(true); }, {"includeDrops", "matchedSentence"}},
        {"direction", [&] { model.setDirectionIndex(1); }, {"direction"}},
        {"ends", [&] { model.setRequestValue(DDLRequest{"c1", "shop", "c3", "shop2", DatabaseEngine::mysql8,
                                                         DatabaseEngine::mysql8}.toVariant()); }, {"request"}},
        {"socket", [&] { model.setSocketPath("/tmp/other.sock"); }, {"socketPath"}},
        {"owner check", [&] { model.setOwnerCheckObject(nullptr); }, {"ownerCheck"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(notified(model, c.action), c.expected) << c.what;
}

TEST_F(SchemaChanges, APlanOrAnApplyLandingLeavesTheSheetsFieldsAlone)
{
    // applying stands first on purpose: the second half drops it with mid(1), since an apply does
    // change it while a plan does not.
    const QStringList fields{"applying", "direction", "includeDrops", "ownerCheck", "request", "socketPath"};
    const QStringList planned = notified(
        model, [&] { planWith(report({change(ChangeImpact::additive, "a", "ALTER TABLE a ADD x int")})); });
    for (const char* shown : {"loading", "content", "changes", "applyLabel", "matchedSentence", "showsDownload"})
        EXPECT_TRUE(planned.contains(shown)) << shown;
    for (const QString& field : fields + QStringList{"results", "applySummary"})
        EXPECT_FALSE(planned.contains(field)) << field.toStdString();

    engine.route("POST /v1/schema-changes/apply", 200, applyReply());
    // Inside a lambda ASSERT_TRUE returns from the lambda only; the test goes on and compares
    // whatever was notified up to then.
    const QStringList appliedNow = notified(model, [&] { ASSERT_TRUE(applied()); });
    for (const char* shown : {"applying", "content", "results", "applySummary", "showsDownload"})
        EXPECT_TRUE(appliedNow.contains(shown)) << shown;
    for (const QString& field : fields.mid(1) + QStringList{"changes", "loading"})
        EXPECT_FALSE(appliedNow.contains(field)) << field.toStdString();
}

TEST(SchemaChangeText, ReasonListsEachTableOnceInCodePointOrder)
{
    EXPECT_EQ(plantext::destructiveReason(report({change(ChangeImpact::destructive, "users", "x")})),
              "apply 1 destructive change to users on shop");
    // Four destructive changes over three tables: b appears twice but is named once, c is only
    // added to and left out, and A sorts before a because upper-case letters have the lower code
    // points.
    EXPECT_EQ(plantext::destructiveReason(report({change(ChangeImpact::destructive, "b", "x"),
                                        change(ChangeImpact::destructive, "a", "x"),
                                        change(ChangeImpact::additive, "c", "x"),
                                        change(ChangeImpact::destructive, "A", "x"),
                                        change(ChangeImpact::destructive, "b", "y")})),
              "apply 4 destructive changes to A, a, b on shop");
}

TEST(SchemaChangeText, SingularOnlyForOne)
{
    struct Case {
        std::int64_t n;
        QString bar, title, button;
    };
    // Zero takes the plural like two, and has a bar text of its own that asks for no password.
    const Case cases[] = {
        {0, "Nothing in this plan removes data.", "Apply 0 destructive changes?", "Apply 0 changes"},
        {1, "1 statement will remove data. Applying asks for your password first.", "Apply 1 destructive change?",
         "Apply 1 change"},
        {2, "2 statements will remove data. Applying asks for your password first.", "Apply 2 destructive changes?",
         "Apply 2 changes"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(plantext::applyBarText(c.n), c.bar);
        EXPECT_EQ(plantext::confirmTitle(c.n), c.title);
        EXPECT_EQ(plantext::applyButtonLabel(c.n), c.button);
    }
}

TEST(SchemaChangeText, SheetWording)
{
    ChangePermissions p;
    p.missing = std::vector<std::string>{"ALTER", "DROP"};
    EXPECT_EQ(plantext::permissionsText(p), "This user is missing ALTER, DROP on the destination, so these changes cannot be "
                                  "applied from here. Download the script and run it as a user who can.");
    p.user = "sync@%";
    // The missing privileges are still set, so this shows that an error takes precedence over
    // them.
    p.error = "SHOW GRANTS was refused";
    EXPECT_EQ(plantext::permissionsText(p), "Could not check permissions: SHOW GRANTS was refused");

    const SchemaChangeReport r = report({});
    // The flag says whether removals were planned. Without them extra objects on the destination
    // would not be listed, so the sentence can't claim a full match and points to the switch
    // instead.
    EXPECT_EQ(plantext::matchedSentence(r.plan, true), "shop_copy on dw already matches shop on prod.");
    EXPECT_EQ(plantext::matchedSentence(r.plan, false), "shop_copy on dw has everything shop on prod has. It may still have "
                                              "extras \u2014 turn on removals to see them.");
    EXPECT_EQ(plantext::schemaChangeSubtitle(std::nullopt), "Working out what would make one schema match the other.");
    EXPECT_EQ(plantext::schemaChangeSubtitle(r), "Source → Target. Nothing runs until you apply it.");
    // Zero rows show as a dash and not as a number.
    EXPECT_EQ(plantext::rowsText(0), "\u2014");
    // Too large for 32 bits, so a narrowed count would show; digits are not grouped either.
    EXPECT_EQ(plantext::rowsText(12500000000), "12500000000");
    EXPECT_EQ(plantext::oneLine("ALTER TABLE a\nADD b int"), "ALTER TABLE a ADD b int");
}

TEST(SchemaChangeText, ApplyResults)
{
    // ok is unset as well, so this result would read "Failed" if skipped were not looked at first.
    // Its 9 ms are not shown, because a skipped statement gets a dash.
    ApplyResult skippedAndFailed;
    skippedAndFailed.skipped = true;
    skippedAndFailed.durationMS = 9;
    ApplyResult failed;
    // A zero duration is still a measured one: a failed statement shows "0ms", and the dash is
    // kept for skipped ones.
    failed.durationMS = 0;
    ApplyResult appliedWithNote;
    appliedWithNote.ok = true;
    // ok decides the pill, so a warning kept in the error field does not turn an applied statement
    // into a failed one.
    appliedWithNote.error = "Warning 1265";
    appliedWithNote.durationMS = 31;
    EXPECT_EQ(plantext::resultPill(skippedAndFailed).title, "Skipped");
    EXPECT_EQ(plantext::durationText(skippedAndFailed), "\u2014");
    EXPECT_EQ(plantext::resultPill(failed).title, "Failed");
    EXPECT_EQ(plantext::durationText(failed), "0ms");
    EXPECT_EQ(plantext::resultPill(appliedWithNote).title, "Applied");
    EXPECT_EQ(plantext::durationText(appliedWithNote), "31ms");

    ApplyReport complete;
    complete.applied = 1;
    // complete picks the sentence. The report below leaves it unset and so gets the part-way text,
    // even with nothing applied.
    complete.complete = true;
    EXPECT_EQ(plantext::applySummary(complete), "All 1 statements applied.");
    ApplyReport partway;
    partway.skipped = 3;
    EXPECT_EQ(plantext::applySummary(partway), "0 applied, then a statement failed. 3 were not attempted. The schema is "
                                     "part-way between where it started and where it was going \u2014 read the "
                                     "failure below before running anything else.");
}

} // namespace
} // namespace pindrel::test
