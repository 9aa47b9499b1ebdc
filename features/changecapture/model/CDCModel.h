#pragma once
// The Change Capture page's model: the project's streams, its plans and the snapshot copies running now,
// kept fresh by a follow loop whose pace follows the streams' activity, and every operation the page, the
// start sheet and a stream's detail perform. Failures land in `error` (the screens' error text rule).

#include "client/core/DaemonClient.h"
#include "features/runs/engine/ScreenModel.h"
#include "client/core/EngineWork.h"
#include "design/kit/KeyedRows.h"
#include "platform/process/AlarmClock.h"
#include "records/cdc/CDC.h"
#include "records/mapping/DriftReport.h"
#include "records/plans/SavedPlan.h"
#include "records/snapshots/SnapshotPreflight.h"
#include "records/snapshots/SnapshotRun.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace pindrel {

class CDCModel : public pindrel::ScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
    /// The empty project's note: only after a load that succeeded, while none runs.
    Q_PROPERTY(bool showsEmpty READ showsEmpty NOTIFY shownChanged)
    /// The plan ids of the streams, in the engine's order.
    Q_PROPERTY(QStringList streamPlanIDs READ streamPlanIDs NOTIFY streamsChanged)
    /// One row per stream: the streams table.
    Q_PROPERTY(pindrel::KeyedRows* streamRows READ streamRows CONSTANT)
    /// One row per plan that has no stream.
    Q_PROPERTY(pindrel::KeyedRows* unfollowedRows READ unfollowedRows CONSTANT)

public:
    using Pause = std::chrono::duration<double>;
    static constexpr std::chrono::seconds kBusyPause{1};
    static constexpr std::chrono::seconds kLivePause{3};
    static constexpr std::chrono::seconds kIdlePause{10};

    explicit CDCModel(QObject* parent = nullptr);
    ~CDCModel() override;
    /// The clock of the follow loop; the boot clock by default.
    void setClock(std::shared_ptr<AlarmClock> clock) { clock_ = std::move(clock); }

    const std::vector<CDCStream>& streams() const { return streams_; }
    const std::vector<SavedPlan>& plans() const { return plans_; }
    bool loading() const { return loading_; }
    const std::map<std::string, SnapshotRun>& snapshotting() const { return snapshotting_; }
    const std::optional<QString>& error() const { return error_; }
    /// The plans, in plan order, that no stream follows (in any state).
    std::vector<SavedPlan> unfollowed() const;
    /// The first stream of this plan, if any.
    const CDCStream* stream(const std::string& planID) const;
    /// The first plan of this id, if any.
    const SavedPlan* plan(const std::string& planID) const;
    /// How many loads have ended, either way: what a caller waits on to see a settled page.
    int loadsEnded() const { return loadsEnded_; }
    /// How many table rows have been worked out from their records so far: a change redraws only the rows
    /// it touches.
    int rowsBuilt() const { return rowsBuilt_; }
    /// The pause the follow loop takes after the streams it holds now.
    Pause followPause() const;

    void load(std::function<void()> done = {});
    /// Loads at once, then again after each pause, until the model goes away or `stopFollowing`.
    Q_INVOKABLE void follow();
    void stopFollowing();
    bool following() const { return following_; }

    void stop(const std::string& planID, std::function<void()> done = {});
    void remove(const std::string& planID, std::function<void(bool)> done = {});
    void acknowledgeSchemaChange(const std::string& planID, std::function<void()> done = {});
    void recheckPlan(const std::string& planID, std::function<void(std::optional<DriftReport>)> done);
    void setPolicy(const std::string& planID, bool allowDeletes, bool disableFKChecks,
                   std::function<void(bool)> done = {});
    void readiness(const std::string& planID, std::function<void(std::optional<CDCReadiness>)> done);
    void snapshotPreflight(const std::string& planID, std::function<void(std::optional<SnapshotPreflight>)> done);
    void startSnapshot(const std::string& planID, bool allowDeletes, bool disableFKChecks,
                       std::function<void(std::optional<std::string>)> done);
    void start(const std::string& planID, bool allowDeletes, bool disableFKChecks, std::function<void(bool)> done = {});

    Q_INVOKABLE void refresh() { load(); }
    Q_INVOKABLE void stopStream(const QString& planID) { stop(planID.toStdString()); }
    Q_INVOKABLE bool hasStream(const QString& planID) const { return stream(planID.toStdString()) != nullptr; }

    QString errorText() const { return error_.value_or(QString()); }
    bool showsEmpty() const;
    QStringList streamPlanIDs() const;
    KeyedRows* streamRows() const { return streamRows_; }
    KeyedRows* unfollowedRows() const { return unfollowedRows_; }

signals:
    void loadingChanged();
    void errorChanged();
    void streamsChanged();
    void plansChanged();
    void snapshottingChanged();
    void shownChanged();

private:
    struct LoadRound;
    void advance(const std::shared_ptr<LoadRound>& round);
    void followRound();
    void actThenReload(std::function<void(std::stop_token)> action, bool reloadAfterRefusal,
                       std::function<void(bool)> done);
    void setLoading(bool loading);
    void setError(std::optional<QString> error);
    void fail(const std::exception_ptr& error);
    void setStreams(std::vector<CDCStream> streams);
    void setPlans(std::vector<SavedPlan> plans);
    void setSnapshotting(std::map<std::string, SnapshotRun> runs);
    /// The streams' rows; given the streams shown so far, only the rows of streams that changed are worked out.
    void refreshStreamRows(const std::vector<CDCStream>* before = nullptr);
    void refreshPlanRows();

    std::shared_ptr<AlarmClock> clock_;
    std::vector<CDCStream> streams_;
    std::vector<SavedPlan> plans_;
    // The position of the first stream and plan of each plan id, kept with the lists they index.
    std::unordered_map<std::string, std::size_t> streamAt_;
    std::unordered_map<std::string, std::size_t> planAt_;
    // Each plan's row as the unfollowed table shows it, snapshotting aside; worked out when the plans change.
    std::vector<QVariantList> planRows_;
    int rowsBuilt_ = 0;
    bool loading_ = false;
    std::map<std::string, SnapshotRun> snapshotting_;
    std::optional<QString> error_;
    bool loadedOnce_ = false;
    int loadsEnded_ = 0;
    bool following_ = false;
    std::unique_ptr<Alarm> alarm_;
    KeyedRows* streamRows_;
    KeyedRows* unfollowedRows_;
    EngineJobs jobs_{this};
};

} // namespace pindrel
