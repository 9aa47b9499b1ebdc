#pragma once
// Runs the event loop until a condition holds. The shared limit only keeps a broken test from hanging: a
// verdict never rests on it.

#include "client/core/EngineWorkInFlight.h"
#include "tests/support/WaitLimit.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>

namespace pindrel::test {

/// Runs the event loop until `done` holds or the shared limit passed; answers `done()`.
inline bool waitUntil(const std::function<bool()>& done)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < kWaitLimitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

/// Runs the event loop until every piece of engine work started so far has been delivered or dropped: what
/// a test checks afterwards is what that work did, not what happened to finish within some time.
inline bool waitForEngineWork()
{
    return waitUntil([] { return enginework::jobsInFlight() == 0; });
}

} // namespace pindrel::test
