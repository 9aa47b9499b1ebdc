/*
 * Combines one QTimer with one stored callback into a restartable single wait: starting replaces
 * both the deadline and the callback, stopping discards them.
 */
#include "features/expressions/evaluator/DelayTimer.h"

namespace pindrel {

QtDelayTimer::QtDelayTimer()
{
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [this] {
        // Moved out first: `fire` may start the next wait.
        auto fire = std::move(fire_);
        // Moving from a std::function does not guarantee that it is left empty.
        fire_ = nullptr;
        if (fire)
            fire();
    });
}

void QtDelayTimer::start(std::chrono::milliseconds delay, std::function<void()> fire)
{
    fire_ = std::move(fire);
    timer_.start(delay);
}

void QtDelayTimer::stop()
{
    timer_.stop();
    fire_ = nullptr;
}

} // namespace pindrel
