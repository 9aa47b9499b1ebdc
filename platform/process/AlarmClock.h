#pragma once
// The programs' clock: the continuous clock (it counts time asleep) and alarms on it, for the screens' loops
// and the tray program's. Tests step a fake (tests/support/FakeClock.h).

#include "platform/process/BootClock.h"

#include <chrono>
#include <functional>
#include <memory>

namespace pindrel {

/// One pending alarm; destroying it cancels it.
class Alarm {
public:
    virtual ~Alarm() = default;
};

class AlarmClock {
public:
    using TimePoint = platform::BootClock::time_point;
    using Seconds = std::chrono::duration<double>;

    virtual ~AlarmClock() = default;
    virtual TimePoint now() const = 0;
    /// Calls `fire` once on the calling thread's event loop when the clock reaches `deadline` (at once on
    /// wake when it passed during a sleep of the machine), unless the alarm is destroyed first.
    virtual std::unique_ptr<Alarm> alarmAt(TimePoint deadline, std::function<void()> fire) = 0;

    std::unique_ptr<Alarm> alarmAfter(Seconds delay, std::function<void()> fire)
    {
        return alarmAt(now() + std::chrono::duration_cast<platform::BootClock::duration>(delay), std::move(fire));
    }
};

/// CLOCK_BOOTTIME and its timers.
class BootAlarmClock : public AlarmClock {
public:
    TimePoint now() const override;
    std::unique_ptr<Alarm> alarmAt(TimePoint deadline, std::function<void()> fire) override;
};

} // namespace pindrel
