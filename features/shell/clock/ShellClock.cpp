/*
 * Implements the shell's clock and its alarms on the platform's boot clock and boot timer, with
 * deadlines and now sharing one TimePoint type.
 */
#include "features/shell/clock/ShellClock.h"

#include "platform/process/BootTimer.h"

namespace pindrel {
namespace {

class BootAlarm : public Alarm {
public:
    BootAlarm(ShellClock::TimePoint deadline, std::function<void()> fire) : timer_(deadline, std::move(fire)) {}

private:
    platform::BootTimer timer_;
};

} // namespace

ShellClock::TimePoint BootShellClock::now() const
{
    return platform::BootClock::now();
}

std::unique_ptr<Alarm> BootShellClock::alarmAt(TimePoint deadline, std::function<void()> fire)
{
    // The caller owns the alarm; destroying it destroys the timer inside.
    return std::make_unique<BootAlarm>(deadline, std::move(fire));
}

} // namespace pindrel
