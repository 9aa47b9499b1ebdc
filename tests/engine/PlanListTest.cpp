// The plans list keeps each plan's text between reads: every way a plan changes shows in the next read.

#include "tests/engine/EngineTesting.h"
#include "tests/engine/SteppedEngine.h"

#include "client/plans/PlanRoutes.h"

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

// Changes a plan by rename, reconcile, creation and deletion, and lists the plans after each step.
// A list kept from an earlier read would show the old state at the step that failed to renew it.
TEST(PlanList, EveryChangeToAPlanShowsInTheNextList)
{
    SteppedEngine engine;
    ASSERT_TRUE(engine.start());
    const DaemonClient client(engine.socketPath());
    const ReadyPlan ready = makeReadyPlan(client);
    // Sends a new request on each call, so no result is carried over from one check to the next.
    const auto listed = [&] { return plans(client, ready.project.id); };
    ASSERT_EQ(listed().size(), 1u);
    ASSERT_TRUE(ready.plan.mapping);

    savePlan(client, ready.plan.id, std::string("Renamed"), *ready.plan.mapping);
    ASSERT_EQ(listed().size(), 1u);
    EXPECT_EQ(listed()[0].name, "Renamed") << "a renamed plan showed its old name";

    // Checked before the reconcile, so that the time found afterwards can only come from it.
    EXPECT_FALSE(listed()[0].reconciledAt);
    reconcilePlan(client, ready.plan.id, false);
    EXPECT_TRUE(listed()[0].reconciledAt) << "a reconciled plan showed no reconcile";

    const SavedPlan second = createPlan(client, ready.project.id, "Second", ready.source.id, "sales", ready.target.id,
                                        "sales", *ready.plan.mapping);
    ASSERT_EQ(listed().size(), 2u);
    deletePlan(client, ready.plan.id);
    const auto left = listed();
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left[0].id, second.id);
}

} // namespace
} // namespace pindrel::test
