// A plan saved while a reconcile of the same plan runs: each keeps what the other wrote.
#include "tests/engine/EngineProcess.h"
#include "tests/engine/EngineTesting.h"

#include "client/plans/PlanRoutes.h"

#include <gtest/gtest.h>

#include <functional>
#include <mutex>
#include <thread>

namespace pindrel::test {
namespace {

// Runs a save and a reconcile of one plan side by side, then checks that the name from the one and
// the time from the other are both there. How the two calls interleave is left to chance, hence
// the many rounds.
TEST(PlanWrites, ASaveRacingAReconcileLosesNeitherChange)
{
    EngineProcess engine;
    ASSERT_TRUE(engine.start());
    const DaemonClient client(engine.socketPath());
    const ReadyPlan ready = makeReadyPlan(client);
    const Mapping mapping = *ready.plan.mapping;

    std::optional<Timestamp> previous;
    for (int round = 0; round < 20; ++round) {
        // A new name each round, so a save that got lost shows as the name of an earlier round.
        const std::string name = "Nightly " + std::to_string(round);
        std::string failure;
        std::mutex failureMutex;
        // An exception that leaves a thread's function ends the whole process, so it is caught
        // here and kept as text. Both threads may fail at once, hence the lock.
        const auto attempt = [&](const std::function<void()>& call) {
            try {
                call();
            } catch (const std::exception& e) {
                std::lock_guard lock(failureMutex);
                failure = e.what();
            }
        };
        std::thread save([&] { attempt([&] { savePlan(client, ready.plan.id, name, mapping); }); });
        std::thread reconcile([&] { attempt([&] { reconcilePlan(client, ready.plan.id, false); }); });
        save.join();
        reconcile.join();
        ASSERT_EQ(failure, "") << "round " << round;

        const SavedPlan now = plan(client, ready.plan.id);
        EXPECT_EQ(now.name, name) << "round " << round;
        ASSERT_TRUE(now.reconciledAt) << "round " << round;
        // The time must move forward strictly. If the save wrote back the plan as it was before
        // the reconcile, the time would equal the previous round's.
        if (previous) {
            EXPECT_GT(*now.reconciledAt, *previous) << "round " << round;
        }
        EXPECT_TRUE(now.lastDriftCount) << "round " << round;
        previous = now.reconciledAt;
    }
}

} // namespace
} // namespace pindrel::test
