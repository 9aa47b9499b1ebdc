/*
 * Reads the boot-time clock, sleeps in a way that a stop request can cut short, and turns a
 * duration into a deadline.
 */
#include "platform/process/BootClock.h"

#include <time.h>

#include <condition_variable>
#include <mutex>

namespace pindrel::platform {

BootClock::time_point BootClock::now() noexcept
{
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return time_point(std::chrono::seconds(ts.tv_sec) + std::chrono::nanoseconds(ts.tv_nsec));
}

bool sleepFor(std::chrono::duration<double> step, std::stop_token stop)
{
    std::mutex mutex;
    std::condition_variable_any wake;
    std::unique_lock lock(mutex);
    // Written as a negation so that a NaN step also returns without waiting.
    if (!(step.count() > 0))
        return !stop.stop_requested();
    // The predicate stays false, so a spurious wakeup goes back to waiting; only the timeout or a
    // stop ends it.
    wake.wait_for(lock, stop, std::chrono::duration_cast<std::chrono::nanoseconds>(step), [] { return false; });
    return !stop.stop_requested();
}

BootClock::time_point deadlineAfter(std::chrono::duration<double> within)
{
    // Longer than any wait we make; keeps the conversion to nanoseconds in range.
    constexpr std::chrono::duration<double> kLongest = std::chrono::hours(24 * 365);
    if (!(within.count() > 0))
        return BootClock::now();
    // 400 days become 365, about 3.2e16 ns, well inside 64 bits.
    if (within > kLongest)
        within = kLongest;
    return BootClock::now() + std::chrono::duration_cast<BootClock::duration>(within);
}

} // namespace pindrel::platform
