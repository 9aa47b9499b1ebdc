#pragma once
// A view and its floor timed in the same benchmark: every iteration runs one round of each, in alternating
// order, so that both see the same machine; each round is timed on its own by the wall clock and by the
// process's CPU time (the figure to compare on a shared, busy machine).

#include "Percentile.h"
#include "WindowFrames.h"

#include <QElapsedTimer>

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <vector>

namespace pindrel::bench {

/// One benchmark's round times in ms, indexed by `floor`: [0] the view measured, [1] its floor.
struct Samples {
    std::vector<double> wall[2];
    std::vector<double> cpu[2];
};

/// Runs `round(floor)` for both, the view first on even iterations and the floor first on odd ones, after an
/// untimed `before(floor)`, times each, then runs `tidy(floor)` untimed and settles. The view's wall time is
/// the iteration's time.
template <typename Before, typename Round, typename Tidy>
void alternate(benchmark::State& state, Samples& samples, Before&& before, Round&& round, Tidy&& tidy)
{
    std::size_t iteration = 0;
    for (auto _ : state) {
        double viewMs = 0;
        for (int turn = 0; turn < 2; ++turn) {
            const bool floor = (turn == 1) != (iteration % 2 == 1);
            before(floor);
            const double cpuStart = processCpuMs();
            QElapsedTimer wall;
            wall.start();
            round(floor);
            const double elapsed = double(wall.nsecsElapsed()) / 1e6;
            samples.wall[floor].push_back(elapsed);
            samples.cpu[floor].push_back(processCpuMs() - cpuStart);
            if (!floor)
                viewMs = elapsed;
            tidy(floor);
            settle();
        }
        state.SetIterationTime(viewMs / 1e3);
        ++iteration;
    }
}

/// The medians and 99th percentiles of a benchmark's samples, and the view's median over its floor's.
struct RoundFigures {
    double median[2] = {}; ///< [view, floor]
    double p99[2] = {};
    double ratio = 0;
};

/// The figures of one clock's samples, also written as the benchmark's counters: `<name>_<clock>_median_ms` and
/// `_p99_ms` for the view and the floor under `names`, and `<clock>_<view>_over_<floor>`.
inline RoundFigures recordFigures(benchmark::State& state, const std::vector<double> (&of)[2], const std::string& clock,
                                  const std::string (&names)[2])
{
    RoundFigures figures;
    for (int floor = 0; floor < 2; ++floor) {
        figures.median[floor] = percentile(of[floor], 0.50);
        figures.p99[floor] = percentile(of[floor], 0.99);
        state.counters[names[floor] + "_" + clock + "_median_ms"] = figures.median[floor];
        state.counters[names[floor] + "_" + clock + "_p99_ms"] = figures.p99[floor];
    }
    figures.ratio = figures.median[1] > 0 ? figures.median[0] / figures.median[1] : 0;
    state.counters[clock + "_" + names[0] + "_over_" + names[1]] = figures.ratio;
    return figures;
}

} // namespace pindrel::bench
