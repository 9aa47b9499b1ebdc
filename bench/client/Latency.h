#pragma once
// Per-call times of one benchmark run, reported as its manual time and as median and p99 counters (µs).

#include "../Percentile.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace pindrel::bench {

class Latency {
public:
    explicit Latency(benchmark::State& state) : state_(state) { samples_.reserve(1 << 16); }
    ~Latency()
    {
        if (samples_.empty())
            return;
        state_.counters["p50_us"] = percentile(samples_, 0.50);
        state_.counters["p99_us"] = percentile(samples_, 0.99);
    }
    Latency(const Latency&) = delete;
    Latency& operator=(const Latency&) = delete;

    /// Times one call of `fn` as this iteration's time.
    template <class Fn>
    void time(Fn&& fn)
    {
        const auto start = std::chrono::steady_clock::now();
        fn();
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        state_.SetIterationTime(elapsed.count());
        samples_.push_back(elapsed.count() * 1e6);
    }

private:
    benchmark::State& state_;
    std::vector<double> samples_;
};

} // namespace pindrel::bench
