#pragma once
// The start-capture sheet of one plan: the engine's readiness check, the two apply settings, and the two
// ways to begin, Start Capture now or a copy that hands over to capture. What the owner authorises is what
// is sent: each start takes both settings at the press and the form stays locked until it returns.

#include "features/changecapture/model/CDCModel.h"
#include "features/runs/presence/OwnerCheck.h"
#include "features/runs/presence/PresenceCheck.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace pindrel {

class StartSheet : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // One signal per group of properties that change together, so a switch's toggle re-evaluates only its
    // own bindings. canStart and canCopy follow both the readiness and the progress: actionsChanged is sent
    // with either.
    Q_PROPERTY(pindrel::CDCModel* model READ model WRITE setModel NOTIFY modelChanged)
    /// The owner check (a PresenceCheck).
    Q_PROPERTY(pindrel::PresenceCheck* ownerCheck READ ownerCheckObject WRITE setOwnerCheckObject NOTIFY ownerCheckChanged)
    Q_PROPERTY(QString title READ title NOTIFY planChanged)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY planChanged)
    Q_PROPERTY(bool checking READ checking NOTIFY readinessChanged)
    /// "missing" (no snapshot), "ready" or "blocked"; empty while checking.
    Q_PROPERTY(QString readinessCase READ readinessCase NOTIFY readinessChanged)
    Q_PROPERTY(QString readyText READ readyText NOTIFY readinessChanged)
    Q_PROPERTY(QString problemText READ problemText NOTIFY readinessChanged)
    Q_PROPERTY(QString remedyText READ remedyText NOTIFY readinessChanged)
    Q_PROPERTY(QStringList logProblems READ logProblems NOTIFY readinessChanged)
    Q_PROPERTY(bool showsMetrics READ showsMetrics NOTIFY readinessChanged)
    Q_PROPERTY(QVariantList metrics READ metrics NOTIFY readinessChanged)
    /// The copy's summary; empty without a preflight.
    Q_PROPERTY(QString summary READ summary NOTIFY preflightChanged)
    Q_PROPERTY(bool allowDeletes READ allowDeletes WRITE setAllowDeletes NOTIFY allowDeletesChanged)
    Q_PROPERTY(bool disableFKChecks READ disableFKChecks WRITE setDisableFKChecks NOTIFY disableFKChecksChanged)
    Q_PROPERTY(QString deletesNote READ deletesNote NOTIFY allowDeletesChanged)
    Q_PROPERTY(QString foreignKeyNote READ foreignKeyNote NOTIFY disableFKChecksChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY progressChanged)
    Q_PROPERTY(bool snapshotting READ snapshotting NOTIFY progressChanged)
    Q_PROPERTY(QString refusal READ refusal NOTIFY refusalChanged)
    Q_PROPERTY(bool canStart READ canStart NOTIFY actionsChanged)
    Q_PROPERTY(bool canCopy READ canCopy NOTIFY actionsChanged)
    /// The switches are locked from a start's press until it returns.
    Q_PROPERTY(bool settingsEnabled READ settingsEnabled NOTIFY progressChanged)

public:
    explicit StartSheet(QObject* parent = nullptr);

    CDCModel* model() const { return model_; }
    void setModel(CDCModel* model);
    PresenceCheck* ownerCheckObject() const { return checkObject_; }
    void setOwnerCheckObject(PresenceCheck* check);
    void setOwnerCheck(OwnerCheck* check) { check_ = check; }

    /// Shows the sheet for this plan: asks for its readiness (and, where a copy is offered, its preflight).
    Q_INVOKABLE void open(const QString& planID);
    Q_INVOKABLE void start();
    Q_INVOKABLE void runSnapshot();

    const std::optional<CDCReadiness>& readiness() const { return readiness_; }
    const std::optional<SnapshotPreflight>& preflight() const { return preflight_; }
    QString title() const;
    QString subtitle() const;
    bool checking() const { return !readiness_.has_value(); }
    QString readinessCase() const;
    QString readyText() const;
    QString problemText() const;
    QString remedyText() const;
    QStringList logProblems() const;
    bool showsMetrics() const;
    QVariantList metrics() const;
    QString summary() const;
    bool allowDeletes() const { return allowDeletes_; }
    void setAllowDeletes(bool on);
    bool disableFKChecks() const { return disableFKChecks_; }
    void setDisableFKChecks(bool off);
    QString deletesNote() const;
    QString foreignKeyNote() const;
    bool busy() const { return busy_; }
    bool snapshotting() const { return snapshotting_; }
    QString refusal() const { return refusal_.value_or(QString()); }
    bool canStart() const;
    bool canCopy() const { return !snapshotting_ && !busy_ && preflight_.has_value(); }
    bool settingsEnabled() const { return !busy_ && !snapshotting_; }

signals:
    void modelChanged();
    void ownerCheckChanged();
    void planChanged();
    void readinessChanged();
    void preflightChanged();
    void allowDeletesChanged();
    void disableFKChecksChanged();
    void progressChanged();
    void refusalChanged();
    void actionsChanged();
    /// Capture started: the sheet closes.
    void done();
    /// A copy started: the sheet closes and the copy's run is shown.
    void snapshotStarted(const QString& runID);

private:
    void setRefusal(std::optional<QString> refusal);
    void setProgress(bool busy, bool snapshotting);

    QPointer<CDCModel> model_;
    OwnerCheck* check_ = nullptr;
    QPointer<PresenceCheck> checkObject_;
    SavedPlan plan_;
    std::optional<CDCReadiness> readiness_;
    std::optional<SnapshotPreflight> preflight_;
    bool allowDeletes_ = false;
    bool disableFKChecks_ = false;
    bool busy_ = false;
    bool snapshotting_ = false;
    std::optional<QString> refusal_;
};

} // namespace pindrel
