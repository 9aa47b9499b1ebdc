#pragma once
// The window's engine monitor as a page receives it: an EngineHealth that is an EngineStarts. What it
// publishes stays that of an idle engine; a test tells the engine came or went with `isReachableChanged`.

#include "design/kit/EngineStarts.h"
#include "features/runs/engine/EngineHealth.h"

#include <QObject>

namespace pindrel::test {

class MonitorDouble : public EngineHealth, public EngineStarts {
    Q_OBJECT
    Q_INTERFACES(pindrel::EngineStarts)
public:
    int starts = 0;
    bool held = false;
    /// Runs for each start that is not held, before `done`.
    std::function<void(std::function<void()> done)> onStart;

    void startEngineThen(std::function<void()> done) override
    {
        ++starts;
        if (onStart && !held)
            onStart(std::move(done));
        else
            done();
    }
    void holdStarts() override { held = true; }
    void holdRecovery() override { recoveryHeld = true; }
    void resumeRecovery() override { recoveryHeld = false; }

    bool recoveryHeld = false;

    const EngineState& state() const override { return state_; }
    const QString& version() const override { return version_; }
    QVariant startFailureValue() const override { return {}; }
    bool starting() const override { return false; }
    bool usingDevelopmentKeyStore() const override { return false; }
    QVariant unattendedGapValue() const override { return {}; }
    QVariant unattendedFailureValue() const override { return {}; }
    bool turningOnUnattended() const override { return false; }
    QVariant staleEngineValue() const override { return {}; }
    QVariant engineNoticeValue() const override { return {}; }
    QStringList workingSummaries() const override { return {}; }
    bool appWasReplaced() const override { return false; }
    bool engineCanRestart() const override { return false; }
    bool isReachable() const override { return state_.isReachable(); }
    bool stateKnown() const override { return true; }
    bool workQuiet() const override { return true; }
    void start() override {}
    void restartEngine() override {}
    void restartApp() override {}
    void turnOnUnattended() override {}
    void snoozeUnattendedOffer() override {}
    void declineUnattendedOffer() override {}

private:
    EngineState state_ = EngineState::idle();
    QString version_;
};

} // namespace pindrel::test
