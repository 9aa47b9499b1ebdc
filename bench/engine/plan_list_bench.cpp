// GET /v1/plans of a project holding 1,000 plans, measured from outside against the real pindreld
// process (request written, reply read to its end and checked whole against its Content-Length), beside
// its floor: the bare server (bare_status_server, in its own process) sending the engine's very reply
// bytes, asked and read the same way. The two take turns, round after round, so that both see the same load.
// p50 and p99 are per request, in milliseconds.
// PINDREL_BENCH_ENGINE names another pindreld to measure (an earlier build).

#include "../Headline.h"
#include "../PlannedProject.h"
#include "EnginePeers.h"

#include "client/core/RawRequest.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace pindrel::bench {
namespace {

// An engine holding 1,000 plans of one project, and the bare server holding its reply, made once for the
// program.
struct PlannedEngine {
    std::string root = benchFolder("plan-list-bench");
    std::string request;
    std::unique_ptr<ChildProcess> process = startEngineIn(root);
    std::unique_ptr<ChildProcess> bare;
    DaemonProject project;

    PlannedEngine()
    {
        const DaemonClient client(engineSocketIn(root), std::chrono::seconds(60));
        const PlannedProject planned(client, "Bench");
        project = planned.project;
        for (int i = 0; i < 1000; ++i)
            planned.addPlan(client, "Plan " + std::to_string(i));

        request = RawRequest{"GET", "/v1/plans?project=" + project.id, std::nullopt}.encoded();
        const std::string reply = ask(engineSocketIn(root), request);
        if (reply.empty())
            std::abort();
        bare = startBareServerIn(root, reply);
    }
    ~PlannedEngine()
    {
        process.reset();
        bare.reset();
        std::filesystem::remove_all(root);
    }
};

PlannedEngine& planned()
{
    static PlannedEngine engine;
    return engine;
}

// Every request's milliseconds over all rounds, for the closing headline.
std::vector<double> engineMillis;
std::vector<double> bareMillis;

// Asks `path` for the plans, round after round; the reply's size goes to the counters.
void askLoop(benchmark::State& state, const std::string& path, std::vector<double>& all)
{
    std::size_t bytes = 0;
    timedAsks(state, path, planned().request, all, [&](const std::string& reply) {
        bytes = reply.size();
        return !reply.empty();
    });
    state.counters["reply_kib"] = static_cast<double>(bytes) / 1024;
}

void BM_PlanListReply1000Plans(benchmark::State& state) { askLoop(state, engineSocketIn(planned().root), engineMillis); }

// The floor: the same bytes from the bare server.
void BM_BareServerSameReply(benchmark::State& state) { askLoop(state, bareSocketIn(planned().root), bareMillis); }

constexpr double kGoalMs = 50;

/// The headline over all rounds: the engine's reply over its floor's, the goal and the load.
void printHeadline()
{
    std::printf("\nGET /v1/plans at 1,000 plans, read to its end (every request whole), medians over all rounds:\n");
    keptSamples()["engine"] = engineMillis;
    keptSamples()["bare"] = bareMillis;
    printRatio("engine", "engine", "bare_status_server sending the same bytes", "bare", "ms");
    const double engine = median(engineMillis);
    std::printf("  goal: under %.0f ms: %s\n", kGoalMs, engine < kGoalMs ? "met" : "MISSED");
    printLoad();
}

constexpr int kRounds = 5;

} // namespace
} // namespace pindrel::bench

// The two take turns, round after round: benchmarks run in the order they are registered.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    for (int round = 1; round <= pindrel::bench::kRounds; ++round) {
        const std::string suffix = "/round:" + std::to_string(round);
        benchmark::RegisterBenchmark(("BM_BareServerSameReply" + suffix).c_str(), pindrel::bench::BM_BareServerSameReply)
            ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
        benchmark::RegisterBenchmark(("BM_PlanListReply1000Plans" + suffix).c_str(), pindrel::bench::BM_PlanListReply1000Plans)
            ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
    }
    benchmark::RunSpecifiedBenchmarks();
    pindrel::bench::printHeadline();
    benchmark::Shutdown();
    return 0;
}
