#pragma once
// The nearest-rank percentile that every benchmark reports, so that their p50 and p99 mean the same thing.

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace pindrel::bench {

/// The smallest sample with at least `q` (0 to 1) of the samples at or below it; 0 for no samples.
inline double percentile(std::vector<double> samples, double q)
{
    if (samples.empty())
        return 0;
    const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(samples.size())));
    const auto at = samples.begin() + static_cast<std::ptrdiff_t>(std::clamp<std::size_t>(rank, 1, samples.size()) - 1);
    std::nth_element(samples.begin(), at, samples.end());
    return *at;
}

/// The middle sample, or the mean of the two middle ones for an even count: for figures over a few rounds,
/// where the nearest rank of two rounds would be the lower one. 0 for no samples.
inline double median(std::vector<double> samples)
{
    if (samples.empty())
        return 0;
    const std::size_t half = samples.size() / 2;
    std::nth_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(half), samples.end());
    const double upper = samples[half];
    if (samples.size() % 2 == 1)
        return upper;
    return (*std::max_element(samples.begin(), samples.begin() + static_cast<std::ptrdiff_t>(half)) + upper) / 2;
}

} // namespace pindrel::bench
