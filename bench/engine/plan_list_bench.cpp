// GET /v1/plans of a project holding 1,000 plans, measured from outside against the real pindreld
// process (request written, reply read to its end and checked whole against its Content-Length), beside
// its floor: the bare server (bare_status_server, in its own process) sending the engine's very reply
// bytes, asked and read the same way. The two take turns, round after round, so that both see the same load.
// p50 and p99 are per request, in milliseconds.
// PINDREL_BENCH_ENGINE names another pindreld to measure (an earlier build).

#include "../Headline.h"
#include "ChildProcess.h"
#include "StatusExchange.h"

#include "client/connections/ConnectionRoutes.h"
#include "client/core/DaemonClient.h"
#include "client/core/DaemonError.h"
#include "client/core/RawRequest.h"
#include "client/core/RawResponse.h"
#include "client/mapping/MappingRoutes.h"
#include "client/plans/PlanRoutes.h"
#include "client/projects/ProjectRoutes.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace pindrel::bench {
namespace {

using Clock = std::chrono::steady_clock;

std::string engineBinary()
{
    const char* other = std::getenv("PINDREL_BENCH_ENGINE");
    return other && *other ? other : PINDREL_ENGINE_BINARY;
}

// The reply whole, or empty on failure or when the body falls short of its Content-Length.
std::string ask(const std::string& path, const std::string& request)
{
    std::string reply = exchange(path, request);
    try {
        if (RawResponse::parse(reply).status == 200)
            return reply;
    } catch (const DaemonException&) {
    }
    return {};
}

// An engine holding 1,000 plans of one project, and the bare server holding its reply, made once for the
// program.
struct PlannedEngine {
    std::string root;
    std::string socket;
    std::string bareSocket;
    std::string request;
    std::unique_ptr<ChildProcess> process;
    std::unique_ptr<ChildProcess> bare;
    DaemonProject project;

    PlannedEngine()
    {
        char name[] = "/tmp/pindrel-plan-list-bench-XXXXXX";
        root = ::mkdtemp(name);
        socket = root + "/engine/pindreld.sock";
        process = std::make_unique<ChildProcess>(engineBinary(), std::vector<std::string>{"--socket", socket},
            std::vector<std::pair<std::string, std::string>>{{"PINDREL_STATE_DIR", root + "/state"}, {"HOME", root}});
        if (!waitForSocket(socket))
            std::abort();
        const DaemonClient client(socket, std::chrono::seconds(60));
        project = createProject(client, "Bench");
        ConnectionDraft draft;
        draft.name = "Primary";
        draft.host = "127.0.0.1";
        draft.port = 1;
        const DaemonConnection source = createConnection(client, draft, project.id);
        draft.name = "Replica";
        draft.role = ConnectionRole::target;
        const DaemonConnection target = createConnection(client, draft, project.id);
        const MappingPreview preview = previewMapping(client, source.id, "sales", target.id, "sales");
        for (int i = 0; i < 1000; ++i)
            createPlan(client, project.id, "Plan " + std::to_string(i), source.id, "sales", target.id, "sales", preview.mapping);

        request = RawRequest{"GET", "/v1/plans?project=" + project.id, std::nullopt}.encoded();
        const std::string reply = ask(socket, request);
        if (reply.empty())
            std::abort();
        std::ofstream(root + "/plans.json", std::ios::binary) << reply.substr(reply.find("\r\n\r\n") + 4);
        bareSocket = root + "/bare.sock";
        bare = std::make_unique<ChildProcess>(PINDREL_BARE_SERVER, std::vector<std::string>{bareSocket, root + "/plans.json"});
        if (!waitForSocket(bareSocket))
            std::abort();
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

// Asks `path` for the plans, round after round.
void askLoop(benchmark::State& state, const std::string& path, std::vector<double>& all)
{
    PlannedEngine& engine = planned();
    std::vector<double> millis;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto from = Clock::now();
        const std::string reply = ask(path, engine.request);
        millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - from).count());
        if (reply.empty()) {
            state.SkipWithError("the plans request failed or its reply was cut short");
            break;
        }
        bytes = reply.size();
    }
    all.insert(all.end(), millis.begin(), millis.end());
    state.counters["p50_ms"] = percentile(millis, 0.50);
    state.counters["p99_ms"] = percentile(millis, 0.99);
    state.counters["reply_kib"] = static_cast<double>(bytes) / 1024;
}

void BM_PlanListReply1000Plans(benchmark::State& state) { askLoop(state, planned().socket, engineMillis); }

// The floor: the same bytes from the bare server.
void BM_BareServerSameReply(benchmark::State& state) { askLoop(state, planned().bareSocket, bareMillis); }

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
