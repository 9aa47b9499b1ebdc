#pragma once
// Runs the event loop until a condition holds. The limit only keeps a broken test from hanging: a verdict
// never rests on it.

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>

namespace pindrel::test {

/// Runs the event loop until `done` holds or `limitMs` passed; answers `done()`.
inline bool waitUntil(const std::function<bool()>& done, int limitMs = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!done() && timer.elapsed() < limitMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    return done();
}

} // namespace pindrel::test
