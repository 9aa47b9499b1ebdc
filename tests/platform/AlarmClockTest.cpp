/*
 * Checks that an alarm fires once, and that dropping its handle is allowed both inside its own
 * callback and before it is due, where it cancels the alarm.
 */
#include "platform/process/AlarmClock.h"
#include "tests/support/WaitUntil.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <memory>

using namespace pindrel;
using namespace pindrel::test;
using namespace std::chrono_literals;

namespace {

TEST(BootAlarmClock, AnAlarmDroppedInsideItsCallbackIsSafeAndFiresOnce)
{
    BootAlarmClock clock;
    int fired = 0;
    std::unique_ptr<Alarm> alarm;
    // The callback destroys the alarm that is calling it, so firing must not depend on that object
    // afterwards.
    alarm = clock.alarmAfter(10ms, [&] {
        ++fired;
        alarm.reset();
    });
    ASSERT_TRUE(waitUntil([&] { return fired == 1; }));
    // Gives a second firing, if one were queued, the chance to be counted.
    QCoreApplication::processEvents();
    EXPECT_EQ(fired, 1);

    int cancelled = 0;
    auto gone = clock.alarmAfter(10ms, [&] { ++cancelled; });
    gone.reset();
    // A later alarm fires after the dropped one would have.
    bool later = false;
    auto after = clock.alarmAfter(50ms, [&] { later = true; });
    ASSERT_TRUE(waitUntil([&] { return later; }));
    EXPECT_EQ(cancelled, 0);
}

} // namespace
