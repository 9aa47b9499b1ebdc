// The mapping model against the real stand-in engine: from two chosen endpoints to a saved plan, reopened.
#include "client/plans/ExpressionRoutes.h"
#include "client/plans/PlanRoutes.h"
#include "tests/features/mapping/endtoend/MappingOnEngine.h"

namespace pindrel::test {
namespace {

TEST_F(MappingOnEngine, ChooseDiscoverEditSaveReopenAndCheck)
{
    MappingModel model(client, project);
    await([&](auto done) { model.loadConnections(done); });
    ASSERT_NO_FATAL_FAILURE(chooseAndDiscover(model));

    const ExpressionResult evaluated = evaluateExpression(client, source, "sales", "orders", kExpression, "");
    ASSERT_TRUE(evaluated.ok) << evaluated.error.value_or("");
    ASSERT_NO_FATAL_FAILURE(edit(model));
    ASSERT_NO_FATAL_FAILURE(save(model, QStringLiteral("Nightly orders")));
    ASSERT_TRUE(model.drift());

    // Reopen in a fresh editor, as the plans screen does.
    const SavedPlan stored = plan(client, model.savedPlan()->id);
    MappingModel reopened(client, project);
    await([&](auto done) { reopened.loadConnections(done); });
    await([&](auto done) { reopened.open(stored, done); });
    ASSERT_TRUE(reopened.drift());
    expectEdits(reopened);

    // Check Schemas on the reopened plan.
    await([&](auto done) { reopened.reconcile(false, done); });
    EXPECT_EQ(reopened.lastError(), std::nullopt);
    EXPECT_FALSE(reopened.busy());
    EXPECT_TRUE(reopened.drift()->runnable);
}

} // namespace
} // namespace pindrel::test
