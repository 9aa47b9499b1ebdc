#pragma once
// The reconciliations screen's model: the project's runs as last read, the one run whose live view is open
// (followed every second until it is settled), stopping runs and deleting their records. It never starts a
// reconciliation: they start from a comparison.

#include "client/core/DaemonClient.h"
#include "client/core/EngineWork.h"
#include "features/reconciliations/model/ReconcileRuns.h"
#include "features/reconciliations/run/WatchedRun.h"
#include "platform/process/AlarmClock.h"
#include "platform/files/FileReveal.h"
#include "features/runs/engine/ScreenModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>
#include <optional>

namespace pindrel {

class ReconcileModel : public pindrel::ScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pindrel::ReconcileRuns* runs READ runs CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    /// The error line; empty when there is nothing to report.
    Q_PROPERTY(QString error READ error NOTIFY errorChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY errorChanged)
    /// The open run; `watched.present` false shows the history.
    Q_PROPERTY(pindrel::WatchedRun* watched READ watched CONSTANT)
    /// The history's empty-state callout: only after a load that succeeded found nothing.
    Q_PROPERTY(bool showsEmptyCallout READ showsEmptyCallout NOTIFY emptyStateChanged)
    /// The table's line when there are no rows ("" after a failed load).
    Q_PROPERTY(QString emptyLine READ emptyLine NOTIFY emptyStateChanged)
    /// The run whose deletion waits for confirmation.
    Q_PROPERTY(bool confirmingDelete READ confirmingDelete NOTIFY deletingChanged)
    Q_PROPERTY(QString deleteTitle READ deleteTitle CONSTANT)
    Q_PROPERTY(QString deleteMessage READ deleteMessage NOTIFY deletingChanged)
    Q_PROPERTY(QString emptyCallout READ emptyCallout CONSTANT)
public:
    explicit ReconcileModel(QObject* parent = nullptr);
    ~ReconcileModel() override;

    /// Tests step a fake clock; the screen uses the continuous clock.
    void setClock(std::shared_ptr<AlarmClock> clock) { clock_ = std::move(clock); }
    /// Tests reveal through a double or a private bus; not owned.
    void setReveal(platform::FileReveal* reveal) { reveal_ = reveal; }

    ReconcileRuns* runs() { return &runs_; }
    bool loading() const { return loading_; }
    QString error() const { return error_.value_or(QString()); }
    bool hasError() const { return error_.has_value(); }
    const std::optional<QString>& errorText() const { return error_; }
    WatchedRun* watched() { return &watched_; }
    const std::optional<Reconciliation>& watching() const { return watched_.run(); }
    int missedPolls() const { return missedPolls_; }
    bool following() const { return following_; }
    bool showsEmptyCallout() const;
    QString emptyLine() const;
    bool confirmingDelete() const { return deleting_.has_value(); }
    QString deleteTitle() const;
    QString deleteMessage() const;
    QString emptyCallout() const;

    /// Reads the list again.
    Q_INVOKABLE void load();
    /// Opens a run by id once it has been read; a run that cannot be read leaves the history, unreported.
    Q_INVOKABLE void watch(const QString& runID);
    /// Back to the history.
    Q_INVOKABLE void stopWatching();
    /// (Re)starts the follow loop of the open run: read at once, then every second until it is settled.
    /// While it runs, a change of the open run or of its state starts it again.
    Q_INVOKABLE void followWatched();
    /// Ends the follow loop; its read in flight is dropped and counts nothing.
    Q_INVOKABLE void endFollow();
    /// Asks the engine to stop a run, then reads the open run once.
    Q_INVOKABLE void cancel(const QString& runID);
    /// Deletes a run's record, then reads the list again.
    Q_INVOKABLE void delete_(const QString& runID);
    /// Opens the delete confirmation for a row's run.
    Q_INVOKABLE void askDelete(const QString& runID);
    /// "Delete": closes the confirmation and deletes.
    Q_INVOKABLE void confirmDelete();
    /// Any other way out of the confirmation.
    Q_INVOKABLE void dismissDelete();
    /// Shows the open run's script in the file manager; never opens or runs it.
    Q_INVOKABLE bool revealScript();

signals:
    void loadingChanged();
    void errorChanged();
    void emptyStateChanged();
    void deletingChanged();
    /// The open run changed (another record, or none).
    void watchingChanged();
    void missedPollsChanged();
    /// A read came back for a run that is no longer open (or no longer being opened) and was dropped.
    void lateReplyDropped();

private:
    void setLoading(bool loading);
    void setError(std::optional<QString> error);
    void setWatching(const std::optional<Reconciliation>& run);
    void setMissedPolls(int missed);
    void setLoaded(std::optional<bool> ok);
    /// One read of the open run on `jobs`; `then` runs after a result that still answers the open run.
    void refreshWatched(EngineJobs& jobs, std::function<void()> then);
    void followStep(int generation);
    platform::FileReveal& reveal();

    ReconcileRuns runs_{this};
    WatchedRun watched_{this};
    bool loading_ = false;
    std::optional<QString> error_;
    int missedPolls_ = 0;
    /// Whether the last load succeeded; nothing before the first one ends.
    std::optional<bool> loaded_;
    std::optional<Reconciliation> deleting_;
    /// Bumped by every open and by Back, so that a late open is dropped.
    int watchGeneration_ = 0;
    /// Bumped by every (re)start and end of the follow loop.
    int followGeneration_ = 0;
    bool following_ = false;
    std::shared_ptr<AlarmClock> clock_;
    std::unique_ptr<Alarm> alarm_;
    platform::FileReveal* reveal_ = nullptr;
    std::unique_ptr<platform::FileManagerReveal> ownReveal_;
    // Declared last: their work is stopped first when the model goes.
    EngineJobs follow_{this};
    EngineJobs jobs_{this};
};

} // namespace pindrel
