#pragma once
// A clock the test steps: alarms fire, in deadline order, when `advance` passes them.

#include "platform/process/AlarmClock.h"

#include <map>
#include <memory>
#include <optional>

namespace pindrel::test {

class FakeClock : public AlarmClock, public std::enable_shared_from_this<FakeClock> {
public:
    TimePoint now() const override { return now_; }

    std::unique_ptr<Alarm> alarmAt(TimePoint deadline, std::function<void()> fire) override
    {
        const std::uint64_t id = next_++;
        pending_.emplace(id, Pending{deadline, std::move(fire)});
        return std::make_unique<FakeAlarm>(weak_from_this(), id);
    }

    /// Moves the clock on by `step`, firing every alarm whose deadline it reaches.
    void advance(Seconds step)
    {
        now_ += std::chrono::duration_cast<TimePoint::duration>(step);
        for (;;) {
            auto due = pending_.end();
            for (auto it = pending_.begin(); it != pending_.end(); ++it)
                if (it->second.deadline <= now_ && (due == pending_.end() || it->second.deadline < due->second.deadline))
                    due = it;
            if (due == pending_.end())
                return;
            auto fire = std::move(due->second.fire);
            pending_.erase(due);
            fire();
        }
    }

    std::size_t pendingAlarms() const { return pending_.size(); }
    /// When the earliest pending alarm falls due; none while none is pending.
    std::optional<TimePoint> nextDeadline() const
    {
        std::optional<TimePoint> next;
        for (const auto& [id, pending] : pending_)
            if (!next || pending.deadline < *next)
                next = pending.deadline;
        return next;
    }

private:
    struct Pending {
        TimePoint deadline;
        std::function<void()> fire;
    };
    class FakeAlarm : public Alarm {
    public:
        FakeAlarm(std::weak_ptr<FakeClock> clock, std::uint64_t id) : clock_(std::move(clock)), id_(id) {}
        ~FakeAlarm() override
        {
            if (const auto clock = clock_.lock())
                clock->pending_.erase(id_);
        }

    private:
        std::weak_ptr<FakeClock> clock_;
        std::uint64_t id_;
    };

    // Far from zero, so that "no check yet" and "checked at the start" differ.
    TimePoint now_ = TimePoint(std::chrono::hours(1000));
    std::uint64_t next_ = 1;
    std::map<std::uint64_t, Pending> pending_;
};

} // namespace pindrel::test
