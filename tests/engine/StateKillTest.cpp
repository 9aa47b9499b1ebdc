// A change the engine acknowledged survives the engine being killed at any moment: writers create and
// rename projects while the engine is killed with SIGKILL, again and again, and after every restart
// each acknowledged change is there.

#include "tests/engine/EngineProcess.h"
#include "tests/engine/EngineTesting.h"

#include "client/projects/ProjectRoutes.h"
#include "tests/support/WaitLimit.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <csignal>
#include <map>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace pindrel::test {
namespace {

/// What the writers were told: per project id, the name last acknowledged and the name of a rename
/// still unanswered when the engine died (either may be on disk).
struct Acknowledged {
    std::mutex mutex;
    std::condition_variable changed;
    std::map<std::string, std::string> names;
    std::map<std::string, std::string> unanswered;
    int count = 0;
};

void write(const std::string& socket, int writer, int round, Acknowledged& acked)
{
    const DaemonClient client(socket);
    try {
        for (int n = 0;; ++n) {
            const std::string name = std::string("w")
                                         .append(std::to_string(writer))
                                         .append("-")
                                         .append(std::to_string(round))
                                         .append("-")
                                         .append(std::to_string(n));
            const DaemonProject created = createProject(client, name);
            {
                std::lock_guard lock(acked.mutex);
                acked.names[created.id] = name;
                acked.unanswered[created.id] = name + " renamed";
            }
            renameProject(client, created.id, name + " renamed");
            {
                std::lock_guard lock(acked.mutex);
                acked.names[created.id] = name + " renamed";
                ++acked.count;
            }
            acked.changed.notify_all();
        }
    } catch (const std::exception&) {
        // The engine is gone: this writer's round ends.
    }
    acked.changed.notify_all();
}

TEST(StateKill, EveryAcknowledgedChangeSurvivesKillsUnderWriters)
{
    EngineProcess engine;
    ASSERT_TRUE(engine.start());
    Acknowledged acked;
    constexpr int kWriters = 4;
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        std::vector<std::thread> writers;
        for (int w = 0; w < kWriters; ++w)
            writers.emplace_back(write, engine.socketPath(), w, round, std::ref(acked));
        {
            // A different moment each round: after a few more acknowledged changes.
            std::unique_lock lock(acked.mutex);
            const int until = acked.count + 5 + 7 * round;
            acked.changed.wait(lock, [&] { return acked.count >= until; });
        }
        ::kill(static_cast<pid_t>(engine.process().processId()), SIGKILL);
        ASSERT_TRUE(engine.process().waitForFinished(pindrel::test::kWaitLimitMs));
        for (auto& t : writers)
            t.join();

        ASSERT_TRUE(engine.start()) << engine.process().readAllStandardError().toStdString();
        const DaemonClient client(engine.socketPath());
        std::map<std::string, std::string> found;
        for (const auto& p : projects(client))
            found[p.id] = p.name;
        std::lock_guard lock(acked.mutex);
        for (const auto& [id, name] : acked.names) {
            const auto it = found.find(id);
            ASSERT_NE(it, found.end()) << name << " was acknowledged and is gone";
            const auto pending = acked.unanswered.find(id);
            if (it->second != name && pending != acked.unanswered.end() && it->second == pending->second)
                acked.names[id] = it->second; // a rename that was on disk before its answer went out
            else
                EXPECT_EQ(it->second, name) << "an acknowledged rename was lost";
        }
        acked.unanswered.clear();
    }
}

} // namespace
} // namespace pindrel::test
