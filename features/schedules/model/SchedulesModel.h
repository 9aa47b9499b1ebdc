#pragma once
// The Schedules screen's model: one project's schedules and plans as the engine last reported them, the
// outcome of the last sweep or Run Now, which schedules are starting, and the 10-second refresh.
//
// Lives on the GUI thread; engine calls run off it (EngineWork) and land back here. No operation throws:
// every failure becomes `error` (errorMessage's wording).

#include "client/core/DaemonClient.h"
#include "client/core/EngineWork.h"
#include "platform/process/AlarmClock.h"
#include "features/schedules/model/ScheduleRows.h"
#include "records/plans/SavedPlan.h"
#include "records/schedules/Schedule.h"
#include "features/runs/engine/ScreenModel.h"

#include <QObject>
#include <QQmlParserStatus>
#include <QSet>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace pindrel {

class SchedulesModel : public pindrel::ScreenModel, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(pindrel::ScheduleRows* rows READ rows CONSTANT)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
    Q_PROPERTY(bool hasError READ hasError NOTIFY errorChanged)
    Q_PROPERTY(bool sweeping READ sweeping NOTIFY sweepingChanged)
    Q_PROPERTY(bool anyStarting READ anyStarting NOTIFY startingChanged)
    Q_PROPERTY(bool hasSchedules READ hasSchedules NOTIFY schedulesChanged)
    Q_PROPERTY(bool hasPlans READ hasPlans NOTIFY plansChanged)
    Q_PROPERTY(int enabledCount READ enabledCount NOTIFY schedulesChanged)
    Q_PROPERTY(QString enabledCountText READ enabledCountText NOTIFY schedulesChanged)
    /// "blank", "noPlans", "empty" or "table": what the page's body shows.
    Q_PROPERTY(QString body READ body NOTIFY bodyChanged)
    Q_PROPERTY(bool canSweep READ canSweep NOTIFY bodyChanged)
    /// The notice after a sweep or a Run Now: "" for none, else "sweep" or "run".
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)
    Q_PROPERTY(QString noticeText READ noticeText NOTIFY noticeChanged)
    Q_PROPERTY(int noticeRole READ noticeRole NOTIFY noticeChanged)
    /// The run a Run Now started ("" for none): the notice's "View comparison" opens it.
    Q_PROPERTY(QString noticeRunID READ noticeRunID NOTIFY noticeChanged)

public:
    static constexpr std::chrono::seconds kRefresh{10};
    using Then = std::function<void()>;

    explicit SchedulesModel(QObject* parent = nullptr);
    ~SchedulesModel() override;

    /// The clock of the refresh; before the model starts.
    void setClock(std::shared_ptr<AlarmClock> clock) { clock_ = std::move(clock); }

    const std::vector<DaemonSchedule>& schedules() const { return schedules_; }
    const std::vector<SavedPlan>& plans() const { return plans_; }
    bool loading() const { return loading_; }
    const std::optional<QString>& error() const { return error_; }
    const std::optional<SweepReport>& lastSweep() const { return lastSweep_; }
    const std::optional<SweepOutcome>& lastRun() const { return lastRun_; }
    const QSet<QString>& startingIDs() const { return startingIDs_; }
    bool sweeping() const { return sweeping_; }
    ScheduleRows* rows() { return &rows_; }

    int enabledCount() const;
    QString enabledCountText() const;
    QString errorText() const { return error_.value_or(QString()); }
    bool hasError() const { return error_.has_value(); }
    bool anyStarting() const { return !startingIDs_.isEmpty(); }
    bool hasSchedules() const { return !schedules_.empty(); }
    bool hasPlans() const { return !plans_.empty(); }
    QString body() const;
    bool canSweep() const { return hasSchedules() && !sweeping_ && startingIDs_.isEmpty(); }
    QString notice() const;
    QString noticeText() const;
    int noticeRole() const;
    QString noticeRunID() const;

    /// The first load, then the refresh every 10 seconds until the model goes away.
    void start();
    /// Reads the schedules and the plans at once; `then` runs when both are in (or one failed).
    void load(Then then);
    Q_INVOKABLE void load() { load({}); }
    /// Re-reads the schedules every 10 seconds, the first time 10 seconds from now; each pass also brings
    /// the table's relative times up to date.
    void follow();

    /// Stores a new schedule; `done(true)` once the engine took it and the list was read again.
    void create(const NewSchedule& draft, std::function<void(bool)> done);
    void update(const std::string& id, const NewSchedule& draft, std::function<void(bool)> done);
    Q_INVOKABLE void setEnabled(const QString& id, bool enabled) { setEnabled(id, enabled, {}); }
    void setEnabled(const QString& id, bool enabled, Then then);
    /// Pauses an enabled schedule, resumes a paused one.
    Q_INVOKABLE void toggle(const QString& id);
    Q_INVOKABLE void delete_(const QString& id) { delete_(id, {}); }
    void delete_(const QString& id, Then then);
    /// "Run due now": every project's due schedules; refused while a sweep or any Run Now is in flight.
    Q_INVOKABLE void sweep() { sweep({}); }
    void sweep(Then then);
    /// Runs one schedule at once; refused during a sweep or while the same schedule is starting.
    Q_INVOKABLE void runNow(const QString& id) { runNow(id, {}); }
    void runNow(const QString& id, Then then);

    Q_INVOKABLE QString planName(const QString& id) const;
    /// The listed schedule with this id.
    std::optional<DaemonSchedule> schedule(const std::string& id) const;
    Q_INVOKABLE QString scheduleName(const QString& id) const;
    Q_INVOKABLE QString deleteTitle(const QString& id) const;
    /// Sets the error line; the wizard's owner check reports a refusal here.
    void setError(std::optional<QString> error);

    void classBegin() override { complete_ = false; }
    void componentComplete() override;

signals:
    void schedulesChanged();
    void plansChanged();
    void loadingChanged();
    void errorChanged();
    void sweepingChanged();
    void startingChanged();
    void noticeChanged();
    void bodyChanged();

private:
    struct LoadState;
    /// Loading and the refresh start once the model has a handle and a project.
    void engineReplaced() override { maybeStart(); }
    void projectReplaced() override;
    void maybeStart();
    void setSchedules(std::vector<DaemonSchedule> schedules);
    void setPlans(std::vector<SavedPlan> plans);
    void setLoading(bool loading);
    void setSweeping(bool sweeping);
    void setLastSweep(std::optional<SweepReport> report);
    void setLastRun(std::optional<SweepOutcome> outcome);
    void fail(const std::exception_ptr& error);
    void finishLoad(const std::shared_ptr<LoadState>& state);
    void followPass();
    void afterWrite(std::exception_ptr error, Then then);

    std::shared_ptr<AlarmClock> clock_;
    std::unique_ptr<Alarm> alarm_;
    bool started_ = false;
    bool complete_ = true;

    std::vector<DaemonSchedule> schedules_;
    std::vector<SavedPlan> plans_;
    bool loading_ = true;
    /// The last load read both lists; empty-state texts show only then.
    bool loadSucceeded_ = false;
    std::optional<QString> error_;
    std::optional<SweepReport> lastSweep_;
    std::optional<SweepOutcome> lastRun_;
    QSet<QString> startingIDs_;
    bool sweeping_ = false;
    ScheduleRows rows_;
    EngineJobs jobs_{this};
};

} // namespace pindrel
