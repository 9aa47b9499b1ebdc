/*
 * Runs engine calls as jobs and turns their outcomes into the state the screen binds to: the rows,
 * the open run, the error line and a pending deletion. Two counters decide whether a late answer
 * still counts, one for opening a run and one for the follow loop. A successful read of the open
 * run passes through setWatching, which may restart the loop, and then updates that run's row.
 * Loads, polls, stops and deletions share one error line, so the last of them to write it wins.
 */
#include "features/reconciliations/model/ReconcileModel.h"

#include "client/core/DaemonError.h"
#include "client/core/EngineHandle.h"
#include "client/reconciliationruns/ReconciliationRoutes.h"
#include "features/reconciliations/text/ReconcileText.h"
#include "features/runs/files/DesktopReveal.h"

namespace pindrel {
namespace {

// Failed reads of the open run, counted since the last good one, before the error line mentions
// them. The first and second only raise the count; the third and later ones write the line.
constexpr int staleAfter = 3;

} // namespace

ReconcileModel::ReconcileModel(QObject* parent)
    : ScreenModel(parent), clock_(std::make_shared<BootAlarmClock>())
{
}

// The body runs before any member is destroyed, so the pending alarm goes while everything its
// callback uses still exists.
ReconcileModel::~ReconcileModel() { alarm_.reset(); }

// The comparison with true matters because loaded_ has three states: before the first load ends it
// holds nothing, which equals neither true nor false, so no callout shows.
bool ReconcileModel::showsEmptyCallout() const { return runs_.rowCount() == 0 && !loading_ && loaded_ == true; }

QString ReconcileModel::emptyLine() const
{
    // True only after a failed load; "not loaded yet" does not count as a failure here.
    return reconcile::emptyLine(loading_, loaded_ == false);
}

QString ReconcileModel::deleteTitle() const { return reconcile::deleteTitle(); }
QString ReconcileModel::deleteMessage() const { return deleting_ ? reconcile::deleteMessage(*deleting_) : QString(); }
QString ReconcileModel::emptyCallout() const { return reconcile::emptyCallout(); }

void ReconcileModel::setLoading(bool loading)
{
    // The empty-state texts also depend on loading_, so their signal has to follow a change of it.
    if (assignNotifying(this, loading_, loading, &ReconcileModel::loadingChanged))
        emit emptyStateChanged();
}

void ReconcileModel::setError(std::optional<QString> error)
{
    assignNotifying(this, error_, std::move(error), &ReconcileModel::errorChanged);
}

void ReconcileModel::setLoaded(std::optional<bool> ok)
{
    if (ok == loaded_)
        return;
    loaded_ = ok;
    emit emptyStateChanged();
}

void ReconcileModel::setWatching(const std::optional<Reconciliation>& run)
{
    // Closing ends the loop first, which clears following_, so the restart at the end cannot
    // happen. This runs even if no run was open.
    if (!run)
        endFollow();
    // Taken before setRun overwrites the record. New row counts alone leave the key equal and the
    // loop undisturbed; a new id or state changes it.
    const QString key = watched_.followKey();
    if (!watched_.setRun(run))
        return;
    emit watchingChanged();
    // The follow loop is keyed by the run and its state: another run or a new state starts it again, so a
    // run that just settled is read once more and the loop ends.
    if (following_ && watched_.followKey() != key)
        followWatched();
}

void ReconcileModel::setMissedPolls(int missed)
{
    if (missed == missedPolls_)
        return;
    missedPolls_ = missed;
    emit missedPollsChanged();
}

void ReconcileModel::load()
{
    if (!client())
        return;
    setLoading(true);
    // The job gets its own copies of the client and project, so its work does not read the model's
    // members.
    const DaemonClient client = *this->client();
    const std::string project = this->project().toStdString();
    // Overlapping loads are not ordered: each writes its own result when it ends.
    jobs_.run([client, project](std::stop_token stop) { return reconciliations(client, project, stop); },
              [this](Outcome<std::vector<Reconciliation>> outcome) {
                  if (outcome.ok()) {
                      runs_.setRuns(std::move(outcome.value()));
                      setLoaded(true);
                      setError(std::nullopt);
                  } else {
                      // A failed load leaves the rows of the previous one in place.
                      setLoaded(false);
                      setError(errorMessageText(outcome.error()));
                  }
                  setLoading(false);
                  // Needed when an overlapping load has already cleared loading_ and loaded_ stays
                  // true: neither setter signals then, though the row count may have changed.
                  emit emptyStateChanged();
              });
}

void ReconcileModel::watch(const QString& runID)
{
    if (!client() || runID.isEmpty())
        return;
    // Makes earlier opens stale. If opening A takes 1 and opening B takes 2, A's answer still
    // carries 1 and is dropped whenever it arrives.
    const int generation = ++watchGeneration_;
    const DaemonClient client = *this->client();
    const std::string project = this->project().toStdString();
    const std::string id = runID.toStdString();
    jobs_.run([client, project, id](std::stop_token stop) { return reconciliation(client, id, project, stop); },
              [this, generation](Outcome<Reconciliation> outcome) {
                  // Back or another open since: this answer no longer concerns the screen.
                  if (generation != watchGeneration_) {
                      emit lateReplyDropped();
                      return;
                  }
                  // A failed read passes nothing, which also closes a run that was open until now.
                  setWatching(outcome.ok() ? std::optional(std::move(outcome.value())) : std::nullopt);
              });
}

void ReconcileModel::stopWatching()
{
    // Raised as well as clearing the run, or an open still on its way would bring the screen back
    // to a run after Back.
    ++watchGeneration_;
    setWatching(std::nullopt);
}

void ReconcileModel::refreshWatched(EngineJobs& jobs, std::function<void()> then)
{
    if (!watching() || !client())
        return;
    const DaemonClient client = *this->client();
    const std::string project = this->project().toStdString();
    const std::string id = watching()->runID;
    // The caller picks the queue: the follow loop passes follow_, which endFollow restarts, while
    // cancel passes jobs_, which ending the loop leaves alone.
    jobs.run([client, project, id](std::stop_token stop) { return reconciliation(client, id, project, stop); },
             [this, id, next = std::move(then)](Outcome<Reconciliation> outcome) {
                 // A read that answers a run no longer open is dropped: it must not open that run again.
                 if (!watching() || watching()->runID != id) {
                     emit lateReplyDropped();
                     return;
                 }
                 if (outcome.ok()) {
                     const Reconciliation run = std::move(outcome.value());
                     // This may restart the loop from inside the loop's own read. `next` then
                     // still holds the old generation and stops by itself, so only the new loop
                     // goes on.
                     setWatching(run);
                     runs_.replace(run);
                     // The error is cleared only after a missed poll. With none missed, a message
                     // left by a failed stop or load survives the good reads that follow.
                     if (missedPolls_ >= 1) {
                         setMissedPolls(0);
                         setError(std::nullopt);
                     }
                 } else {
                     setMissedPolls(missedPolls_ + 1);
                     if (missedPolls_ >= staleAfter)
                         setError(reconcile::staleText(missedPolls_, errorMessageText(outcome.error())));
                 }
                 if (next)
                     next();
             });
}

void ReconcileModel::followWatched()
{
    // Ends any earlier loop and raises the generation, so the step below starts with a number no
    // older callback holds.
    endFollow();
    if (!watching())
        return;
    following_ = true;
    followStep(followGeneration_);
}

void ReconcileModel::followStep(int generation)
{
    refreshWatched(follow_, [this, generation] {
        // A newer loop took over while this read was out (the run's state changed and the view restarted it).
        if (generation != followGeneration_)
            return;
        // A run that is closed or settled ends the loop here without another alarm.
        if (!watching() || watching()->isSettled()) {
            following_ = false;
            return;
        }
        // Set only once the read has answered, so the loop's reads do not overlap: a read that
        // takes two seconds puts three between the starts.
        alarm_ = clock_->alarmAfter(std::chrono::seconds(1), [this, generation] {
            if (generation == followGeneration_)
                followStep(generation);
        });
    });
}

void ReconcileModel::endFollow()
{
    // Raised so that a read or alarm callback of the old loop that still runs finds a different
    // number and does nothing.
    ++followGeneration_;
    follow_.restart();
    alarm_.reset();
    following_ = false;
}

void ReconcileModel::cancel(const QString& runID)
{
    if (!client())
        return;
    const DaemonClient client = *this->client();
    const std::string project = this->project().toStdString();
    const std::string id = runID.toStdString();
    jobs_.run([client, project, id](std::stop_token stop) { cancelReconciliation(client, id, project, stop); },
              [this](Outcome<Done> outcome) {
                  // Written before the read below, which clears the line only if polls had been
                  // missed, so a refused stop normally stays visible.
                  setError(outcome.ok() ? std::nullopt : std::optional(errorMessageText(outcome.error())));
                  // The list is not read again: a run stopped from the history keeps its row until the next load.
                  refreshWatched(jobs_, {});
              });
}

void ReconcileModel::delete_(const QString& runID)
{
    if (!client())
        return;
    const DaemonClient client = *this->client();
    const std::string project = this->project().toStdString();
    const std::string id = runID.toStdString();
    jobs_.run([client, project, id](std::stop_token stop) { deleteReconciliation(client, id, project, stop); },
              [this, id](Outcome<Done> outcome) {
                  // On failure the row and the open run both stay as they were.
                  if (!outcome.ok()) {
                      setError(errorMessageText(outcome.error()));
                      return;
                  }
                  if (watching() && watching()->runID == id) {
                      // As in stopWatching, an open still in flight must not bring a run back
                      // after this one closes.
                      ++watchGeneration_;
                      setWatching(std::nullopt);
                  }
                  // The row goes at once instead of waiting for the load below to answer.
                  runs_.remove(id);
                  setError(std::nullopt);
                  emit emptyStateChanged();
                  load();
              });
}

void ReconcileModel::askDelete(const QString& runID)
{
    const Reconciliation* run = runs_.find(runID.toStdString());
    // The open run was read on its own and may not be among the rows, so it is tried second.
    if (!run && watching() && watching()->runID == runID.toStdString())
        run = &*watching();
    if (!run)
        return;
    // A copy, because `run` points into the list or the open run, and either may change while the
    // confirmation is open.
    deleting_ = *run;
    emit deletingChanged();
}

void ReconcileModel::confirmDelete()
{
    if (!deleting_)
        return;
    // The id must be taken before the reset destroys the record that holds it.
    const QString id = QString::fromStdString(deleting_->runID);
    deleting_.reset();
    emit deletingChanged();
    delete_(id);
}

void ReconcileModel::dismissDelete()
{
    if (!deleting_)
        return;
    deleting_.reset();
    emit deletingChanged();
}

platform::FileReveal& ReconcileModel::reveal()
{
    // A reveal given through setReveal wins; otherwise the desktop's is made on first use and
    // kept.
    if (reveal_)
        return *reveal_;
    if (!ownReveal_)
        ownReveal_ = desktopReveal();
    return *ownReveal_;
}

bool ReconcileModel::revealScript()
{
    // The dereference of scriptPath below relies on canReveal having turned away a run without a
    // path.
    if (!watching() || !reconcile::canReveal(*watching()))
        return false;
    return reveal().reveal({QString::fromStdString(*watching()->scriptPath)});
}

} // namespace pindrel
