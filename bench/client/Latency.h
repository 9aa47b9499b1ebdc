#pragma once
// Per-call times of one benchmark run, reported as its manual time and as median and p99 counters (µs),
// and kept under the case's name for the program's closing headline (Headline.h).

#include "../Headline.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <utility>
#include <vector>

namespace pindrel::bench {

class Latency {
public:
    Latency(benchmark::State& state, std::string name) : state_(state), name_(std::move(name))
    {
        samples_.reserve(1 << 16);
    }
    ~Latency()
    {
        if (samples_.empty())
            return;
        state_.counters["p50_us"] = percentile(samples_, 0.50);
        state_.counters["p99_us"] = percentile(samples_, 0.99);
        std::vector<double>& kept = keptSamples()[name_];
        kept.insert(kept.end(), samples_.begin(), samples_.end());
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
    std::string name_;
    std::vector<double> samples_;
};

} // namespace pindrel::bench
