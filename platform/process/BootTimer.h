#pragma once
// A one-shot timer on the continuous clock: it fires when CLOCK_BOOTTIME reaches its deadline, so a
// deadline that passed while the machine slept fires at once on wake (Qt's timers would wait on).

#include "platform/process/BootClock.h"

#include <QObject>

#include <functional>

class QSocketNotifier;

namespace pindrel::platform {

class BootTimer : public QObject {
    Q_OBJECT
public:
    /// Calls `fire` once, on this object's thread, when the continuous clock reaches `deadline`.
    BootTimer(BootClock::time_point deadline, std::function<void()> fire, QObject* parent = nullptr);
    ~BootTimer() override;
    BootTimer(const BootTimer&) = delete;
    BootTimer& operator=(const BootTimer&) = delete;

    /// It will not fire after this; safe to call from inside `fire`.
    void cancel();

private:
    void expired();

    int fd_ = -1;
    QSocketNotifier* notifier_ = nullptr;
    std::function<void()> fire_;
};

} // namespace pindrel::platform
