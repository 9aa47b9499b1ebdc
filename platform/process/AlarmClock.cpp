#include "platform/process/AlarmClock.h"

#include "platform/process/BootTimer.h"

namespace pindrel {
namespace {

class BootAlarm : public Alarm {
public:
    BootAlarm(AlarmClock::TimePoint deadline, std::function<void()> fire)
        : timer_(new platform::BootTimer(deadline, std::move(fire)))
    {
    }
    // An alarm is often dropped from inside its own callback, while its timer is still delivering.
    ~BootAlarm() override
    {
        timer_->cancel();
        timer_->deleteLater();
    }
    BootAlarm(const BootAlarm&) = delete;
    BootAlarm& operator=(const BootAlarm&) = delete;

private:
    platform::BootTimer* timer_;
};

} // namespace

AlarmClock::TimePoint BootAlarmClock::now() const
{
    return platform::BootClock::now();
}

std::unique_ptr<Alarm> BootAlarmClock::alarmAt(TimePoint deadline, std::function<void()> fire)
{
    return std::make_unique<BootAlarm>(deadline, std::move(fire));
}

} // namespace pindrel
