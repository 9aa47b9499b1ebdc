// GET /v1/plans of a project holding 1,000 plans, measured from outside against the real pindreld
// process (request written, reply read to its end), beside the floor: serialising the same plans once
// in this process. p50 and p99 are per request, in milliseconds. PINDREL_BENCH_ENGINE names another
// pindreld to measure (an earlier build).

#include "../Percentile.h"
#include "ChildProcess.h"

#include "client/connections/ConnectionRoutes.h"
#include "client/core/DaemonClient.h"
#include "client/core/RawRequest.h"
#include "client/mapping/MappingRoutes.h"
#include "client/plans/PlanRoutes.h"
#include "client/projects/ProjectRoutes.h"

#include <benchmark/benchmark.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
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

// One exchange: connect, write, read to the end of the stream. The reply, or empty on failure.
std::string ask(const std::string& path, const std::string& request)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
    std::string reply;
    if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0
        && ::send(fd, request.data(), request.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(request.size())) {
        std::vector<char> buffer(1 << 20);
        for (ssize_t n; (n = ::recv(fd, buffer.data(), buffer.size(), 0)) > 0;)
            reply.append(buffer.data(), static_cast<std::size_t>(n));
    }
    ::close(fd);
    return reply.rfind("HTTP/1.1 200", 0) == 0 ? reply : std::string();
}

// An engine holding 1,000 plans of one project, made once for the program.
struct PlannedEngine {
    std::string root;
    std::string socket;
    std::unique_ptr<ChildProcess> process;
    DaemonProject project;
    std::vector<SavedPlan> plans;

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
        plans = pindrel::plans(client, project.id);
    }
    ~PlannedEngine()
    {
        process.reset();
        std::filesystem::remove_all(root);
    }
};

PlannedEngine& planned()
{
    static PlannedEngine engine;
    return engine;
}

void BM_PlanListReply1000Plans(benchmark::State& state)
{
    PlannedEngine& engine = planned();
    const std::string request = RawRequest{"GET", "/v1/plans?project=" + engine.project.id, std::nullopt}.encoded();
    std::vector<double> millis;
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto from = Clock::now();
        const std::string reply = ask(engine.socket, request);
        millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - from).count());
        if (reply.empty()) {
            state.SkipWithError("the plans request failed");
            break;
        }
        bytes = reply.size();
    }
    state.counters["p50_ms"] = percentile(millis, 0.50);
    state.counters["p99_ms"] = percentile(millis, 0.99);
    state.counters["reply_kib"] = static_cast<double>(bytes) / 1024;
}

// The floor: the same plans serialised once, as the engine's reply body holds them.
void BM_SerialiseSamePlans(benchmark::State& state)
{
    PlannedEngine& engine = planned();
    std::vector<double> millis;
    for (auto _ : state) {
        const auto from = Clock::now();
        json::Json body = json::Json::object();
        body["plans"] = json::write(engine.plans);
        const std::string text = body.dump();
        benchmark::DoNotOptimize(text.data());
        millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - from).count());
    }
    state.counters["p50_ms"] = percentile(millis, 0.50);
    state.counters["p99_ms"] = percentile(millis, 0.99);
}

BENCHMARK(BM_SerialiseSamePlans)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_PlanListReply1000Plans)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2);

} // namespace
} // namespace pindrel::bench

BENCHMARK_MAIN();
