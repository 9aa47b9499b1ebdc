// The stand-in engine under load, measured from outside: status throughput of the real pindreld
// process with 1 and 16 clients beside the bare server (bare_status_server, the same status body, in
// its own process, one thread per core), in five rounds that alternate the two; status latency in an
// engine holding 1,000 plans while other clients create plans; and the time to fill an engine with 100,
// 300, 1,000 and 2,000 plans from one client. Both servers are asked with the same bytes and read the same
// way; p50 and p99 are per request, in microseconds. The headline is the throughput: each round's requests a
// second, the engine's median over the floor's, for 1 and 16 clients, the round trips beside it, and the load.
// PINDREL_BENCH_ENGINE names another pindreld to measure (an earlier build).

#include "../Headline.h"
#include "../PlannedProject.h"
#include "EnginePeers.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace pindrel::bench {
namespace {

using Clock = std::chrono::steady_clock;

// The engine and the bare server, started once for the whole program.
struct Peers {
    std::string root = benchFolder("engine-bench");
    std::unique_ptr<ChildProcess> engine = startEngineIn(root);
    std::unique_ptr<ChildProcess> bare = startBareServerIn(root, exchange(engineSocketIn(root)));

    ~Peers()
    {
        engine.reset();
        bare.reset();
        std::filesystem::remove_all(root);
    }
};

Peers& peers()
{
    static Peers p;
    return p;
}

// Per-request latencies across every thread of one benchmark run.
struct Latencies {
    std::mutex mutex;
    std::vector<double> micros;

    void add(const std::vector<double>& mine)
    {
        std::lock_guard lock(mutex);
        micros.insert(micros.end(), mine.begin(), mine.end());
    }
    double percentile(double p)
    {
        std::lock_guard lock(mutex);
        return pindrel::bench::percentile(micros, p);
    }
};

void report(benchmark::State& state, Latencies& latencies)
{
    if (state.thread_index() != 0)
        return;
    state.counters["p50_us"] = latencies.percentile(0.50);
    state.counters["p99_us"] = latencies.percentile(0.99);
}

/// Requests answered and the span they took, by the threads of one run.
struct Throughput {
    std::mutex mutex;
    std::int64_t requests = 0;
    Clock::time_point first = Clock::time_point::max();
    Clock::time_point last = Clock::time_point::min();

    void add(std::int64_t mine, Clock::time_point from, Clock::time_point to)
    {
        std::lock_guard lock(mutex);
        requests += mine;
        first = std::min(first, from);
        last = std::max(last, to);
    }
    double seconds()
    {
        std::lock_guard lock(mutex);
        return last > first ? std::chrono::duration<double>(last - first).count() : 0;
    }
    double perSecond()
    {
        const double span = seconds();
        std::lock_guard lock(mutex);
        return span > 0 ? double(requests) / span : 0;
    }
};

void statusLoop(benchmark::State& state, const std::string& path, Latencies& latencies,
                Throughput* throughput = nullptr)
{
    std::vector<double> mine;
    std::optional<Clock::time_point> from;
    for (auto _ : state) {
        const auto start = Clock::now();
        if (!from)
            from = start;
        if (exchange(path).empty()) {
            state.SkipWithError("the status request failed");
            break;
        }
        mine.push_back(std::chrono::duration<double, std::micro>(Clock::now() - start).count());
    }
    if (throughput && from)
        throughput->add(static_cast<std::int64_t>(mine.size()), *from, Clock::now());
    state.SetItemsProcessed(state.iterations());
    latencies.add(mine);
}

/// Every request's microseconds over all rounds, and each round's requests a second, by server (bare, engine)
/// and clients, for the headline.
std::map<std::pair<bool, int>, std::vector<double>> allRounds;
std::map<std::pair<bool, int>, std::vector<double>> roundThroughputs;

constexpr double kRunSeconds = 0.5;

/// One run of one server: every thread asks, the last to finish keeps the run's figures.
void statusRun(benchmark::State& state, const std::string& path, bool engine)
{
    static Latencies latencies;
    static Throughput throughput;
    static std::atomic<int> running = 0;
    static std::mutex starting;
    {
        // The first thread of a run clears what the last run left.
        std::lock_guard lock(starting);
        if (running++ == 0) {
            std::lock_guard clearing(latencies.mutex);
            latencies.micros.clear();
            std::lock_guard clearingToo(throughput.mutex);
            throughput.requests = 0;
            throughput.first = Clock::time_point::max();
            throughput.last = Clock::time_point::min();
        }
    }
    statusLoop(state, path, latencies, &throughput);
    std::lock_guard lock(starting);
    if (--running > 0)
        return;
    // The library's shorter runs that size the iterations are left out: only a run of the whole time counts.
    if (throughput.seconds() < 0.9 * kRunSeconds)
        return;
    const std::pair<bool, int> key{engine, state.threads()};
    {
        std::lock_guard keeping(latencies.mutex);
        allRounds[key].insert(allRounds[key].end(), latencies.micros.begin(), latencies.micros.end());
    }
    const double perSecond = throughput.perSecond();
    roundThroughputs[key].push_back(perSecond);
    state.counters["requests_per_s"] = perSecond;
    state.counters["p50_us"] = latencies.percentile(0.50);
    state.counters["p99_us"] = latencies.percentile(0.99);
}

void BM_StatusBare(benchmark::State& state) { statusRun(state, bareSocketIn(peers().root), false); }

void BM_StatusEngine(benchmark::State& state) { statusRun(state, engineSocketIn(peers().root), true); }

/// The headline: the engine's status throughput over the bare server's (median of each round's requests a
/// second), the latencies beside it, and the load.
void printHeadline()
{
    std::printf("\nGET /v1/status throughput, engine over its floor (bare_status_server: the same body from the "
                "simplest\nserver, in its own process, one thread per core), requests a second, median of %zu "
                "rounds [min-max];\nround trip medians over all rounds beside it:\n",
                roundThroughputs[{true, 1}].size());
    for (int clients : {1, 16}) {
        const auto& bare = allRounds[{false, clients}];
        const auto& engine = allRounds[{true, clients}];
        const auto& bareRate = roundThroughputs[{false, clients}];
        const auto& engineRate = roundThroughputs[{true, clients}];
        if (bare.empty() || engine.empty() || bareRate.empty() || engineRate.empty())
            continue;
        const double b = median(bareRate);
        const double e = median(engineRate);
        const auto [eLow, eHigh] = std::minmax_element(engineRate.begin(), engineRate.end());
        const auto [bLow, bHigh] = std::minmax_element(bareRate.begin(), bareRate.end());
        std::printf("  %2d client%s: throughput %.2fx the floor   (engine %.0f/s [%.0f-%.0f]; floor %.0f/s [%.0f-%.0f])"
                    "   round trip engine %.0f us p99 %.0f, floor %.0f us p99 %.0f\n",
                    clients, clients == 1 ? " " : "s", e / b, e, *eLow, *eHigh, b, *bLow, *bHigh,
                    pindrel::bench::percentile(engine, 0.5), pindrel::bench::percentile(engine, 0.99),
                    pindrel::bench::percentile(bare, 0.5), pindrel::bench::percentile(bare, 0.99));
    }
    printLoad();
}

// An engine of its own holding `plans` plans of one project, filled from one client.
struct FullEngine {
    std::string root = benchFolder("engine-bench");
    std::string socket = engineSocketIn(root);
    std::unique_ptr<ChildProcess> process = startEngineIn(root);
    DaemonClient client{socket, std::chrono::seconds(60)};
    PlannedProject project{client, "Bench"};
    double fillSeconds = 0;
    std::vector<double> createMicros;

    explicit FullEngine(int plans = 1000)
    {
        const auto start = Clock::now();
        createMicros.reserve(static_cast<std::size_t>(plans));
        for (int i = 0; i < plans; ++i) {
            const auto one = Clock::now();
            addPlan("Plan " + std::to_string(i));
            createMicros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - one).count());
        }
        fillSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    }
    ~FullEngine()
    {
        process.reset();
        std::filesystem::remove_all(root);
    }
    void addPlan(const std::string& name) { project.addPlan(client, name); }
};

void BM_StatusWith1000PlansWhileCreatingPlans(benchmark::State& state)
{
    static FullEngine full;
    const int writers = static_cast<int>(state.range(0));
    std::atomic<bool> done{false};
    std::atomic<int> created{0};
    std::vector<std::thread> threads;
    for (int w = 0; w < writers; ++w)
        threads.emplace_back([&, w] {
            for (int i = 0; !done; ++i) {
                full.addPlan("Added " + std::to_string(w) + "." + std::to_string(i) + "." + std::to_string(created));
                ++created;
            }
        });
    Latencies latencies;
    statusLoop(state, full.socket, latencies);
    done = true;
    for (std::thread& t : threads)
        t.join();
    report(state, latencies);
    state.counters["plans_created_per_s"] = benchmark::Counter(created, benchmark::Counter::kIsRate);
    state.counters["fill_1000_s"] = full.fillSeconds;
}

// Filling an engine with N plans from one client: each create is answered once it is on disk, so
// the cost of one save decides whether filling grows linearly with N.
void BM_FillPlansFromOneClient(benchmark::State& state)
{
    const int plans = static_cast<int>(state.range(0));
    for (auto _ : state) {
        FullEngine filled(plans);
        state.counters["total_s"] = filled.fillSeconds;
        state.counters["create_p50_us"] = pindrel::bench::percentile(filled.createMicros, 0.50);
        state.counters["create_p99_us"] = pindrel::bench::percentile(filled.createMicros, 0.99);
        state.counters["last100_p50_us"] = pindrel::bench::percentile(
            std::vector<double>(filled.createMicros.end() - 100, filled.createMicros.end()), 0.50);
    }
}

constexpr int kRounds = 5;

BENCHMARK(BM_FillPlansFromOneClient)->Arg(100)->Arg(300)->Arg(1000)->Arg(2000)->Iterations(1)->UseRealTime();
BENCHMARK(BM_StatusWith1000PlansWhileCreatingPlans)->Arg(4)->UseRealTime()->MinTime(5);

} // namespace
} // namespace pindrel::bench

// The bare server and the engine take turns, round after round, so that both see the same load on the
// machine: benchmarks run in the order they are registered.
int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    for (int round = 1; round <= pindrel::bench::kRounds; ++round)
        for (int clients : {1, 16}) {
            const std::string suffix = "/round:" + std::to_string(round);
            benchmark::RegisterBenchmark(("BM_StatusBare" + suffix).c_str(), pindrel::bench::BM_StatusBare)
                ->Threads(clients)->UseRealTime()->MinTime(pindrel::bench::kRunSeconds);
            benchmark::RegisterBenchmark(("BM_StatusEngine" + suffix).c_str(), pindrel::bench::BM_StatusEngine)
                ->Threads(clients)->UseRealTime()->MinTime(pindrel::bench::kRunSeconds);
        }
    benchmark::RunSpecifiedBenchmarks();
    pindrel::bench::printHeadline();
    benchmark::Shutdown();
    return 0;
}
