/*
 * Calls a function once from the event loop when the boot-time clock reaches a deadline. The
 * constructor arms a timer descriptor watched by a notifier, or a single shot of Qt's timer where
 * that fails, and both lead to expired. An empty fire_ marks a timer that was cancelled or has
 * fired.
 */
#include "platform/process/BootTimer.h"

#include <QSocketNotifier>
#include <QTimer>

#include <sys/timerfd.h>
#include <unistd.h>

#include <cstdint>

namespace pindrel::platform {

BootTimer::BootTimer(BootClock::time_point deadline, std::function<void()> fire, QObject* parent)
    : QObject(parent), fire_(std::move(fire))
{
    const auto since = deadline.time_since_epoch();
    const auto secs = std::chrono::duration_cast<std::chrono::seconds>(since);
    itimerspec spec{};
    spec.it_value.tv_sec = secs.count();
    // What is left after the whole seconds: 2,500,000,000 ns gives 2 s and 500,000,000 ns.
    spec.it_value.tv_nsec = long((since - secs).count());
    // An all-zero value would disarm the timer instead of firing it.
    if (spec.it_value.tv_sec <= 0 && spec.it_value.tv_nsec <= 0)
        spec.it_value.tv_nsec = 1;

    fd_ = ::timerfd_create(CLOCK_BOOTTIME, TFD_CLOEXEC | TFD_NONBLOCK);
    if (fd_ >= 0 && ::timerfd_settime(fd_, TFD_TIMER_ABSTIME, &spec, nullptr) == 0) {
        notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &BootTimer::expired);
        return;
    }
    // Without a timer descriptor, fall back to Qt's timer for the time left now.
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - BootClock::now());
    QTimer::singleShot(std::max<std::chrono::milliseconds>(left, std::chrono::milliseconds(0)), this,
                       &BootTimer::expired);
}

BootTimer::~BootTimer()
{
    // The notifier goes first, so it never watches a closed descriptor.
    delete notifier_;
    if (fd_ >= 0)
        ::close(fd_);
}

void BootTimer::cancel()
{
    // This alone stops the fallback, which has no notifier: its shot still arrives, and expired
    // returns at once.
    fire_ = nullptr;
    if (notifier_)
        notifier_->setEnabled(false);
}

void BootTimer::expired()
{
    if (!fire_)
        return;
    if (notifier_) {
        std::uint64_t expirations = 0;
        [[maybe_unused]] const auto got = ::read(fd_, &expirations, sizeof expirations);
        notifier_->setEnabled(false);
    }
    // Fired once; `fire` may cancel this timer.
    auto fire = std::move(fire_);
    // A moved-from function need not be empty, so it is cleared explicitly.
    fire_ = nullptr;
    fire();
}

} // namespace pindrel::platform
