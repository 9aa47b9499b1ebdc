#pragma once
// What the engine benchmarks share: a folder of their own, the engine under measure started there in its own
// process, the bare server (bare_status_server) sending the engine's very reply bytes, and one timed round of
// asking either of them.

#include "../Percentile.h"
#include "ChildProcess.h"
#include "StatusExchange.h"

#include "client/core/DaemonError.h"
#include "client/core/RawResponse.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace pindrel::bench {

/// The engine to measure: PINDREL_BENCH_ENGINE (an earlier build) or this build's pindreld.
inline std::string engineBinary()
{
    const char* other = std::getenv("PINDREL_BENCH_ENGINE");
    return other && *other ? other : PINDREL_ENGINE_BINARY;
}

/// A new folder under /tmp, named after the benchmark.
inline std::string benchFolder(const std::string& bench)
{
    std::string name = "/tmp/pindrel-" + bench + "-XXXXXX";
    return ::mkdtemp(name.data());
}

/// Where the engine started in `root` listens.
inline std::string engineSocketIn(const std::string& root) { return root + "/engine/pindreld.sock"; }

/// The engine started in `root` (its state in root/state, its home `root`), listening; the program ends when
/// it never does.
inline std::unique_ptr<ChildProcess> startEngineIn(const std::string& root)
{
    auto engine = std::make_unique<ChildProcess>(
        engineBinary(), std::vector<std::string>{"--socket", engineSocketIn(root)},
        std::vector<std::pair<std::string, std::string>>{{"PINDREL_STATE_DIR", root + "/state"}, {"HOME", root}});
    if (!waitForSocket(engineSocketIn(root)))
        std::abort();
    return engine;
}

/// Where the bare server started in `root` listens.
inline std::string bareSocketIn(const std::string& root) { return root + "/bare.sock"; }

/// The bare server started in `root`, sending the body of `reply` (a whole HTTP reply, as read) to every
/// request, listening; the program ends when it never does.
inline std::unique_ptr<ChildProcess> startBareServerIn(const std::string& root, const std::string& reply)
{
    const std::string body = root + "/reply.json";
    std::ofstream(body, std::ios::binary) << reply.substr(reply.find("\r\n\r\n") + 4);
    auto bare = std::make_unique<ChildProcess>(PINDREL_BARE_SERVER, std::vector<std::string>{bareSocketIn(root), body});
    if (!waitForSocket(bareSocketIn(root)))
        std::abort();
    return bare;
}

/// The reply whole, or empty on failure, on a status other than 200 or when the body falls short of its
/// Content-Length.
inline std::string ask(const std::string& path, const std::string& request)
{
    std::string reply = exchange(path, request);
    try {
        if (RawResponse::parse(reply).status == 200)
            return reply;
    } catch (const DaemonException&) {
    }
    return {};
}

/// One round of a benchmark asking `path` with `request`: every request's milliseconds are added to `kept`,
/// the round's p50 and p99 go to its counters; a reply that `whole` refuses ends the round with an error.
inline void timedAsks(benchmark::State& state, const std::string& path, const std::string& request,
                      std::vector<double>& kept, const std::function<bool(const std::string&)>& whole)
{
    std::vector<double> millis;
    for (auto _ : state) {
        const auto from = std::chrono::steady_clock::now();
        const std::string reply = ask(path, request);
        millis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from).count());
        if (!whole(reply)) {
            state.SkipWithError("the request failed or its reply was not whole");
            break;
        }
    }
    kept.insert(kept.end(), millis.begin(), millis.end());
    state.counters["p50_ms"] = percentile(millis, 0.50);
    state.counters["p99_ms"] = percentile(millis, 0.99);
}

} // namespace pindrel::bench
