// A 10 MB reply read through SocketTransport beside a bare read to end of stream into a buffer that keeps
// the body; the server is another process. Goal: at most 1.5x.
// Run on two reserved cores with rounds interleaved, e.g. `taskset -c 6,7 <bench>
// --benchmark_enable_random_interleaving --benchmark_repetitions=20`; each round reports its own p50 and
// p99, the medians over rounds are printed, and --benchmark_out keeps every round. Each round starts its
// server, warms both ends with a few untimed exchanges, then times kExchanges exchanges: the figures are of
// a running pair, not of the first exchange after a fork.
#include "BenchServer.h"
#include "Latency.h"
#include "client/core/SocketTransport.h"

#include <benchmark/benchmark.h>

#include <csignal>

using namespace pindrel;

namespace {

constexpr int kExchanges = 40;
constexpr int kWarmUp = 3;

const std::string& largeReply()
{
    static const std::string reply = bench::httpReply(std::string(10 * 1000 * 1000, 'x'));
    return reply;
}

void BM_TransportLargeReply(benchmark::State& state)
{
    bench::BenchServer server(largeReply());
    const SocketTransport transport(server.path(), std::chrono::seconds(30));
    const RawRequest request{"GET", "/v1/comparisons", std::nullopt};
    for (int i = 0; i < kWarmUp; ++i)
        benchmark::DoNotOptimize(transport.send(request).body.data());
    bench::Latency latency(state);
    for (auto _ : state) {
        latency.time([&] {
            RawResponse reply = transport.send(request);
            benchmark::DoNotOptimize(reply.body.data());
        });
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * largeReply().size()));
}
BENCHMARK(BM_TransportLargeReply)->UseManualTime()->Iterations(kExchanges)->Unit(benchmark::kMillisecond)->DisplayAggregatesOnly(true);

void BM_BareLargeRead(benchmark::State& state)
{
    bench::BenchServer server(largeReply());
    const std::string request = RawRequest{"GET", "/v1/comparisons", std::nullopt}.encoded();
    for (int i = 0; i < kWarmUp; ++i) {
        bench::BareBuffer buffer;
        benchmark::DoNotOptimize(bench::bareExchange(server.path(), request, buffer));
    }
    bench::Latency latency(state);
    for (auto _ : state) {
        latency.time([&] {
            bench::BareBuffer buffer;
            benchmark::DoNotOptimize(bench::bareExchange(server.path(), request, buffer));
        });
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * largeReply().size()));
}
BENCHMARK(BM_BareLargeRead)->UseManualTime()->Iterations(kExchanges)->Unit(benchmark::kMillisecond)->DisplayAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    std::signal(SIGPIPE, SIG_IGN);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
