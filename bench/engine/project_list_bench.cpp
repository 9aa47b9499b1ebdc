// GET /v1/projects at 10,000 projects, measured from outside against the real pindreld process (request
// written, reply read to its end and checked whole), beside its floor: the bare server (bare_status_server,
// in its own process) sending the engine's very reply bytes, asked and read the same way. The two take
// turns, round after round, so that both see the same load. The state is written once through the engine's
// own store: 10,000 projects, every fifth with two connections and a plan and every tenth with three runs,
// so that each project's counts have records to be counted from. A third case reads the list right after
// a project was changed (given its own name again, so that the bytes stay the same), the read that cannot
// be answered from the text kept for the whole list. p50 and p99 are per request, in milliseconds. PINDREL_BENCH_ENGINE names another
// pindreld to measure (an earlier build).

#include "../Headline.h"
#include "EnginePeers.h"

#include "client/core/RawRequest.h"
#include "engine/state/Store.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace pindrel::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;
using engine::EngineState;

constexpr int kProjects = 10000;
constexpr double kGoal = 3.0;

std::string projectID(int i) { return "project-" + std::to_string(i); }
std::string projectName(int i) { return "Warehouse replica " + std::to_string(i) + std::string(60, 'n'); }

// The state folder's database, written by the engine's own store and closed before the engine opens it.
void makeState(const std::string& folder)
{
    engine::Store store(folder);
    if (store.load())
        std::abort();
    store.write([](EngineState& s) {
        for (int i = 0; i < kProjects; ++i) {
            DaemonProject p;
            p.id = projectID(i);
            p.name = projectName(i);
            p.status = "active";
            s.projects.push_back(p);
            if (i % 5 == 0) {
                for (int c = 0; c < 2; ++c) {
                    engine::Entry<DaemonConnection> connection;
                    connection.project = p.id;
                    connection.record.id = "conn-" + std::to_string(i) + "-" + std::to_string(c);
                    connection.record.name = "Connection " + std::to_string(c);
                    s.connections.push_back(connection);
                }
                engine::Entry<SavedPlan> plan;
                plan.project = p.id;
                plan.record.id = "plan-" + std::to_string(i);
                plan.record.name = "Nightly";
                s.plans.push_back(plan);
            }
            if (i % 10 == 0)
                for (int r = 0; r < 3; ++r) {
                    engine::SnapshotEntry run;
                    run.project = p.id;
                    run.record.runID = "snap-" + std::to_string(i) + "-" + std::to_string(r);
                    run.record.state = "succeeded";
                    s.snapshots.push_back(run);
                }
        }
    });
}

// The engine over that state and the bare server holding its reply, made once for the program.
struct ProjectsEngine {
    std::string root = benchFolder("project-list-bench");
    std::string socket = engineSocketIn(root);
    std::string request = RawRequest{"GET", "/v1/projects", std::nullopt}.encoded();
    std::size_t replyBytes = 0;
    std::unique_ptr<ChildProcess> process;
    std::unique_ptr<ChildProcess> bare;

    ProjectsEngine()
    {
        makeState(root + "/state");
        process = startEngineIn(root);
        const std::string reply = ask(socket, request);
        if (reply.empty())
            std::abort();
        replyBytes = reply.size();
        bare = startBareServerIn(root, reply);
    }
    ~ProjectsEngine()
    {
        process.reset();
        bare.reset();
        fs::remove_all(root);
    }
};

ProjectsEngine& projectsEngine()
{
    static ProjectsEngine engine;
    return engine;
}

// Asks `path` for the projects, round after round; every request's milliseconds are kept under `name`.
void askLoop(benchmark::State& state, const std::string& path, const char* name)
{
    ProjectsEngine& engine = projectsEngine();
    timedAsks(state, path, engine.request, keptSamples()[name],
              [&](const std::string& reply) { return reply.size() == engine.replyBytes; });
    state.counters["reply_kib"] = static_cast<double>(engine.replyBytes) / 1024;
}

void BM_ProjectListReply10000Projects(benchmark::State& state) { askLoop(state, projectsEngine().socket, "engine"); }

// The same read, each right after a project was changed: the read after a change.
void BM_ProjectListAfterAChange(benchmark::State& state)
{
    ProjectsEngine& engine = projectsEngine();
    std::vector<double>& kept = keptSamples()["changed"];
    std::vector<double> millis;
    int changes = 0;
    for (auto _ : state) {
        state.PauseTiming();
        const int i = changes++ % kProjects;
        json::Json body = json::Json::object();
        body["name"] = projectName(i);
        const std::string change = RawRequest{"PUT", "/v1/projects/" + projectID(i), body.dump()}.encoded();
        const bool changed = !ask(engine.socket, change).empty();
        state.ResumeTiming();
        const auto from = Clock::now();
        const std::string reply = ask(engine.socket, engine.request);
        millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - from).count());
        if (!changed || reply.size() != engine.replyBytes) {
            state.SkipWithError("the open or the projects request failed, or the reply was not the whole list");
            break;
        }
    }
    kept.insert(kept.end(), millis.begin(), millis.end());
    state.counters["p50_ms"] = percentile(millis, 0.50);
    state.counters["p99_ms"] = percentile(millis, 0.99);
}

// The floor: the same bytes from the bare server.
void BM_BareServerSameReply(benchmark::State& state) { askLoop(state, bareSocketIn(projectsEngine().root), "bare"); }

constexpr int kRounds = 5;

} // namespace
} // namespace pindrel::bench

// The two take turns, round after round: benchmarks run in the order they are registered.
int main(int argc, char** argv)
{
    using namespace pindrel::bench;
    benchmark::Initialize(&argc, argv);
    for (int round = 1; round <= kRounds; ++round) {
        const std::string suffix = "/round:" + std::to_string(round);
        benchmark::RegisterBenchmark(("BM_BareServerSameReply" + suffix).c_str(), BM_BareServerSameReply)
            ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
        benchmark::RegisterBenchmark(("BM_ProjectListReply10000Projects" + suffix).c_str(),
                                     BM_ProjectListReply10000Projects)
            ->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(1);
        benchmark::RegisterBenchmark(("BM_ProjectListAfterAChange" + suffix).c_str(), BM_ProjectListAfterAChange)
            ->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(40);
    }
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\nGET /v1/projects at 10,000 projects (%.0f KiB), read to its end, medians over all rounds "
                "(goal: at most %.0fx):\n",
                static_cast<double>(projectsEngine().replyBytes) / 1024, kGoal);
    printRatio("engine", "engine", "bare_status_server sending the same bytes", "bare", "ms");
    printRatio("engine, each read right after a project changed", "changed",
               "bare_status_server sending the same bytes", "bare", "ms");
    printLoad();
    benchmark::Shutdown();
    return 0;
}
