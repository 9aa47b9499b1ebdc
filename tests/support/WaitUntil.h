#pragma once
// Runs the event loop until a condition holds. The limit only keeps a broken test from hanging: a verdict
// never rests on it.

#include "client/core/EngineWorkInFlight.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <chrono>
#include <functional>

namespace pindrel::test {

/// Runs the event loop until `done` holds or `limitMs` passed; answers `done()`.
inline bool waitUntil(const std::function<bool()>& done, int limitMs = 120000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

inline bool waitUntil(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    return waitUntil(done, static_cast<int>(limit.count()));
}

/// Runs the event loop until every piece of engine work started so far has been delivered or dropped: what
/// a test checks afterwards is what that work did, not what happened to finish within some time.
inline bool waitForEngineWork(int limitMs = 120000)
{
    return waitUntil([] { return enginework::jobsInFlight() == 0; }, limitMs);
}

} // namespace pindrel::test
