// The plan hooks sheet's save against a fake engine.
#include "features/plans/hooks/PlanHooksModel.h"
#include "tests/support/RouteEngine.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

// Checks how PlanHooksModel saves a plan's before and after scripts through a scripted engine. The
// constructor gives the model its client and project, SetUp gives it a plan, and each test then
// edits the scripts, routes a reply and saves. A save is asynchronous: busy is up until the reply
// lands, and then either the saved text or the problem text changes.
class Hooks : public ::testing::Test {
protected:
    RouteEngine engine;
    PlanHooksModel model;
    Hooks()
    {
        model.setClient(engine.client());
        // The space in the name makes the tests cover query encoding: it has to arrive as
        // team%20a.
        model.setProject(QStringLiteral("team a"));
    }

    void SetUp() override
    {
        model.setPlan({{"id", "p1"}, {"name", "Shop to warehouse"}, {"targetDatabase", "warehouse"}});
    }
    // True means only that the save has ended. A refused save returns true as well, so tests read
    // problemText for the outcome.
    bool save()
    {
        model.save();
        return waitUntil([&] { return !model.busy(); });
    }
};

TEST_F(Hooks, EmptyScriptsAreSentAsEmptyTextsAndTheCountsAreTheEngines)
{
    EXPECT_EQ(model.before(), "");
    EXPECT_EQ(model.title(), "Scripts for Shop to warehouse");
    EXPECT_EQ(model.subtitle(), "SQL to run on warehouse either side of a reconciliation.");
    EXPECT_TRUE(model.info().endsWith("they go to warehouse exactly as typed."));
    // Three statements are reported for two empty scripts, so the counts in savedText can only
    // have come from the reply.
    engine.route("PUT /v1/plans/p1/hooks", 200,
                 R"({"before_sql":"","after_sql":"","before_statements":3,"after_statements":0})");
    QSignalSpy saved(&model, &PlanHooksModel::hooksSaved);
    ASSERT_TRUE(save());
    EXPECT_EQ(engine.sent().back(), "PUT /v1/plans/p1/hooks?project=team%20a");
    EXPECT_EQ(engine.lastBody("PUT /v1/plans/p1/hooks"), json::Json::parse(R"({"before_sql":"","after_sql":""})"));
    EXPECT_EQ(model.savedText(), "Saved. 3 statement(s) before, 0 after.");
    EXPECT_EQ(saved.count(), 1);
}

TEST_F(Hooks, OneSaveAtATimeScriptsGoAsTypedAndFailuresUseTheSharedWording)
{
    model.setBefore("SET FOREIGN_KEY_CHECKS = 0;\n  ");
    model.setAfter("ANALYZE TABLE orders;");
    // The delay keeps the first save in flight while the second save() is called, which is then
    // dropped: one request is counted.
    engine.route("PUT /v1/plans/p1/hooks", 200,
                 R"({"before_sql":"x","after_sql":"y","before_statements":1,"after_statements":1})",
                 std::chrono::milliseconds(200));
    model.save();
    model.save();
    ASSERT_TRUE(waitUntil([&] { return !model.busy(); }));
    EXPECT_EQ(engine.count("PUT /v1/plans/p1/hooks?project=team%20a"), 1);
    EXPECT_EQ(engine.lastBody("PUT /v1/plans/p1/hooks"),
              json::Json::parse(R"({"before_sql":"SET FOREIGN_KEY_CHECKS = 0;\n  ","after_sql":"ANALYZE TABLE orders;"})"));
    EXPECT_EQ(model.before(), "SET FOREIGN_KEY_CHECKS = 0;\n  ") << "the editor keeps its own text";

    engine.route("PUT /v1/plans/p1/hooks", 400, apiError("The after script is not valid SQL."));
    ASSERT_TRUE(save());
    EXPECT_EQ(model.problemText(), "The after script is not valid SQL.");
    EXPECT_EQ(model.savedText(), "Saved. 1 statement(s) before, 1 after.") << "both callouts show";

    engine.route("PUT /v1/plans/p1/hooks", 200,
                 R"({"before_sql":"x","after_sql":"y","before_statements":2,"after_statements":0})");
    // A successful save clears the problem left by the refused one.
    ASSERT_TRUE(save());
    EXPECT_EQ(model.problemText(), "");
    EXPECT_EQ(model.savedText(), "Saved. 2 statement(s) before, 0 after.");

    PlanHooksModel down;
    // Nothing listens at this path, so the request fails without any reply from an engine.
    down.setClient(DaemonClient(std::string("/nonexistent/pindrel.sock"), std::chrono::seconds(1)));
    down.setProject("p");
    down.setPlan({{"id", "p1"}});
    down.save();
    ASSERT_TRUE(waitUntil([&] { return !down.busy(); }));
    EXPECT_TRUE(down.problemText().startsWith("unreachable(")) << down.problemText().toStdString();
}

} // namespace
} // namespace pindrel::test
