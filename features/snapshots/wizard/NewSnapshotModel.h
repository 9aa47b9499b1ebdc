#pragma once
// The new-snapshot wizard: an ad hoc copy between two chosen endpoints, built step by step (ends, scope,
// confirmation), each step a model of its own. The wizard holds the steps and the flow between them: the
// engine work each choice calls for, the preflight, and the start after the typed confirmation and the
// owner check. A start sends what the owner confirmed.

#include "client/core/DaemonClient.h"
#include "client/core/EngineWork.h"
#include "features/runs/engine/ScreenModel.h"
#include "features/runs/presence/OwnerCheck.h"
#include "features/runs/presence/PresenceCheck.h"
#include "features/snapshots/model/SnapshotsModel.h"
#include "features/snapshots/wizard/SnapshotConfirmModel.h"
#include "features/snapshots/wizard/SnapshotEndpointsModel.h"
#include "features/snapshots/wizard/SnapshotScopeModel.h"
#include "records/snapshots/AdHocSnapshot.h"

#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace pindrel {

class NewSnapshotModel : public pindrel::ScreenModel {
    Q_OBJECT
    QML_ELEMENT
    /// The owner check (a PresenceCheck) asked before a destructive copy starts.
    Q_PROPERTY(pindrel::PresenceCheck* ownerCheck READ ownerCheckObject WRITE setOwnerCheckObject NOTIFY inputsChanged)
    /// The screen's model: it opens the run this wizard started when the wizard was closed before the
    /// engine answered.
    Q_PROPERTY(pindrel::SnapshotsModel* opener READ opener WRITE setOpener NOTIFY inputsChanged)
    Q_PROPERTY(pindrel::SnapshotEndpointsModel* endpoints READ endpoints CONSTANT)
    Q_PROPERTY(pindrel::SnapshotScopeModel* scope READ scope CONSTANT)
    Q_PROPERTY(pindrel::SnapshotConfirmModel* confirmation READ confirmation CONSTANT)
    /// 0 endpoints, 1 scope, 2 confirm.
    Q_PROPERTY(int step READ stepIndex NOTIFY stepChanged)
    /// WizardStep values of the rail.
    Q_PROPERTY(QVariantList railSteps READ railSteps NOTIFY stepChanged)
    Q_PROPERTY(QString stepText READ stepText NOTIFY stepChanged)
    Q_PROPERTY(bool showsDestructiveNote READ showsDestructiveNote NOTIFY stepChanged)
    Q_PROPERTY(QString primaryTitle READ primaryTitle NOTIFY stepChanged)
    Q_PROPERTY(QString primarySymbol READ primarySymbol NOTIFY stepChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY workChanged)
    /// From the press of Start until the engine answered.
    Q_PROPERTY(bool starting READ starting NOTIFY workChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY workChanged)
    // Worked out from every step and the work in flight.
    Q_PROPERTY(bool canAdvance READ canAdvance NOTIFY readinessChanged)
    Q_PROPERTY(bool canStart READ canStart NOTIFY readinessChanged)

public:
    enum class Step { endpoints = 0, scope = 1, confirm = 2 };
    static constexpr std::chrono::seconds kTimeout{60};

    explicit NewSnapshotModel(QObject* parent = nullptr);

    PresenceCheck* ownerCheckObject() const { return checkObject_; }
    void setOwnerCheckObject(PresenceCheck* check);
    void setOwnerCheck(OwnerCheck* check) { check_ = check; }
    SnapshotsModel* opener() const { return opener_; }
    void setOpener(SnapshotsModel* opener);

    SnapshotEndpointsModel* endpoints() const { return ends_; }
    SnapshotScopeModel* scope() const { return scope_; }
    SnapshotConfirmModel* confirmation() const { return confirm_; }

    Step step() const { return step_; }
    int stepIndex() const { return static_cast<int>(step_); }
    /// The request as it stands: the ends, the tables named when the scope was left, the mode and the
    /// typed confirmation.
    AdHocSnapshotRequest request() const;
    const std::optional<AdHocPreflight>& preflight() const { return confirm_->preflight(); }
    bool busy() const { return busy_; }
    bool starting() const { return starting_; }
    const std::optional<QString>& error() const { return error_; }
    QString errorText() const { return error_.value_or(QString()); }

    bool canAdvance() const;
    /// A runnable preflight of the request as it stands, the confirmation typed, nothing in flight.
    bool canStart() const;

    Q_INVOKABLE void load();
    Q_INVOKABLE void advance();
    Q_INVOKABLE void back();
    Q_INVOKABLE void refreshPreflight();
    /// Asks the engine to start the request as it stands; `done` gets the run id, or nothing. Once the
    /// wizard is gone `done` is not called: the opener opens the started run instead.
    void start(std::function<void(std::optional<std::string>)> done);
    /// The wizard's Start: the owner check first for a destructive copy, then the start; `started` on success.
    Q_INVOKABLE void startWithPresenceCheck();

    QVariantList railSteps() const;
    QString stepText() const;
    bool showsDestructiveNote() const { return scope_->destructiveMode() && step_ == Step::confirm; }
    QString primaryTitle() const;
    QString primarySymbol() const;

signals:
    /// The engine started the copy; the wizard hands the run over and closes.
    void started(const QString& runID);
    void inputsChanged();
    void stepChanged();
    void workChanged();
    void readinessChanged();

private:
    using Side = SnapshotEndpointsModel::Side;
    /// The request as the preflight sees it: the typed confirmation left out.
    static AdHocSnapshotRequest checked(AdHocSnapshotRequest request);
    void loadDatabases(Side side);
    void refreshPreflight(std::function<void()> then);
    void send(const AdHocSnapshotRequest& sent, std::function<void(std::optional<std::string>)> done);
    void loadTables();
    void clearPreflight();
    void fail(const std::exception_ptr& error);
    void setStep(Step step);
    void setWork(bool busy);

    OwnerCheck* check_ = nullptr;
    QPointer<PresenceCheck> checkObject_;
    QPointer<SnapshotsModel> opener_;
    SnapshotEndpointsModel* ends_;
    SnapshotScopeModel* scope_;
    SnapshotConfirmModel* confirm_;
    Step step_ = Step::endpoints;
    /// The tables named when the scope was last left.
    std::vector<std::string> tables_;
    std::uint64_t preflightSeq_ = 0;
    bool busy_ = false;
    bool starting_ = false;
    std::optional<QString> error_;
    EngineJobs jobs_{this};
};

} // namespace pindrel
