/*
 * Stands in for the engine monitor, so that views can be shown in any state without an engine. A
 * test writes to the fields of shown and then calls update(), which emits the change signals so
 * that bindings read the getters again. Setting a field alone tells the views nothing. In the
 * other direction, an action asked for by a view only adds a word to calls and leaves the
 * published state as it was.
 */
#pragma once
// An engine monitor whose published fields a test sets directly, with the monitor's property names, and
// which records the actions the views ask of it.

#include "features/runs/engine/EngineHealth.h"

#include <QStringList>
#include <QVariant>

namespace pindrel::test {

class FakeMonitor : public EngineHealth {
    Q_OBJECT
public:
    /// What the monitor publishes; `update` tells the views.
    struct Shown {
        // The defaults describe an idle engine with nothing to report. An invalid variant means
        // there is no failure, gap or notice, so a test sets only the fields it is about.
        EngineState state = EngineState::idle();
        QString version = QStringLiteral("0.9.4");
        QVariant startFailure;
        bool starting = false;
        bool usingDevelopmentKeyStore = false;
        QVariant unattendedGap;
        QVariant unattendedFailure;
        bool turningOnUnattended = false;
        QVariant staleEngine;
        QVariant engineNotice;
        QStringList working;
        bool appWasReplaced = false;
        bool engineCanRestart = false;
        bool workQuiet = false;
        bool stateKnown = true;
    };
    Shown shown;
    QStringList calls;

    // Returns a reference into shown, so a reference kept by a caller sees later changes to the
    // field.
    const EngineState& state() const override { return shown.state; }
    const QString& version() const override { return shown.version; }
    QVariant startFailureValue() const override { return shown.startFailure; }
    bool starting() const override { return shown.starting; }
    bool usingDevelopmentKeyStore() const override { return shown.usingDevelopmentKeyStore; }
    QVariant unattendedGapValue() const override { return shown.unattendedGap; }
    QVariant unattendedFailureValue() const override { return shown.unattendedFailure; }
    bool turningOnUnattended() const override { return shown.turningOnUnattended; }
    QVariant staleEngineValue() const override { return shown.staleEngine; }
    QVariant engineNoticeValue() const override { return shown.engineNotice; }
    QStringList workingSummaries() const override { return shown.working; }
    bool appWasReplaced() const override { return shown.appWasReplaced; }
    bool engineCanRestart() const override { return shown.engineCanRestart; }
    // Derived from the state and not a field of its own, so the two cannot contradict each other.
    bool isReachable() const override { return shown.state.isReachable(); }
    bool stateKnown() const override { return shown.stateKnown; }
    bool workQuiet() const override { return shown.workQuiet; }

    /// Tells the views that fields were set.
    void update()
    {
        // Goes through pointers to the signals and emits all of them, whichever field was set. The
        // braced list works because they share one type, without arguments. A property added to
        // the monitor needs its signal here too, or views will not notice it.
        for (auto changed : {&FakeMonitor::stateChanged, &FakeMonitor::versionChanged, &FakeMonitor::startFailureChanged,
                             &FakeMonitor::startingChanged, &FakeMonitor::usingDevelopmentKeyStoreChanged,
                             &FakeMonitor::unattendedGapChanged, &FakeMonitor::unattendedFailureChanged,
                             &FakeMonitor::turningOnUnattendedChanged, &FakeMonitor::staleEngineChanged,
                             &FakeMonitor::engineNoticeChanged, &FakeMonitor::workingChanged,
                             &FakeMonitor::appWasReplacedChanged, &FakeMonitor::engineCanRestartChanged,
                             &FakeMonitor::isReachableChanged, &FakeMonitor::stateKnownChanged,
                             &FakeMonitor::workQuietChanged})
            emit(this->*changed)();
    }

    void start() override { calls << "start"; }
    void restartApp() override { calls << "restartApp"; }
    void restartEngine() override { calls << "restartEngine"; }
    void turnOnUnattended() override { calls << "turnOnUnattended"; }
    // The two offer actions are recorded under short words and not under their method names, which
    // is what a test has to compare with.
    void snoozeUnattendedOffer() override { calls << "snooze"; }
    void declineUnattendedOffer() override { calls << "decline"; }
};

} // namespace pindrel::test
