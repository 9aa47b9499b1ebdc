#pragma once
// The Snapshots screen's model: the project's runs, plans and connection count, the one run whose live view
// is open (followed once a second until it settles, with a staleness text after three failed reads in a
// row), and stopping, resuming, renaming and deleting runs. Failures read through `errorMessage`.

#include "client/core/DaemonClient.h"
#include "client/core/EngineWork.h"
#include "platform/process/AlarmClock.h"
#include "features/snapshots/history/SnapshotRunRows.h"
#include "features/snapshots/runview/SnapshotRunFigures.h"
#include "records/plans/SavedPlan.h"
#include "records/snapshots/SnapshotRun.h"
#include "features/runs/engine/ScreenModel.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pindrel {

class SnapshotsModel : public pindrel::ScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pindrel::SnapshotRunRows* runs READ runRows CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    /// The last load ended well: empty states show only then.
    Q_PROPERTY(bool loaded READ loaded NOTIFY changed)
    Q_PROPERTY(QString error READ errorText NOTIFY changed)
    Q_PROPERTY(int connectionCount READ connectionCount NOTIFY changed)
    Q_PROPERTY(bool watchingRun READ watchingRun NOTIFY watchingChanged)
    Q_PROPERTY(QString watchKey READ watchKey NOTIFY watchingChanged)
    Q_PROPERTY(pindrel::SnapshotRunFigures* watched READ watchedFigures CONSTANT)
    /// A resume was pressed and its run is not shown yet.
    Q_PROPERTY(QString resuming READ resuming NOTIFY changed)

public:
    static constexpr std::chrono::seconds kFollowInterval{1};

    explicit SnapshotsModel(QObject* parent = nullptr);
    ~SnapshotsModel() override;

    void setClock(std::shared_ptr<AlarmClock> clock) { clock_ = std::move(clock); }

    SnapshotRunRows* runRows() { return &runs_; }
    const std::vector<SnapshotRun>& runs() const { return runs_.runs(); }
    const std::vector<SavedPlan>& plans() const { return plans_; }
    bool loading() const { return loadsRunning_ > 0; }
    bool loaded() const { return loaded_; }
    const std::optional<QString>& error() const { return error_; }
    QString errorText() const { return error_.value_or(QString()); }
    int connectionCount() const { return connectionCount_; }
    const std::optional<SnapshotRun>& watching() const { return watching_; }
    bool watchingRun() const { return watching_.has_value(); }
    QString watchKey() const;
    SnapshotRunFigures* watchedFigures() { return &figures_; }
    int missedPolls() const { return missedPolls_; }
    QString resuming() const { return resuming_; }

    /// Lists runs, plans and connections at once and applies them in that order.
    Q_INVOKABLE void load();
    /// Opens the run as the engine has it now; a run that cannot be read stays closed, silently.
    Q_INVOKABLE void watch(const QString& runID);
    Q_INVOKABLE void stopWatching();
    /// Continues a stopped run (a plan run through its plan, an ad hoc run in place) and opens it.
    void resume(const SnapshotRun& run, std::function<void(std::optional<std::string>)> done = {});
    Q_INVOKABLE void resume(const QString& runID);
    /// Asks the engine to stop the run, then reads the watched run once.
    Q_INVOKABLE void cancel(const QString& runID);
    /// The name exactly as typed; an empty one gives the run back its default name.
    void rename(const SnapshotRun& run, const QString& name);
    Q_INVOKABLE void rename(const QString& runID, const QString& name);
    void remove(const SnapshotRun& run);
    Q_INVOKABLE void remove(const QString& runID);

signals:
    void changed();
    void watchingChanged();
    /// An operation ended, either way: "load", "watch", "start", "resume", "cancel", "rename", "delete", "poll".
    void finished(const QString& operation);

private:
    struct LoadRound;
    void loadThen(std::function<void()> then);
    void applyLoad(const std::shared_ptr<LoadRound>& round);
    void start(const std::string& planID, bool clearTargets, const std::optional<std::string>& resumeRunID,
               std::function<void(std::optional<std::string>)> done);
    /// After a start or resume: load, then open the run.
    void loadThenWatch(const std::string& runID, std::function<void()> done);
    void setWatching(std::optional<SnapshotRun> run);
    void setError(std::optional<QString> error);
    /// One read of the watched run; `loop` when the follow loop made it.
    void refreshWatched(bool loop, std::function<void()> done = {});
    void followNext();
    void restartFollow();
    const SnapshotRun* findRun(const QString& runID) const;

    std::shared_ptr<AlarmClock> clock_;
    SnapshotRunRows runs_;
    std::vector<SavedPlan> plans_;
    int connectionCount_ = 0;
    int loadsRunning_ = 0;
    bool loaded_ = false;
    std::optional<QString> error_;
    std::optional<SnapshotRun> watching_;
    SnapshotRunFigures figures_;
    int missedPolls_ = 0;
    std::uint64_t watchSeq_ = 0;
    QString resuming_;
    QString followKey_;
    std::unique_ptr<Alarm> followAlarm_;
    EngineJobs jobs_{this};
    /// The follow loop's reads: dropped when the loop starts anew or ends.
    EngineJobs followJobs_{this};
};

} // namespace pindrel
