// GET /v1/status through DaemonClient, from a call on the GUI thread to the decoded record delivered back
// on it, beside the same exchange as a bare socket write/read loop. Goal: at most 2x the bare median.
#include "BenchServer.h"
#include "client/core/DaemonClient.h"
#include "client/core/EngineWork.h"
#include "client/status/StatusRoutes.h"

#include <QCoreApplication>
#include <QEventLoop>

#include <benchmark/benchmark.h>

#include <csignal>

using namespace pindrel;

namespace {

const std::string kStatusBody =
    R"({"engine":"running","epoch":"2024-05-01T10:00:00Z","version":"1.4.2","live_runs":2,"stuck_runs":0})";

void BM_ClientStatusRoundTrip(benchmark::State& state)
{
    bench::BenchServer server(bench::httpReply(kStatusBody));
    const DaemonClient client(server.path(), std::chrono::seconds(30));
    QObject receiver;
    std::stop_source stop;
    for (auto _ : state) {
        QEventLoop loop;
        bool ok = false;
        runEngineWork(
            &receiver, stop.get_token(), [&client](std::stop_token token) { return status(client, token); },
            [&](Outcome<DaemonStatus> outcome) {
                ok = outcome.ok() && outcome.value().liveRuns == 2;
                loop.quit();
            });
        loop.exec();
        if (!ok)
            state.SkipWithError("the status exchange failed");
    }
}
BENCHMARK(BM_ClientStatusRoundTrip)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

void BM_BareStatusExchange(benchmark::State& state)
{
    bench::BenchServer server(bench::httpReply(kStatusBody));
    const std::string request = RawRequest{"GET", "/v1/status", std::nullopt}.encoded();
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::bareExchange(server.path(), request));
}
BENCHMARK(BM_BareStatusExchange)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
