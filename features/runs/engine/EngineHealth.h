#pragma once
// What the window's views read of the engine monitor and ask of it, as one QML type, so that every view
// declares the monitor by its type. The monitor is the one real implementation.

#include "design/kit/EngineState.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

class EngineHealth : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The window builds its engine monitor.")
    Q_PROPERTY(pindrel::EngineState state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString version READ version NOTIFY versionChanged)
    /// Text or undefined.
    Q_PROPERTY(QVariant startFailure READ startFailureValue NOTIFY startFailureChanged)
    Q_PROPERTY(bool starting READ starting NOTIFY startingChanged)
    Q_PROPERTY(bool usingDevelopmentKeyStore READ usingDevelopmentKeyStore NOTIFY usingDevelopmentKeyStoreChanged)
    /// Text or undefined: the unattended-operation offer; undefined hides it.
    Q_PROPERTY(QVariant unattendedGap READ unattendedGapValue NOTIFY unattendedGapChanged)
    /// Text or undefined.
    Q_PROPERTY(QVariant unattendedFailure READ unattendedFailureValue NOTIFY unattendedFailureChanged)
    Q_PROPERTY(bool turningOnUnattended READ turningOnUnattended NOTIFY turningOnUnattendedChanged)
    /// Text or undefined: why the engine that answers is not the one shipped with this build.
    Q_PROPERTY(QVariant staleEngine READ staleEngineValue NOTIFY staleEngineChanged)
    /// Text or undefined: what the engine said as this window started it that the user must know (it
    /// kept a spoiled state aside and started empty).
    Q_PROPERTY(QVariant engineNotice READ engineNoticeValue NOTIFY engineNoticeChanged)
    /// One summary line per activity of the engine's current work.
    Q_PROPERTY(QStringList working READ workingSummaries NOTIFY workingChanged)
    Q_PROPERTY(bool appWasReplaced READ appWasReplaced NOTIFY appWasReplacedChanged)
    Q_PROPERTY(bool engineCanRestart READ engineCanRestart NOTIFY engineCanRestartChanged)
    Q_PROPERTY(bool isReachable READ isReachable NOTIFY isReachableChanged)
    /// False until the first poll has ended: before it the engine's state is not known.
    Q_PROPERTY(bool stateKnown READ stateKnown NOTIFY stateKnownChanged)
    Q_PROPERTY(bool workQuiet READ workQuiet NOTIFY workQuietChanged)

public:
    using QObject::QObject;

    virtual const EngineState& state() const = 0;
    virtual const QString& version() const = 0;
    virtual QVariant startFailureValue() const = 0;
    virtual bool starting() const = 0;
    virtual bool usingDevelopmentKeyStore() const = 0;
    virtual QVariant unattendedGapValue() const = 0;
    virtual QVariant unattendedFailureValue() const = 0;
    virtual bool turningOnUnattended() const = 0;
    virtual QVariant staleEngineValue() const = 0;
    virtual QVariant engineNoticeValue() const = 0;
    virtual QStringList workingSummaries() const = 0;
    virtual bool appWasReplaced() const = 0;
    virtual bool engineCanRestart() const = 0;
    virtual bool isReachable() const = 0;
    virtual bool stateKnown() const = 0;
    virtual bool workQuiet() const = 0;

    /// Makes sure an engine runs, then polls once.
    Q_INVOKABLE virtual void start() = 0;
    /// Asks the engine to restart under its login agent; emits `restartEngineFinished`.
    Q_INVOKABLE virtual void restartEngine() = 0;
    /// Opens the application again once this process has ended, then quits.
    Q_INVOKABLE virtual void restartApp() = 0;
    /// Installs the login agent and waits for it to run the engine.
    Q_INVOKABLE virtual void turnOnUnattended() = 0;
    /// "Not now": hides the offer for the life of this monitor.
    Q_INVOKABLE virtual void snoozeUnattendedOffer() = 0;
    /// "Don't ask again": hides the offer in this and later windows.
    Q_INVOKABLE virtual void declineUnattendedOffer() = 0;

signals:
    void stateChanged();
    void versionChanged();
    void startFailureChanged();
    void startingChanged();
    void usingDevelopmentKeyStoreChanged();
    void unattendedGapChanged();
    void unattendedFailureChanged();
    void turningOnUnattendedChanged();
    void staleEngineChanged();
    void engineNoticeChanged();
    void workingChanged();
    void appWasReplacedChanged();
    void engineCanRestartChanged();
    void isReachableChanged();
    void stateKnownChanged();
    void workQuietChanged();
    void restartEngineFinished();
};

} // namespace pindrel
