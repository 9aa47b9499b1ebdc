#pragma once
// The new-snapshot wizard's model: an ad hoc copy between two chosen endpoints, built step by step (ends,
// scope, confirmation), preflighted by the engine and started after the typed confirmation and the owner
// check. A preflight counts only for the request it answered; a start sends what the owner confirmed.

#include "client/core/DaemonClient.h"
#include "client/core/EngineWork.h"
#include "features/endpoints/choosing/EndpointChoosing.h"
#include "features/runs/presence/OwnerCheck.h"
#include "features/snapshots/model/SnapshotsModel.h"
#include "records/schema/SourceTable.h"
#include "records/snapshots/AdHocSnapshot.h"
#include "features/runs/engine/ScreenInputs.h"

#include <QPointer>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <optional>
#include <vector>

namespace pindrel {

class NewSnapshotModel : public EndpointChoosing {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pindrel::EngineHandle* engine READ engine WRITE setEngine NOTIFY endpointsChanged)
    Q_PROPERTY(QString project READ project WRITE setProject NOTIFY endpointsChanged)
    /// The owner check (a PresenceCheck) asked before a destructive copy starts.
    Q_PROPERTY(QObject* ownerCheck READ ownerCheckObject WRITE setOwnerCheckObject NOTIFY endpointsChanged)
    /// The screen's model: it opens the run this wizard started when the wizard was closed before the
    /// engine answered.
    Q_PROPERTY(pindrel::SnapshotsModel* opener READ opener WRITE setOpener NOTIFY endpointsChanged)
    /// 0 endpoints, 1 scope, 2 confirm.
    Q_PROPERTY(int step READ stepIndex NOTIFY endpointsChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY endpointsChanged)
    /// From the press of Start until the engine answered.
    Q_PROPERTY(bool starting READ starting NOTIFY endpointsChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY endpointsChanged)
    Q_PROPERTY(QString mode READ modeName NOTIFY endpointsChanged)
    Q_PROPERTY(bool destructiveMode READ destructiveMode NOTIFY endpointsChanged)
    Q_PROPERTY(QString confirm READ confirmText WRITE setConfirm NOTIFY endpointsChanged)
    Q_PROPERTY(bool choosingSubset READ choosingSubset WRITE setChoosingSubset NOTIFY endpointsChanged)
    Q_PROPERTY(bool canLeaveEndpoints READ canLeaveEndpoints NOTIFY endpointsChanged)
    Q_PROPERTY(bool canLeaveScope READ canLeaveScope NOTIFY endpointsChanged)
    Q_PROPERTY(bool canAdvance READ canAdvance NOTIFY endpointsChanged)
    Q_PROPERTY(bool canStart READ canStart NOTIFY endpointsChanged)
    // The scope step.
    Q_PROPERTY(QVariantList sourceTables READ sourceTableItems NOTIFY endpointsChanged)
    Q_PROPERTY(QVariantList modes READ modeItems CONSTANT)
    Q_PROPERTY(QString tablesSubtitle READ tablesSubtitle NOTIFY endpointsChanged)
    Q_PROPERTY(QString everyTableSubtitle READ everyTableSubtitle NOTIFY endpointsChanged)
    Q_PROPERTY(QString selectionText READ selectionText NOTIFY endpointsChanged)
    Q_PROPERTY(QString selectAllTitle READ selectAllTitle NOTIFY endpointsChanged)
    Q_PROPERTY(QString targetSubtitle READ targetSubtitle NOTIFY endpointsChanged)
    /// Empty unless the target database is to be created.
    Q_PROPERTY(QString newDatabaseWarning READ newDatabaseWarning NOTIFY endpointsChanged)
    // The confirmation step.
    Q_PROPERTY(bool hasPreflight READ hasPreflight NOTIFY endpointsChanged)
    Q_PROPERTY(QVariantList whatRows READ whatRows NOTIFY endpointsChanged)
    Q_PROPERTY(QString problem READ problemText NOTIFY endpointsChanged)
    Q_PROPERTY(bool showsBlastRadius READ showsBlastRadius NOTIFY endpointsChanged)
    Q_PROPERTY(QString destructiveSummary READ destructiveSummaryText NOTIFY endpointsChanged)
    Q_PROPERTY(QString leftAlone READ leftAlone NOTIFY endpointsChanged)
    Q_PROPERTY(QString targetIdentifier READ targetIdentifier NOTIFY endpointsChanged)
    Q_PROPERTY(QStringList warnings READ warnings NOTIFY endpointsChanged)
    Q_PROPERTY(QStringList notes READ notes NOTIFY endpointsChanged)
    Q_PROPERTY(QString moreNotes READ moreNotes NOTIFY endpointsChanged)
    /// WizardStep values of the rail.
    Q_PROPERTY(QVariantList railSteps READ railSteps NOTIFY endpointsChanged)
    // The footer.
    Q_PROPERTY(QString stepText READ stepText NOTIFY endpointsChanged)
    Q_PROPERTY(bool showsDestructiveNote READ showsDestructiveNote NOTIFY endpointsChanged)
    Q_PROPERTY(QString primaryTitle READ primaryTitle NOTIFY endpointsChanged)
    Q_PROPERTY(QString primarySymbol READ primarySymbol NOTIFY endpointsChanged)

public:
    enum class Step { endpoints = 0, scope = 1, confirm = 2 };
    static constexpr std::chrono::seconds kTimeout{60};

    explicit NewSnapshotModel(QObject* parent = nullptr);
    NewSnapshotModel(DaemonClient client, QString project, OwnerCheck* check = nullptr, QObject* parent = nullptr);

    // EndpointChoosing.
    const std::vector<DaemonConnection>& connections() const override { return connections_; }
    QString chosenSourceID() const override { return q(request_.sourceConnectionID); }
    QString chosenTargetID() const override { return q(request_.targetConnectionID); }
    QString chosenSourceDatabase() const override { return q(request_.sourceDatabase); }
    QString chosenTargetDatabase() const override { return q(request_.targetDatabase); }
    QStringList sourceDatabases() const override { return sourceDatabases_; }
    QStringList targetDatabases() const override { return targetDatabases_; }
    bool mayCreateTargetDatabase() const override { return true; }
    QString newTargetDatabase() const override { return newTargetDatabase_; }
    bool endpointsLocked() const override { return false; }
    void chooseSource(const QString& id) override;
    void chooseTarget(const QString& id) override;
    void chooseSourceDatabase(const QString& name) override;
    void chooseTargetDatabase(const QString& name) override;
    void nameNewTargetDatabase(const QString& text) override;
    void swapEnds() override;

    EngineHandle* engine() const { return inputs_.engine(); }
    void setEngine(EngineHandle* engine);
    QString project() const { return inputs_.project(); }
    void setProject(const QString& project);
    QObject* ownerCheckObject() const { return checkObject_; }
    void setOwnerCheckObject(QObject* object);
    void setOwnerCheck(OwnerCheck* check) { check_ = check; }
    SnapshotsModel* opener() const { return opener_; }
    void setOpener(SnapshotsModel* opener);

    Step step() const { return step_; }
    int stepIndex() const { return static_cast<int>(step_); }
    const AdHocSnapshotRequest& request() const { return request_; }
    const std::vector<SourceTable>& sourceTableList() const { return sourceTables_; }
    const std::optional<AdHocPreflight>& preflight() const { return preflight_; }
    const QSet<QString>& selected() const { return selected_; }
    void setSelected(QSet<QString> selected);
    bool busy() const { return busy_; }
    bool starting() const { return starting_; }
    const std::optional<QString>& error() const { return error_; }
    QString errorText() const { return error_.value_or(QString()); }
    QString modeName() const;
    bool destructiveMode() const { return isDestructive(request_.mode); }
    QString confirmText() const { return q(request_.confirm); }
    void setConfirm(const QString& text);
    bool choosingSubset() const { return choosingSubset_; }
    void setChoosingSubset(bool on);

    /// The text typed to confirm a destructive copy into that connection: user@host:port.
    QString identifier(const QString& connectionID) const;
    bool canLeaveEndpoints() const { return request_.hasEndpoints(); }
    bool canLeaveScope() const { return !choosingSubset_ || !selected_.isEmpty(); }
    bool canAdvance() const;
    /// The typed confirmation is asked for: a destructive mode, or a preflight that says destructive.
    bool needsConfirmation() const;
    bool confirmationSatisfied() const;
    /// A runnable preflight of the request as it stands, the confirmation typed, nothing in flight.
    bool canStart() const;

    Q_INVOKABLE void load();
    Q_INVOKABLE void advance();
    Q_INVOKABLE void back();
    Q_INVOKABLE void refreshPreflight();
    void setMode(SnapshotMode mode);
    Q_INVOKABLE void setMode(const QString& raw);
    Q_INVOKABLE void toggleTable(const QString& name);
    /// "Select all" or "Select none", as `selectAllTitle` says.
    Q_INVOKABLE void selectAllOrNone();
    /// Asks the engine to start the request as it stands; `done` gets the run id, or nothing. Once the
    /// wizard is gone `done` is not called: the opener opens the started run instead.
    void start(std::function<void(std::optional<std::string>)> done);
    /// The wizard's Start: the owner check first for a destructive copy, then the start; `started` on success.
    Q_INVOKABLE void startWithPresenceCheck();

    QVariantList sourceTableItems() const;
    QVariantList modeItems() const;
    QString tablesSubtitle() const;
    QString everyTableSubtitle() const;
    QString selectionText() const;
    QString selectAllTitle() const;
    QString targetSubtitle() const;
    QString newDatabaseWarning() const;
    bool hasPreflight() const { return preflight_.has_value(); }
    QVariantList whatRows() const;
    QString problemText() const;
    /// The blast radius and its confirmation field: whenever the confirmation is asked for.
    bool showsBlastRadius() const { return preflight_ && needsConfirmation(); }
    QString destructiveSummaryText() const;
    QString leftAlone() const;
    QString targetIdentifier() const;
    QStringList warnings() const;
    QStringList notes() const;
    QString moreNotes() const;
    QVariantList railSteps() const;
    QString stepText() const;
    bool showsDestructiveNote() const { return destructiveMode() && step_ == Step::confirm; }
    QString primaryTitle() const;
    QString primarySymbol() const;

signals:
    /// The engine started the copy; the wizard hands the run over and closes.
    void started(const QString& runID);

private:
    enum class Side { source, target };
    static QString q(const std::string& s) { return QString::fromStdString(s); }
    /// The request as the preflight sees it: the typed confirmation left out.
    static AdHocSnapshotRequest checked(AdHocSnapshotRequest request);
    void loadDatabases(Side side);
    void refreshPreflight(std::function<void()> then);
    void send(const AdHocSnapshotRequest& sent, std::function<void(std::optional<std::string>)> done);
    void loadTables();
    void clearPreflight();
    void fail(const std::exception_ptr& error);
    void notify() { emit endpointsChanged(); }

    ScreenInputs<NewSnapshotModel> inputs_{this, &NewSnapshotModel::endpointsChanged, &NewSnapshotModel::endpointsChanged};
    OwnerCheck* check_ = nullptr;
    QPointer<QObject> checkObject_;
    QPointer<SnapshotsModel> opener_;
    Step step_ = Step::endpoints;
    AdHocSnapshotRequest request_;
    std::vector<DaemonConnection> connections_;
    QStringList sourceDatabases_;
    QStringList targetDatabases_;
    std::vector<SourceTable> sourceTables_;
    std::optional<AdHocPreflight> preflight_;
    /// The request the preflight answered.
    AdHocSnapshotRequest preflightFor_;
    std::uint64_t preflightSeq_ = 0;
    bool choosingSubset_ = false;
    QSet<QString> selected_;
    bool busy_ = false;
    bool starting_ = false;
    std::optional<QString> error_;
    QString newTargetDatabase_;
    EngineJobs jobs_{this};
};

/// The owner check's reason for a destructive ad hoc copy: lower case, no closing full stop.
QString presenceReason(const AdHocPreflight& preflight);
/// The sentence at the top of the blast radius panel.
QString destructiveSummary(const AdHocPreflight& preflight);

} // namespace pindrel
