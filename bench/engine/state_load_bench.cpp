// The engine's start with a state database of 10,000 records whose last 5,000 changes are still in its
// write-ahead log (not yet folded into the database file), as after a busy day and a kill. Each run starts
// from a fresh copy of the same folder; p50 and p99 are per start, in milliseconds.
//   LoadState:  the store's load alone, in this process (no floor: it is a part of the next figure);
//   EngineStart: pindreld spawned as the application spawns it, to its first 200 reply to GET /v1/status,
//               beside its floor, the bare status server (bare_status_server: the simplest correct server in
//               its own process) spawned to its first reply; rounds alternate the two and the counters give
//               the engine's median over the floor's. PINDREL_BENCH_ENGINE names another pindreld.

#include "../Percentile.h"
#include "EnginePeers.h"

#include "engine/state/Store.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <string>
#include <filesystem>
#include <memory>
#include <thread>
#include <vector>

namespace pindrel::bench {
namespace {

namespace fs = std::filesystem;
using engine::EngineState;
using engine::Store;

constexpr int kRecords = 10000;
constexpr int kChanges = 5000;

DaemonProject project(int i)
{
    DaemonProject p;
    p.id = "project-" + std::to_string(i);
    p.name = "Warehouse replica " + std::to_string(i) + std::string(60, 'n');
    return p;
}

// Fills a state folder and copies its database and log aside while the store still holds them open, so
// that the copy keeps the log as a kill would leave it.
void makeState(const std::string& folder, const std::string& copyTo)
{
    Store store(folder);
    if (store.load())
        return;
    store.write([](EngineState& s) {
        for (int i = 0; i < kRecords; ++i)
            s.projects.push_back(project(i));
    });
    // Many writers, as the routes are: their changes share commits.
    std::vector<std::thread> writers;
    constexpr int kWriters = 8;
    for (int w = 0; w < kWriters; ++w)
        writers.emplace_back([&store, w] {
            for (int n = w; n < kChanges; n += kWriters)
                store.write([n](EngineState& s) { s.project("project-" + std::to_string(n * 2))->name = "renamed " + std::to_string(n); });
        });
    for (auto& t : writers)
        t.join();
    fs::create_directories(copyTo);
    for (const char* name : {"engine-state.db", "engine-state.db-wal"})
        fs::copy_file(fs::path(folder) / name, fs::path(copyTo) / name);
}

void BM_LoadState10000Records5000Changes(benchmark::State& state)
{
    QTemporaryDir dir;
    const std::string made = dir.path().toStdString() + "/made";
    const std::string kept = dir.path().toStdString() + "/kept";
    makeState(made, kept);
    state.counters["log_kib"] = static_cast<double>(fs::file_size(fs::path(kept) / "engine-state.db-wal")) / 1024;
    std::vector<double> millis;
    int run = 0;
    for (auto _ : state) {
        const std::string folder = dir.path().toStdString() + "/run" + std::to_string(run++);
        fs::create_directories(folder);
        for (const auto& e : fs::directory_iterator(kept))
            fs::copy_file(e.path(), fs::path(folder) / e.path().filename());
        auto store = std::make_unique<Store>(folder);
        const auto from = std::chrono::steady_clock::now();
        const auto problem = store->load();
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - from;
        state.SetIterationTime(took.count());
        millis.push_back(took.count() * 1000);
        if (problem || store->read([](const EngineState& s) { return s.projects.size(); }) != kRecords)
            state.SkipWithError("the state did not load whole");
        state.PauseTiming();
        store.reset();
        fs::remove_all(folder);
        state.ResumeTiming();
    }
    state.counters["p50_ms"] = percentile(millis, 0.50);
    state.counters["p99_ms"] = percentile(millis, 0.99);
}

BENCHMARK(BM_LoadState10000Records5000Changes)->UseManualTime()->Iterations(30)->Unit(benchmark::kMillisecond);

/// Spawns `start` and asks for the status until the first 200 reply; milliseconds from the spawn, or -1.
template <typename Start>
double spawnToFirstStatus(const std::string& socket, Start&& start)
{
    const auto from = std::chrono::steady_clock::now();
    auto process = start();
    while (exchange(socket).empty()) {
        if (std::chrono::steady_clock::now() - from > std::chrono::seconds(30))
            return -1;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - from;
    process->stop();
    return took.count();
}

void BM_EngineStart10000RecordsToFirstStatus(benchmark::State& state)
{
    QTemporaryDir dir;
    const std::string root = dir.path().toStdString();
    const std::string kept = root + "/kept";
    makeState(root + "/made", kept);
    std::ofstream(root + "/status.json", std::ios::binary) << R"({"ok":true})";
    std::vector<double> engine;
    std::vector<double> floor;
    int run = 0;
    for (auto _ : state) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool bare = (turn == 1) != (run % 2 == 1);
            const std::string folder = root + "/run" + std::to_string(run) + (bare ? "b" : "e");
            fs::create_directories(folder + "/state");
            const std::string socket = folder + "/s.sock";
            double took = -1;
            if (bare) {
                took = spawnToFirstStatus(socket, [&] {
                    return std::make_unique<ChildProcess>(PINDREL_BARE_SERVER,
                                                          std::vector<std::string>{socket, root + "/status.json"});
                });
            } else {
                for (const auto& e : fs::directory_iterator(kept))
                    fs::copy_file(e.path(), fs::path(folder) / "state" / e.path().filename());
                took = spawnToFirstStatus(socket, [&] {
                    return std::make_unique<ChildProcess>(
                        engineBinary(), std::vector<std::string>{"--socket", socket},
                        std::vector<std::pair<std::string, std::string>>{{"PINDREL_STATE_DIR", folder + "/state"},
                                                                         {"HOME", folder}});
                });
            }
            if (took < 0) {
                state.SkipWithError(bare ? "the bare server did not answer" : "the engine did not answer");
                return;
            }
            (bare ? floor : engine).push_back(took);
            if (!bare)
                state.SetIterationTime(took / 1000);
            fs::remove_all(folder);
        }
        ++run;
    }
    state.counters["engine_p50_ms"] = percentile(engine, 0.50);
    state.counters["engine_p99_ms"] = percentile(engine, 0.99);
    state.counters["floor_p50_ms"] = percentile(floor, 0.50);
    state.counters["floor_p99_ms"] = percentile(floor, 0.99);
    state.counters["engine_over_floor"] = percentile(engine, 0.50) / percentile(floor, 0.50);
    state.SetLabel("floor: bare_status_server spawned to its first reply");
    std::string load = "unknown";
    if (std::ifstream file("/proc/loadavg"); file)
        std::getline(file, load);
    std::printf("\nEngine start with 10,000 records and 5,000 changes in its log, spawned to its first status reply,\n"
                "over its floor (bare_status_server spawned to its first reply), medians of %zu starts each:\n"
                "  %.2fx   (engine %.1f ms p99 %.1f; floor %.1f ms p99 %.1f)\nload: %s\n",
                engine.size(), percentile(engine, 0.50) / percentile(floor, 0.50), percentile(engine, 0.50),
                percentile(engine, 0.99), percentile(floor, 0.50), percentile(floor, 0.99), load.c_str());
}

BENCHMARK(BM_EngineStart10000RecordsToFirstStatus)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace pindrel::bench

BENCHMARK_MAIN();
