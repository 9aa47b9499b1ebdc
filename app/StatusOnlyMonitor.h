/*
 * Offers views a live state, version and reachability, and fixed answers for everything else they
 * may ask of a monitor. Nothing is read until run or start is called; from then on the readings
 * repeat by themselves.
 */
#pragma once
// The engine's health read from its status alone, every 5 seconds: what the window shows until the full
// engine monitor (start, offer, stale-engine check) is wired in.

#include "client/core/DaemonClient.h"
#include "client/core/EngineWork.h"
#include "design/kit/EngineState.h"

#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QVariant>

namespace pindrel {

// The three live properties share stateChanged, so bindings to them are evaluated again after each
// reading. The rest are CONSTANT and answered by getters that do not depend on the engine.
class StatusOnlyMonitor : public QObject {
    Q_OBJECT
    Q_PROPERTY(pindrel::EngineState state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString version READ version NOTIFY stateChanged)
    Q_PROPERTY(bool isReachable READ isReachable NOTIFY stateChanged)
    Q_PROPERTY(QVariant startFailure READ none CONSTANT)
    Q_PROPERTY(bool starting READ no CONSTANT)
    Q_PROPERTY(bool usingDevelopmentKeyStore READ no CONSTANT)
    Q_PROPERTY(QVariant unattendedGap READ none CONSTANT)
    Q_PROPERTY(QVariant unattendedFailure READ none CONSTANT)
    Q_PROPERTY(bool turningOnUnattended READ no CONSTANT)
    Q_PROPERTY(QVariant staleEngine READ none CONSTANT)
    Q_PROPERTY(QStringList working READ working CONSTANT)
    Q_PROPERTY(bool appWasReplaced READ no CONSTANT)
    Q_PROPERTY(bool engineCanRestart READ no CONSTANT)
    Q_PROPERTY(bool workQuiet READ no CONSTANT)
public:
    explicit StatusOnlyMonitor(DaemonClient client, QObject* parent = nullptr);

    EngineState state() const { return state_; }
    QString version() const { return version_; }
    bool isReachable() const { return state_.isReachable(); }
    // An invalid QVariant reaches QML as undefined, so a view testing one of these properties sees
    // nothing there.
    QVariant none() const { return {}; }
    bool no() const { return false; }
    QStringList working() const { return {}; }

    Q_INVOKABLE void run();
    // Takes a reading at once, as run does; it does not launch an engine.
    Q_INVOKABLE void start() { poll(); }

signals:
    // Emitted after each reading, even one that changed nothing.
    void stateChanged();
    // For C++ listeners that care about the flip alone; the isReachable property notifies through
    // stateChanged.
    void isReachableChanged();

private:
    void poll();

    DaemonClient client_;
    EngineJobs jobs_{this};
    QTimer timer_;
    EngineState state_;
    // The dash stands until the first good reading and returns whenever one fails.
    QString version_ = QStringLiteral("\u2014");
};

} // namespace pindrel
