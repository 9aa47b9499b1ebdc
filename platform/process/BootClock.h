#pragma once

#include <chrono>
#include <stop_token>

namespace pindrel::platform {

/// The continuous clock: CLOCK_BOOTTIME keeps counting while the machine sleeps, so a deadline set
/// before a sleep of the machine has passed after it.
struct BootClock {
    using duration = std::chrono::nanoseconds;
    using rep = duration::rep;
    using period = duration::period;
    using time_point = std::chrono::time_point<BootClock>;
    static constexpr bool is_steady = true;
    static time_point now() noexcept;
};

/// Sleeps for `step` or until `stop` is requested, whichever comes first. False when stopped.
bool sleepFor(std::chrono::duration<double> step, std::stop_token stop);

/// The instant `within` from now on the continuous clock (negative durations give now).
BootClock::time_point deadlineAfter(std::chrono::duration<double> within);

} // namespace pindrel::platform
