// A 10 MB reply read through SocketTransport beside a bare read to end of stream into a buffer that keeps
// the body (the floor); the server is another process. Goal: at most 1.5x. Rounds are interleaved by default
// (20 of each, shuffled); reserved cores steady the figures, e.g. `taskset -c 6,7 <bench>`. Each round
// reports its own p50 and p99 and the headline at the end the ratio of the medians of all rounds, with p99 and
// the load; --benchmark_out keeps every round. Each round starts its
// server, warms both ends with a few untimed exchanges, then times kExchanges exchanges: the figures are of
// a running pair, not of the first exchange after a fork.
#include "BenchServer.h"
#include "Latency.h"
#include "client/core/SocketTransport.h"

#include <benchmark/benchmark.h>

#include <csignal>
#include <cstdio>
#include <vector>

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
    bench::Latency latency(state, "transport");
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
    bench::Latency latency(state, "bare");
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
    std::vector<char*> args = bench::interleavedRounds(argc, argv, 20);
    int count = static_cast<int>(args.size()) - 1;
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\nA 10 MB reply read whole, medians of all rounds (goal at most 1.5x):\n");
    bench::printRatio("through SocketTransport", "transport",
                      "a bare read to end of stream into a kept buffer, same server", "bare", "us");
    bench::printLoad();
    benchmark::Shutdown();
    return 0;
}
