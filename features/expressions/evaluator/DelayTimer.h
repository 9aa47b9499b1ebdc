#pragma once
// A one-shot wait on the monotonic clock, behind a seam so tests step time instead of sleeping.

#include <QObject>
#include <QTimer>

#include <chrono>
#include <functional>

namespace pindrel {

class DelayTimer {
public:
    virtual ~DelayTimer() = default;
    /// Calls `fire` once on the owner's thread after `delay`; replaces a wait already under way.
    virtual void start(std::chrono::milliseconds delay, std::function<void()> fire) = 0;
    /// The wait under way, if any, never fires.
    virtual void stop() = 0;
};

/// Qt's precise timer: no slack, so a debounce ends when it says.
class QtDelayTimer : public DelayTimer {
public:
    QtDelayTimer();
    void start(std::chrono::milliseconds delay, std::function<void()> fire) override;
    void stop() override;

private:
    QTimer timer_;
    std::function<void()> fire_;
};

} // namespace pindrel
