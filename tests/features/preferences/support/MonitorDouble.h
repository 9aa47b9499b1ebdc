#pragma once
// The window's engine monitor as a page receives it: a QObject that is an EngineStarts.

#include "design/kit/EngineStarts.h"

#include <QObject>

namespace pindrel::test {

class MonitorDouble : public QObject, public EngineStarts {
    Q_OBJECT
    Q_INTERFACES(pindrel::EngineStarts)
public:
    int starts = 0;
    bool held = false;
    /// Runs for each start that is not held, before `done`.
    std::function<void(std::function<void()> done)> start;

    void startEngineThen(std::function<void()> done) override
    {
        ++starts;
        if (start && !held)
            start(std::move(done));
        else
            done();
    }
    void holdStarts() override { held = true; }
    void holdRecovery() override { recoveryHeld = true; }
    void resumeRecovery() override { recoveryHeld = false; }

    bool recoveryHeld = false;

signals:
    /// As the window's monitor says when the engine comes or goes.
    void isReachableChanged();
};

} // namespace pindrel::test
