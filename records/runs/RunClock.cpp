/*
 * Supplies the current time, real or held, and measures how long runs took. One atomic links
 * fixNow, which writes it, to now, which reads it.
 */
#include "records/runs/RunClock.h"

#include <atomic>
#include <chrono>
#include <limits>

namespace pindrel::runs {

namespace {

// The smallest 64-bit value marks that no moment is held, which leaves 0, the epoch, usable as a
// held moment.
constexpr std::int64_t kFollowTheSystem = std::numeric_limits<std::int64_t>::min();
// Microseconds since the epoch; read from worker threads too.
std::atomic<std::int64_t> fixed{kFollowTheSystem};

} // namespace

Timestamp now()
{
    // Loaded once, so the test and the returned moment agree even if fixNow runs in between.
    if (const std::int64_t at = fixed.load(std::memory_order_relaxed); at != kFollowTheSystem)
        return Timestamp(std::chrono::microseconds(at));
    return std::chrono::time_point_cast<std::chrono::microseconds>(std::chrono::system_clock::now());
}

void fixNow(std::optional<Timestamp> at)
{
    fixed.store(at ? at->time_since_epoch().count() : kFollowTheSystem, std::memory_order_relaxed);
}

std::optional<double> wallSeconds(const std::optional<Timestamp>& startedAt, const std::optional<Timestamp>& completedAt,
                                  Timestamp now)
{
    if (!startedAt)
        return std::nullopt;
    const Timestamp end = completedAt ? *completedAt : now;
    // Fractions are kept: 1500000 microseconds give 1.5.
    return std::chrono::duration<double>(end - *startedAt).count();
}

} // namespace pindrel::runs
