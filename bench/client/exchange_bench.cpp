// GET /v1/status through DaemonClient, from a call on the GUI thread to the decoded record delivered back
// on it (through a worker, and on the thread's own event loop), beside the same exchange as a bare socket
// write/read loop; the server is another process.
// Goal: at most 2x the bare median and 3x the bare p99.
// Rounds are interleaved by default (20 of each case, shuffled); reserved cores steady the figures, e.g.
// `taskset -c 6,7 <bench>`. Each round reports its own p50 and p99; the headline at the end gives every case
// over its floor by the medians of all rounds, with p99 and the load.
#include "BenchServer.h"
#include "Latency.h"
#include "client/core/DaemonClient.h"
#include "client/core/EngineWork.h"
#include "client/status/StatusRoutes.h"

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>

#include <benchmark/benchmark.h>

#include <condition_variable>
#include <csignal>
#include <cstdio>
#include <mutex>
#include <thread>
#include <vector>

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
    QEventLoop loop;
    bench::Latency latency(state, "roundTrip");
    for (auto _ : state) {
        bool ok = false;
        latency.time([&] {
            runEngineWork(
                &receiver, stop.get_token(), [&client](std::stop_token token) { return status(client, token); },
                [&](Outcome<DaemonStatus> outcome) {
                    ok = outcome.ok() && outcome.value().liveRuns == 2;
                    loop.quit();
                });
            loop.exec();
        });
        if (!ok)
            state.SkipWithError("the status exchange failed");
    }
}
BENCHMARK(BM_ClientStatusRoundTrip)->UseManualTime()->DisplayAggregatesOnly(true);

// The same call run on the GUI thread's own event loop: a non-blocking exchange on socket notifiers, no
// worker and no hop, delivered to the same kind of owner.
void BM_ClientStatusOnEventLoop(benchmark::State& state)
{
    bench::BenchServer server(bench::httpReply(kStatusBody));
    const DaemonClient client(server.path(), std::chrono::seconds(30));
    QObject receiver;
    EngineJobs jobs(&receiver);
    QEventLoop loop;
    bench::Latency latency(state, "eventLoop");
    for (auto _ : state) {
        bool ok = false;
        latency.time([&] {
            jobs.run(statusCall(client), [&](Outcome<DaemonStatus> outcome) {
                ok = outcome.ok() && outcome.value().liveRuns == 2;
                loop.quit();
            });
            loop.exec();
        });
        if (!ok)
            state.SkipWithError("the status exchange failed");
    }
}
BENCHMARK(BM_ClientStatusOnEventLoop)->UseManualTime()->DisplayAggregatesOnly(true);

// The exchange and decode alone, on the calling thread.
void BM_ClientStatusOnCallingThread(benchmark::State& state)
{
    bench::BenchServer server(bench::httpReply(kStatusBody));
    const DaemonClient client(server.path(), std::chrono::seconds(30));
    bench::Latency latency(state, "callingThread");
    for (auto _ : state)
        latency.time([&] { benchmark::DoNotOptimize(status(client).liveRuns); });
}
BENCHMARK(BM_ClientStatusOnCallingThread)->UseManualTime()->DisplayAggregatesOnly(true);

// The hop alone: empty work sent to a worker and its result delivered back on this thread.
void BM_WorkerHop(benchmark::State& state)
{
    QObject receiver;
    std::stop_source stop;
    QEventLoop loop;
    bench::Latency latency(state, "hop");
    for (auto _ : state) {
        latency.time([&] {
            runEngineWork(
                &receiver, stop.get_token(), [](std::stop_token) { return 1; }, [&](Outcome<int>) { loop.quit(); });
            loop.exec();
        });
    }
}
BENCHMARK(BM_WorkerHop)->UseManualTime()->DisplayAggregatesOnly(true);

// The hop's floor: a thread of its own woken through a condition variable, answering with one posted event.
void BM_HopFloor(benchmark::State& state)
{
    struct Answer : QEvent {
        Answer() : QEvent(QEvent::User) {}
    };
    struct Receiver : QObject {
        QEventLoop* loop = nullptr;
        bool event(QEvent* e) override
        {
            if (e->type() != QEvent::User)
                return QObject::event(e);
            loop->quit();
            return true;
        }
    };
    QEventLoop loop;
    Receiver receiver;
    receiver.loop = &loop;
    std::mutex mutex;
    std::condition_variable wake;
    bool asked = false;
    bool ending = false;
    std::thread worker([&] {
        std::unique_lock lock(mutex);
        for (;;) {
            wake.wait(lock, [&] { return asked || ending; });
            if (ending)
                return;
            asked = false;
            QCoreApplication::postEvent(&receiver, new Answer);
        }
    });
    bench::Latency latency(state, "hopFloor");
    for (auto _ : state) {
        latency.time([&] {
            {
                std::lock_guard lock(mutex);
                asked = true;
            }
            wake.notify_one();
            loop.exec();
        });
    }
    {
        std::lock_guard lock(mutex);
        ending = true;
    }
    wake.notify_one();
    worker.join();
}
BENCHMARK(BM_HopFloor)->UseManualTime()->DisplayAggregatesOnly(true);

void BM_BareStatusExchange(benchmark::State& state)
{
    bench::BenchServer server(bench::httpReply(kStatusBody));
    const std::string request = RawRequest{"GET", "/v1/status", std::nullopt}.encoded();
    bench::Latency latency(state, "bare");
    for (auto _ : state) {
        latency.time([&] {
            bench::BareBuffer buffer;
            benchmark::DoNotOptimize(bench::bareExchange(server.path(), request, buffer));
        });
    }
}
BENCHMARK(BM_BareStatusExchange)->UseManualTime()->DisplayAggregatesOnly(true);

} // namespace

int main(int argc, char** argv)
{
    std::signal(SIGPIPE, SIG_IGN);
    QCoreApplication app(argc, argv);
    std::vector<char*> args = bench::interleavedRounds(argc, argv, 20);
    int count = static_cast<int>(args.size()) - 1;
    benchmark::Initialize(&count, args.data());
    benchmark::RunSpecifiedBenchmarks();
    std::printf("\nGET /v1/status from a call on the GUI thread to the decoded record back on it, medians of all rounds:\n");
    bench::printRatio("through a worker", "roundTrip", "a bare socket write/read loop", "bare", "us");
    bench::printRatio("on the GUI thread's event loop", "eventLoop", "a bare socket write/read loop", "bare", "us");
    bench::printRatio("exchange and decode on the calling thread", "callingThread", "a bare socket write/read loop",
                      "bare", "us");
    bench::printRatio("the hop to a worker and back", "hop", "a thread woken by a condition variable posting one event",
                      "hopFloor", "us");
    std::printf("  goal: at most 2x the floor's median and 3x its p99\n");
    bench::printLoad();
    benchmark::Shutdown();
    return 0;
}
