#pragma once
// The closing headline of a benchmark program: a case over its floor as the ratio of the medians of every
// sample of every round, both medians and p99s beside it, and the machine's load when the run ended. Samples
// are kept by name across the rounds of one run.

#include "Percentile.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace pindrel::bench {

/// /proc/loadavg as it reads now, or "unknown".
inline std::string loadAverage()
{
    std::string load = "unknown";
    if (std::ifstream file("/proc/loadavg"); file)
        std::getline(file, load);
    return load;
}

/// Every sample of every round of a run, by the name of the case they measure.
inline std::map<std::string, std::vector<double>>& keptSamples()
{
    static std::map<std::string, std::vector<double>> samples;
    return samples;
}

/// One line: "<what>: <ratio>x its floor (median <m> p99 <p>; floor <floorName> median <m> p99 <p>) <unit>".
inline void printRatio(const std::string& what, const std::string& measured, const std::string& floorName,
                       const std::string& floor, const char* unit)
{
    const std::vector<double>& m = keptSamples()[measured];
    const std::vector<double>& f = keptSamples()[floor];
    if (m.empty() || f.empty()) {
        std::printf("  %s: not measured in this run\n", what.c_str());
        return;
    }
    const double mm = median(m);
    const double fm = median(f);
    std::printf("  %s: %.2fx its floor   (%.4g %s p99 %.4g, %zu samples; floor, %s: %.4g %s p99 %.4g)\n",
                what.c_str(), mm / fm, mm, unit, percentile(m, 0.99), m.size(), floorName.c_str(), fm, unit,
                percentile(f, 0.99));
}

/// The load line that ends every headline.
inline void printLoad() { std::printf("load: %s\n", loadAverage().c_str()); }

/// The arguments with rounds interleaved by default: `rounds` repetitions of every case in a shuffled order,
/// so that a change in the machine's load falls on a case and its floor alike. Flags given override these.
inline std::vector<char*> interleavedRounds(int argc, char** argv, int rounds)
{
    static std::string interleave = "--benchmark_enable_random_interleaving=true";
    static std::string repetitions;
    repetitions = "--benchmark_repetitions=" + std::to_string(rounds);
    std::vector<char*> args{argv[0], interleave.data(), repetitions.data()};
    for (int i = 1; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    return args;
}

} // namespace pindrel::bench
