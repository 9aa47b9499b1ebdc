#pragma once
// The Compare screen's model: the project's comparison runs and plans, the one run whose view is open
// (followed every second until it settles, with a staleness text once polls keep failing), and every
// engine call the screen makes about comparisons, reconciliation starts included.
//
// Lives on the GUI thread; engine calls run off it (EngineWork) and land back here. Operations never
// throw: failures land in `error`.

#include "client/core/DaemonClient.h"
#include "client/core/EngineWork.h"
#include "features/comparisons/history/ComparisonHistory.h"
#include "features/comparisons/review/RowReviewModel.h"
#include "features/comparisons/run/ComparisonRunTables.h"
#include "platform/process/AlarmClock.h"
#include "records/comparisons/Comparison.h"
#include "records/plans/SavedPlan.h"
#include "features/runs/engine/ScreenModel.h"

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace pindrel {

class CompareModel : public pindrel::ScreenModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(pindrel::ComparisonHistory* history READ history CONSTANT)
    /// The plans as the wizard offers them: { id, name, subtitle }.
    Q_PROPERTY(QVariantList plans READ plansValue NOTIFY plansChanged)
    Q_PROPERTY(bool hasPlans READ hasPlans NOTIFY plansChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    /// A load has succeeded: empty-state texts show only after one.
    Q_PROPERTY(bool runsLoaded READ runsLoaded NOTIFY loadingChanged)
    Q_PROPERTY(bool plansLoaded READ plansLoaded NOTIFY loadingChanged)
    Q_PROPERTY(QString error READ errorText NOTIFY errorChanged)
    Q_PROPERTY(int missedPolls READ missedPolls NOTIFY missedPollsChanged)
    Q_PROPERTY(QString openedReconciliation READ openedReconciliation WRITE setOpenedReconciliation NOTIFY
                   openedReconciliationChanged)

    // The watched run, as its view shows it.
    Q_PROPERTY(bool watchingRun READ watchingRun NOTIFY watchingChanged)
    Q_PROPERTY(QString watchedRunID READ watchedRunID NOTIFY watchingChanged)
    Q_PROPERTY(QString runTitle READ runTitle NOTIFY watchingChanged)
    Q_PROPERTY(QString runSubtitle READ runSubtitle NOTIFY watchingChanged)
    Q_PROPERTY(bool runHasBanner READ runHasBanner NOTIFY watchingChanged)
    Q_PROPERTY(QString runBannerText READ runBannerText NOTIFY watchingChanged)
    Q_PROPERTY(int runBannerRole READ runBannerRole NOTIFY watchingChanged)
    Q_PROPERTY(bool showsStop READ showsStop NOTIFY watchingChanged)
    Q_PROPERTY(bool showsExport READ showsExport NOTIFY watchingChanged)
    Q_PROPERTY(bool showsReconcile READ showsReconcile NOTIFY watchingChanged)
    Q_PROPERTY(bool showsCompareAgain READ showsCompareAgain NOTIFY watchingChanged)
    /// Two strips of { value, label }.
    Q_PROPERTY(QVariantList runMetrics READ runMetrics NOTIFY watchingChanged)
    Q_PROPERTY(QVariantList runCounts READ runCounts NOTIFY watchingChanged)
    /// The rows left out of reconciliation, which the strips do not count; empty when none.
    Q_PROPERTY(QString runExcludedNote READ runExcludedNote NOTIFY watchingChanged)
    /// The breakdown's three lines { title, figures, fraction, role }; empty without drift.
    Q_PROPERTY(QVariantList breakdown READ breakdown NOTIFY watchingChanged)
    Q_PROPERTY(pindrel::ComparisonRunTables* runTables READ runTables CONSTANT)
    /// The grid's text while it has no rows.
    Q_PROPERTY(QString tablesEmptyText READ tablesEmptyText NOTIFY watchingChanged)

public:
    using Clock = std::shared_ptr<AlarmClock>;

    explicit CompareModel(QObject* parent = nullptr);
    ~CompareModel() override;

    /// The clock of the follow loop; the boot clock by default.
    void setClock(Clock clock) { clock_ = std::move(clock); }

    const std::vector<Comparison>& runs() const { return history_.runs(); }
    const std::vector<SavedPlan>& plans() const { return plans_; }
    bool loading() const { return loading_; }
    bool runsLoaded() const { return runsLoaded_; }
    bool plansLoaded() const { return plansLoaded_; }
    const std::optional<QString>& error() const { return error_; }
    const std::optional<Comparison>& watching() const { return watching_; }
    int missedPolls() const { return missedPolls_; }
    QString openedReconciliation() const { return openedReconciliation_; }
    void setOpenedReconciliation(const QString& runID);

    /// Lists comparisons and plans at once; their results apply in that order.
    Q_INVOKABLE void load() { loadThen({}); }
    /// Starts the plan's comparison, lists again and opens it; `done` gets the run id, or none.
    void start(const std::string& planID, std::optional<std::int64_t> rangeRows,
               std::function<void(std::optional<QString>)> done = {});
    /// `rangeRows` below 1 means the engine's own range size. Emits `startFinished`.
    Q_INVOKABLE void startPlan(const QString& planID, int rangeRows);
    /// Starts the plan of the watched run again.
    Q_INVOKABLE void compareAgain();
    void compareAgain(const Comparison& run);
    /// Opens a run: `watching` becomes the engine's record of it, or none.
    Q_INVOKABLE void watch(const QString& runID) { watchThen(runID.toStdString(), {}); }
    Q_INVOKABLE void stopWatching() { setWatching(std::nullopt); }
    Q_INVOKABLE void cancel(const QString& runID);
    /// Deletes the run's record, then lists again.
    Q_INVOKABLE void deleteRun(const QString& runID);
    /// Starts a reconciliation of the run's differences; `done` gets its run id, or none (see `error`).
    void apply(const Comparison& run, bool allowDeletes, const std::vector<std::string>& tables,
               const std::optional<std::string>& scriptPath, std::function<void(std::optional<QString>)> done);
    Q_INVOKABLE void clearOpenedReconciliation() { setOpenedReconciliation({}); }

    ComparisonHistory* history() { return &history_; }
    ComparisonRunTables* runTables() { return &runTables_; }
    QVariantList plansValue() const;
    bool hasPlans() const { return !plans_.empty(); }
    QString errorText() const { return error_.value_or(QString()); }
    bool watchingRun() const { return watching_.has_value(); }
    QString watchedRunID() const;
    QString runTitle() const;
    QString runSubtitle() const;
    bool runHasBanner() const;
    QString runBannerText() const;
    int runBannerRole() const;
    bool showsStop() const;
    bool showsExport() const;
    bool showsReconcile() const;
    bool showsCompareAgain() const;
    QVariantList runMetrics() const;
    QVariantList runCounts() const;
    QString runExcludedNote() const;
    QVariantList breakdown() const;
    QString tablesEmptyText() const;
    /// The watched run's table of this name, as the row review and the reconcile sheet take it.
    Q_INVOKABLE bool hasTable(const QString& sourceTable) const;
    /// A new row review of the watched run's table, owned by the caller (QML), or null without that table.
    Q_INVOKABLE pindrel::RowReviewModel* openReview(const QString& sourceTable);

signals:
    void plansChanged();
    void loadingChanged();
    void errorChanged();
    void missedPollsChanged();
    void openedReconciliationChanged();
    void watchingChanged();
    /// A start from the wizard ended: the new run's id, or "" when it failed.
    void startFinished(const QString& runID);

private:
    using Then = std::function<void()>;
    void loadThen(Then done);
    void watchThen(const std::string& runID, Then done);
    void refreshWatched();
    void applyPoll(const std::string& runID, Outcome<Comparison> outcome);
    void followPoll();
    void setWatching(std::optional<Comparison> run);
    void setLoading(bool loading);
    void setError(std::optional<QString> error);
    struct PlanList;
    void setPlans(PlanList read);
    void setMissedPolls(int count);
    void fail(const std::exception_ptr& error);

    Clock clock_;
    ComparisonHistory history_;
    ComparisonRunTables runTables_;
    std::vector<SavedPlan> plans_;
    // Each held plan as its JSON text, worked out on the worker that read it: what a re-read is compared with.
    std::vector<std::string> plansShown_;
    bool loading_ = false;
    bool runsLoaded_ = false;
    bool plansLoaded_ = false;
    std::optional<QString> error_;
    std::optional<Comparison> watching_;
    QString openedReconciliation_;
    int missedPolls_ = 0;
    std::uint64_t watchGeneration_ = 0;
    // The follow loop is keyed by the watched run's id and state; a new key drops the old loop's poll.
    std::string followKey_;
    std::uint64_t followGeneration_ = 0;
    std::unique_ptr<Alarm> followAlarm_;
    EngineJobs jobs_{this};
    EngineJobs followJobs_{this};
};

} // namespace pindrel
