#pragma once
// An engine monitor whose fields a test sets directly, with the monitor's property names, and which
// records the actions the views ask of it.

#include "design/kit/EngineState.h"

#include <QObject>
#include <QStringList>
#include <QVariant>

namespace pindrel::test {

class FakeMonitor : public QObject {
    Q_OBJECT
    Q_PROPERTY(pindrel::EngineState state MEMBER state NOTIFY changed)
    Q_PROPERTY(QString version MEMBER version NOTIFY changed)
    Q_PROPERTY(bool isReachable READ isReachable NOTIFY changed)
    Q_PROPERTY(bool stateKnown MEMBER stateKnown NOTIFY changed)
    Q_PROPERTY(QVariant startFailure MEMBER startFailure NOTIFY changed)
    Q_PROPERTY(bool starting MEMBER starting NOTIFY changed)
    Q_PROPERTY(bool usingDevelopmentKeyStore MEMBER usingDevelopmentKeyStore NOTIFY changed)
    Q_PROPERTY(QVariant unattendedGap MEMBER unattendedGap NOTIFY changed)
    Q_PROPERTY(QVariant unattendedFailure MEMBER unattendedFailure NOTIFY changed)
    Q_PROPERTY(bool turningOnUnattended MEMBER turningOnUnattended NOTIFY changed)
    Q_PROPERTY(QVariant staleEngine MEMBER staleEngine NOTIFY changed)
    Q_PROPERTY(QVariant engineNotice MEMBER engineNotice NOTIFY changed)
    Q_PROPERTY(QStringList working MEMBER working NOTIFY changed)
    Q_PROPERTY(bool appWasReplaced MEMBER appWasReplaced NOTIFY changed)
    Q_PROPERTY(bool engineCanRestart MEMBER engineCanRestart NOTIFY changed)
    Q_PROPERTY(bool workQuiet MEMBER workQuiet NOTIFY changed)
public:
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
    QStringList calls;

    bool isReachable() const { return state.isReachable(); }
    /// Tells the views that fields were set.
    void update() { emit changed(); }

    Q_INVOKABLE void start() { calls << "start"; }
    Q_INVOKABLE void restartApp() { calls << "restartApp"; }
    Q_INVOKABLE void restartEngine() { calls << "restartEngine"; }
    Q_INVOKABLE void turnOnUnattended() { calls << "turnOnUnattended"; }
    Q_INVOKABLE void snoozeUnattendedOffer() { calls << "snooze"; }
    Q_INVOKABLE void declineUnattendedOffer() { calls << "decline"; }

signals:
    void changed();
    void restartEngineFinished();
};

} // namespace pindrel::test
