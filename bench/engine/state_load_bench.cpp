// The engine's start: the time to load a state database of 10,000 records whose last 5,000 changes are
// still in its write-ahead log (not yet folded into the database file), as after a busy day and a
// kill. Each run loads a fresh copy of the same folder; p50 and p99 are per load, in milliseconds.

#include "../Percentile.h"

#include "engine/state/Store.h"

#include <benchmark/benchmark.h>

#include <QTemporaryDir>

#include <chrono>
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

} // namespace
} // namespace pindrel::bench

BENCHMARK_MAIN();
