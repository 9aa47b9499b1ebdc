/*
 * Keeps the state of the comparison screen in step with the engine: engine calls copy what they
 * need, run in a job and apply their reply in a callback. A load reads runs and plans in parallel
 * and joins the two replies, while a start chains the start request, a load and the opening of the
 * new run. The open run changes only through setWatching(), which refills the table list,
 * notifies, and replaces the poll loop when the run's id or state has changed. Loop polls and
 * single refreshes both end in applyPoll() and share one count of failed reads. Generation
 * counters tell current replies from outdated ones.
 */
#include "features/comparisons/model/CompareModel.h"

#include "client/comparisons/ComparisonRoutes.h"
#include "client/core/DaemonError.h"
#include "client/core/EngineHandle.h"
#include "client/plans/PlanRoutes.h"
#include "client/reconciliationruns/ReconciliationRoutes.h"
#include "design/format/RelativeTime.h"
#include "features/comparisons/text/CompareText.h"
#include "features/runs/engine/ReleaseOnWorker.h"

#include <QQmlEngine>
#include <QVariantMap>

#include <algorithm>
#include <chrono>

namespace pindrel {
namespace {

/// What both halves of one load share until both have landed.
template <class Runs, class Plans>
struct LoadReplies {
    // Empty means the reply has not landed yet, which settle() in loadThen() must tell apart from
    // a reply that landed with an error.
    std::optional<Outcome<Runs>> runs;
    std::optional<Outcome<Plans>> plans;
    // Set when the load has ended, so a plans reply that lands after a failed runs read is ignored
    // and `done` is not called twice.
    bool finished = false;
};

} // namespace

/// The plans as read, with each plan's JSON text: the wizard shows more than a plan's id and revision, so a
/// re-read is compared field by field.
struct CompareModel::PlanList {
    std::vector<SavedPlan> plans;
    // Entry i is the text of plan i, so the same plans in another order also count as a change.
    std::vector<std::string> shown;
};

CompareModel::CompareModel(QObject* parent) : ScreenModel(parent), clock_(std::make_shared<BootAlarmClock>()) {}

CompareModel::~CompareModel() { releaseOnWorker(std::move(plans_)); }

// loadingChanged also announces runsLoaded and plansLoaded, so loadThen() sets those flags before
// it calls this with false.
void CompareModel::setLoading(bool loading)
{
    assignNotifying(this, loading_, loading, &CompareModel::loadingChanged);
}

void CompareModel::setError(std::optional<QString> error)
{
    assignNotifying(this, error_, std::move(error), &CompareModel::errorChanged);
}

void CompareModel::fail(const std::exception_ptr& error) { setError(errorMessageText(error)); }

// Replaces the held plans in any case but notifies only when their texts differ, so a reload that
// brings the same plans does not make the wizard rebuild its list.
void CompareModel::setPlans(PlanList read)
{
    // Has to be compared before `read.shown` is moved from below.
    const bool same = read.shown == plansShown_;
    releaseOnWorker(std::exchange(plans_, std::move(read.plans)));
    plansShown_ = std::move(read.shown);
    if (!same)
        emit plansChanged();
}

void CompareModel::setMissedPolls(int count)
{
    if (missedPolls_ == count)
        return;
    missedPolls_ = count;
    emit missedPollsChanged();
}

void CompareModel::setOpenedReconciliation(const QString& runID)
{
    if (openedReconciliation_ == runID)
        return;
    openedReconciliation_ = runID;
    emit openedReconciliationChanged();
}

// An equal record returns early, so a poll that brings nothing new neither notifies nor touches
// the follow loop.
void CompareModel::setWatching(std::optional<Comparison> run)
{
    if (watching_ == run)
        return;
    watching_ = std::move(run);
    // Filled before watchingChanged goes out, so handlers that call hasTable() already find the
    // tables of the new run. A run without table records clears the list.
    runTables_.setTables(watching_ && watching_->tables ? *watching_->tables : std::vector<ComparisonTable>{});
    emit watchingChanged();

    // The follow loop belongs to the watched run in its current state.
    const std::string key = watching_ ? watching_->runID + watching_->state : std::string();
    // If only the figures of a running run moved, the key is the same and the present loop goes on
    // by itself. A change of state, or another run, gives a new key and replaces the loop.
    if (key == followKey_)
        return;
    followKey_ = key;
    // Replies and alarms of the old loop carry the old number and stop at their generation check.
    ++followGeneration_;
    followAlarm_.reset();
    followJobs_.restart();
    // A run that is already settled is also read once here; followPoll() then sets no alarm for
    // it.
    if (watching_)
        followPoll();
}

// `done` means that the load has ended, not that it succeeded: it is also called after a failed
// read and when there is no client.
void CompareModel::loadThen(Then done)
{
    setLoading(true);
    if (!client()) {
        setLoading(false);
        if (done)
            done();
        return;
    }
    using Replies = LoadReplies<std::vector<Comparison>, PlanList>;
    auto replies = std::make_shared<Replies>();
    const DaemonClient client = *this->client();
    const std::string project = this->project().toStdString();
    // The runs apply first, then the plans; a failed runs read ends the load and drops the plans read.
    auto settle = [this, replies, done]() {
        // Called after each of the two replies. If the plans land first, it returns here and does
        // all its work when the runs land; if the runs land first, it waits at the plans check
        // below and finishes on the second call.
        if (replies->finished || !replies->runs)
            return;
        if (!replies->runs->ok()) {
            replies->finished = true;
            fail(replies->runs->error());
            setLoading(false);
            if (done)
                done();
            return;
        }
        if (!replies->plans)
            return;
        replies->finished = true;
        // When only the plans read fails, the new runs stay applied and the plans held from before
        // are kept.
        if (replies->plans->ok()) {
            setPlans(std::move(replies->plans->value()));
            plansLoaded_ = true;
            setError(std::nullopt);
        } else {
            fail(replies->plans->error());
        }
        setLoading(false);
        if (done)
            done();
    };
    jobs_.run([client, project](std::stop_token stop) { return comparisons(client, project, stop); },
              [this, replies, settle](Outcome<std::vector<Comparison>> outcome) {
                  // The history is updated without waiting for the plans, and keeps its old list
                  // when the read failed.
                  if (outcome.ok()) {
                      // The history takes the list; what stays in the reply is only whether it came.
                      history_.setRuns(std::move(outcome.value()));
                      runsLoaded_ = true;
                  }
                  replies->runs.emplace(std::move(outcome));
                  settle();
              });
    jobs_.run(
        [client, project](std::stop_token stop) {
            PlanList read{pindrel::plans(client, project, stop), {}};
            read.shown.reserve(read.plans.size());
            for (const SavedPlan& plan : read.plans)
                read.shown.push_back(plan.toJson().dump());
            return read;
        },
        [replies, settle](Outcome<PlanList> outcome) {
            replies->plans.emplace(std::move(outcome));
            settle();
        });
}

// Each step starts from the callback of the one before. `done` gets no id only if there is no
// client or the start request fails; when listing or opening fails afterwards the id is still
// reported, because the comparison has been started by then.
void CompareModel::start(const std::string& planID, std::optional<std::int64_t> rangeRows,
                         std::function<void(std::optional<QString>)> done)
{
    if (!client()) {
        if (done)
            done(std::nullopt);
        return;
    }
    const DaemonClient client = *this->client();
    const std::string project = this->project().toStdString();
    jobs_.run(
        [client, planID, project, rangeRows](std::stop_token stop) {
            return startComparison(client, planID, project, rangeRows, stop);
        },
        [this, done](Outcome<StartedComparison> outcome) {
            if (!outcome.ok()) {
                fail(outcome.error());
                if (done)
                    done(std::nullopt);
                return;
            }
            setError(std::nullopt);
            const std::string runID = outcome.value().runID;
            loadThen([this, runID, done]() {
                watchThen(runID, [runID, done]() {
                    if (done)
                        done(QString::fromStdString(runID));
                });
            });
        });
}

void CompareModel::startPlan(const QString& planID, int rangeRows)
{
    // A size of 5000 is passed on as 5000, while 0 or -1 becomes no size at all.
    const std::optional<std::int64_t> size = rangeRows >= 1 ? std::optional<std::int64_t>(rangeRows) : std::nullopt;
    // The callback outlives this call, so it holds the model weakly and emits only while the model
    // exists.
    QPointer<CompareModel> self(this);
    start(planID.toStdString(), size, [self](std::optional<QString> runID) {
        if (self)
            emit self->startFinished(runID.value_or(QString()));
    });
}

void CompareModel::compareAgain()
{
    if (watching_)
        compareAgain(*watching_);
}

// Only the plan is carried over: the new run gets the engine's own range size, whatever size the
// earlier run used. Without a plan id an error is set and nothing starts.
void CompareModel::compareAgain(const Comparison& run)
{
    if (run.planID.empty()) {
        setError(comparetext::nothingToRunAgain());
        return;
    }
    start(run.planID, std::nullopt, {});
}

// Opening run A and then run B takes, say, generations 1 and 2, so a late answer for A no longer
// matches and leaves the view alone. Its `done` is called all the same, because start() depends on
// it to report the run id.
void CompareModel::watchThen(const std::string& runID, Then done)
{
    if (!client()) {
        if (done)
            done();
        return;
    }
    const std::uint64_t generation = ++watchGeneration_;
    const DaemonClient client = *this->client();
    const std::string project = this->project().toStdString();
    jobs_.run([client, runID, project](std::stop_token stop) { return comparison(client, runID, project, stop); },
              [this, generation, done](Outcome<Comparison> outcome) {
                  // Only the newest open applies: an earlier click answered late must not replace it.
                  if (generation == watchGeneration_)
                      setWatching(outcome.ok() ? std::optional<Comparison>(std::move(outcome.value())) : std::nullopt);
                  if (done)
                      done();
              });
}

// Failures 1 and 2 only raise the count; the third and each later one also set the stale text with
// the current count. The next success sets the count back to 0 and clears that text.
void CompareModel::applyPoll(const std::string& runID, Outcome<Comparison> outcome)
{
    // A reply for a run no longer shown answers nothing on screen.
    if (!watching_ || watching_->runID != runID)
        return;
    if (outcome.ok()) {
        Comparison run = std::move(outcome.value());
        // Must come before `run` is moved into setWatching(); it keeps the row in the history
        // equal to the open view.
        history_.replace(run);
        setWatching(std::move(run));
        // The error is cleared only after missed polls, so a message from another call, such as a
        // failed delete, is not wiped by the next ordinary poll.
        if (missedPolls_ >= 1) {
            setMissedPolls(0);
            setError(std::nullopt);
        }
        return;
    }
    ++missedPolls_;
    emit missedPollsChanged();
    if (missedPolls_ >= 3)
        setError(comparetext::staleText(missedPolls_, errorMessageText(outcome.error())));
}

// A single read beside the follow loop. It sets no alarm of its own, but its reply goes through
// applyPoll(), so a failure here counts as a missed poll too.
void CompareModel::refreshWatched()
{
    if (!watching_ || !client())
        return;
    const std::string runID = watching_->runID;
    const DaemonClient client = *this->client();
    const std::string project = this->project().toStdString();
    jobs_.run([client, runID, project](std::stop_token stop) { return comparison(client, runID, project, stop); },
              [this, runID](Outcome<Comparison> outcome) { applyPoll(runID, std::move(outcome)); });
}

// One turn of the loop: read, apply, then wait a second. The wait begins only when the reply has
// landed, so a slow engine does not get overlapping polls from the same loop.
void CompareModel::followPoll()
{
    if (!watching_ || !client())
        return;
    // Taken before the request, because applyPoll() can raise followGeneration_ through
    // setWatching(). The check after it then ends this loop and leaves the polling to the new one.
    const std::uint64_t generation = followGeneration_;
    const std::string runID = watching_->runID;
    const DaemonClient client = *this->client();
    const std::string project = this->project().toStdString();
    followJobs_.run(
        [client, runID, project](std::stop_token stop) { return comparison(client, runID, project, stop); },
        [this, generation, runID](Outcome<Comparison> outcome) {
            applyPoll(runID, std::move(outcome));
            // A new run or state started its own loop meanwhile.
            if (generation != followGeneration_ || !watching_ || watching_->isSettled())
                return;
            followAlarm_ = clock_->alarmAfter(std::chrono::seconds(1), [this, generation]() {
                if (generation == followGeneration_)
                    followPoll();
            });
        });
}

void CompareModel::cancel(const QString& runID)
{
    if (!client())
        return;
    const DaemonClient client = *this->client();
    const std::string id = runID.toStdString();
    const std::string project = this->project().toStdString();
    jobs_.run([client, id, project](std::stop_token stop) { cancelComparison(client, id, project, stop); },
              [this](Outcome<Done> outcome) {
                  if (outcome.ok())
                      setError(std::nullopt);
                  else
                      fail(outcome.error());
                  // Done after success and failure alike, so the view gets the run's present state
                  // without waiting for the next poll.
                  refreshWatched();
              });
}

void CompareModel::deleteRun(const QString& runID)
{
    if (!client())
        return;
    const DaemonClient client = *this->client();
    const std::string id = runID.toStdString();
    const std::string project = this->project().toStdString();
    jobs_.run([client, id, project](std::stop_token stop) { deleteComparison(client, id, project, stop); },
              [this, id](Outcome<Done> outcome) {
                  if (!outcome.ok()) {
                      fail(outcome.error());
                      return;
                  }
                  // Closing the view also ends its follow loop, which would otherwise go on asking
                  // for a deleted run.
                  if (watching_ && watching_->runID == id)
                      setWatching(std::nullopt);
                  // Taken out locally as well, so the row disappears at once and stays away even
                  // if the load below fails.
                  std::vector<Comparison> runs = history_.runs();
                  std::erase_if(runs, [&](const Comparison& c) { return c.runID == id; });
                  history_.setRuns(std::move(runs));
                  setError(std::nullopt);
                  load();
              });
}

// `done` must hold a function, since it is called without the check that start() makes. For a
// failed request the error is set before `done` runs, so the callback can already read it.
void CompareModel::apply(const Comparison& run, bool allowDeletes, const std::vector<std::string>& tables,
                         const std::optional<std::string>& scriptPath,
                         std::function<void(std::optional<QString>)> done)
{
    if (!client()) {
        done(std::nullopt);
        return;
    }
    const DaemonClient client = *this->client();
    const std::string runID = run.runID;
    const std::string project = this->project().toStdString();
    // A reconciliation runs to its end: its request is not stopped with the sheet.
    runEngineWork(
        this, {},
        [client, runID, project, allowDeletes, tables, scriptPath](std::stop_token stop) {
            return applyComparison(client, runID, project, allowDeletes, tables, std::nullopt, scriptPath, stop);
        },
        [this, done](Outcome<StartedReconciliation> outcome) {
            if (!outcome.ok()) {
                fail(outcome.error());
                done(std::nullopt);
                return;
            }
            setError(std::nullopt);
            done(QString::fromStdString(outcome.value().runID));
        });
}

QVariantList CompareModel::plansValue() const
{
    QVariantList out;
    for (const SavedPlan& plan : plans_)
        out << QVariantMap{{QStringLiteral("id"), QString::fromStdString(plan.id)},
                           {QStringLiteral("name"), QString::fromStdString(plan.name)}};
    return out;
}

QString CompareModel::watchedRunID() const { return watching_ ? QString::fromStdString(watching_->runID) : QString(); }
QString CompareModel::runTitle() const { return watching_ ? QString::fromStdString(watching_->name) : QString(); }
QString CompareModel::runSubtitle() const { return watching_ ? comparetext::subtitle(*watching_) : QString(); }

namespace {
std::optional<comparetext::Banner> bannerOf(const std::optional<Comparison>& run)
{
    if (!run)
        return std::nullopt;
    // The space and the time come together or not at all, so a run that was not reconciled adds an
    // empty string.
    const QString when = run->reconciledAt ? QStringLiteral(" ") + relativeTime(*run->reconciledAt, runs::now(), RelativeStyle::full) : QString();
    return comparetext::banner(*run, when);
}
} // namespace

bool CompareModel::runHasBanner() const { return bannerOf(watching_).has_value(); }
QString CompareModel::runBannerText() const
{
    const auto b = bannerOf(watching_);
    return b ? b->text : QString();
}
int CompareModel::runBannerRole() const
{
    const auto b = bannerOf(watching_);
    // Without a banner this gives info as a filler; runHasBanner() is what tells whether there is
    // one.
    return static_cast<int>(b ? b->role : StatusRole::info);
}
bool CompareModel::showsStop() const { return watching_ && comparetext::canStop(*watching_); }
bool CompareModel::showsExport() const { return watching_ && watching_->isSettled(); }
bool CompareModel::showsReconcile() const { return watching_ && comparetext::reconcilable(*watching_); }
bool CompareModel::showsCompareAgain() const { return watching_ && comparetext::offersCompareAgain(*watching_); }

QVariantList CompareModel::runMetrics() const
{
    return watching_ ? comparetext::runMetrics(*watching_) : QVariantList();
}

QVariantList CompareModel::runCounts() const
{
    return watching_ ? comparetext::runCounts(*watching_) : QVariantList();
}

QString CompareModel::runExcludedNote() const { return watching_ ? comparetext::excludedNote(*watching_) : QString(); }

QVariantList CompareModel::breakdown() const
{
    return watching_ ? comparetext::breakdown(*watching_) : QVariantList();
}

QString CompareModel::tablesEmptyText() const
{
    return comparetext::tablesEmptyText(watching_ && watching_->state == "running");
}

// Looks in runTables_, which setWatching() fills from the watched run. Names must match exactly,
// including case.
bool CompareModel::hasTable(const QString& sourceTable) const
{
    const std::string name = sourceTable.toStdString();
    return std::any_of(runTables_.tables().begin(), runTables_.tables().end(),
                       [&](const ComparisonTable& t) { return t.sourceTable == name; });
}

RowReviewModel* CompareModel::openReview(const QString& sourceTable)
{
    if (!watching_ || !client() || !watching_->tables)
        return nullptr;
    const std::string name = sourceTable.toStdString();
    for (const ComparisonTable& t : *watching_->tables) {
        if (t.sourceTable != name)
            continue;
        auto* review = new RowReviewModel(*client(), project(), QString::fromStdString(watching_->runID), sourceTable,
                                          {t.differing, t.missing, t.extra});
        // No parent is passed above, so the QML engine has to own the review and collect it once
        // nothing in QML refers to it. C++ code must not hold on to the pointer.
        QQmlEngine::setObjectOwnership(review, QQmlEngine::JavaScriptOwnership);
        // What a reconciliation would write moved with the marks: read the run again so the figures shown
        // (and those a reconcile sheet opened next approves) leave the excluded rows out.
        connect(review, &RowReviewModel::inclusionChanged, this, &CompareModel::refreshWatched);
        return review;
    }
    return nullptr;
}

} // namespace pindrel
