/*
 * Reads and changes a project's snapshot runs through the daemon client and keeps the screen's
 * state in step with the answers. An operation hands a job two functions: the work, which captures
 * copies of the client and ids, and a completion, which updates the members and emits the signals.
 * Answers may come late or out of order, so loads are gathered in a shared round, openings carry a
 * sequence number and follow reads check the run's id. Changes to the watched run go through
 * setWatching, which also starts the follow loop anew when the run or its state changes. Starting,
 * resuming and deleting end with a fresh load.
 */
#include "features/snapshots/model/SnapshotsModel.h"

#include "client/connections/ConnectionRoutes.h"
#include "client/core/DaemonError.h"
#include "client/core/EngineHandle.h"
#include "client/plans/PlanRoutes.h"
#include "client/snapshots/SnapshotRoutes.h"
#include "features/runs/engine/ReleaseOnWorker.h"
#include "features/snapshots/text/SnapshotText.h"

#include <utility>

namespace pindrel {

/// The three reads of one load, applied in the fixed order runs, plans, connections as they arrive.
struct SnapshotsModel::LoadRound {
    // Empty until its read has come in, which may be before its turn to be applied.
    std::optional<Outcome<std::vector<SnapshotRun>>> runs;
    std::optional<Outcome<std::vector<SavedPlan>>> plans;
    std::optional<Outcome<int>> connections;
    int applied = 0; // reads applied so far
    bool over = false;
    std::stop_source stop; // ends the reads not awaited any more
    std::function<void()> then; // runs once the load has ended, either way
};

SnapshotsModel::SnapshotsModel(QObject* parent)
    : ScreenModel(parent), clock_(std::make_shared<BootAlarmClock>()), runs_(this), figures_(this)
{
    setClient(DaemonClient(std::nullopt, std::chrono::seconds(30)));
}

// The plans go to the worker here; the runs do the same in their own destructor.
SnapshotsModel::~SnapshotsModel() { releaseOnWorker(std::move(plans_)); }

QString SnapshotsModel::watchKey() const
{
    // Id and state together, so a run r1 that goes from state x to state y changes the key from
    // r1x to r1y, and setWatching starts the loop anew. New figures within one state leave the key
    // alone.
    return watching_ ? QString::fromStdString(watching_->runID + watching_->state) : QString();
}

void SnapshotsModel::setError(std::optional<QString> error)
{
    assignNotifying(this, error_, std::move(error), &SnapshotsModel::changed);
}

const SnapshotRun* SnapshotsModel::findRun(const QString& runID) const
{
    const std::string id = runID.toStdString();
    // The watched run comes first because it is read by id and need not be in the list. Either way
    // the pointer leads into the model's own state, so callers copy the run before they act on it.
    if (watching_ && watching_->runID == id)
        return &*watching_;
    return runs_.find(id);
}

// Runs `work(token)` with a token that stops when either the model's jobs or `local` stop.
template <class Call>
static auto linked(std::stop_token outer, std::stop_token local, Call call)
{
    // The source and both callbacks live on this stack frame, so the call must be done with the
    // token when it returns. If one of the tokens has already stopped, its callback runs while
    // being constructed and the call starts with a stopped token.
    std::stop_source both;
    std::stop_callback a(outer, [&] { both.request_stop(); });
    std::stop_callback b(local, [&] { both.request_stop(); });
    return call(both.get_token());
}

void SnapshotsModel::load()
{
    loadThen({});
}

void SnapshotsModel::loadThen(std::function<void()> then)
{
    // A counter, not a flag, because loads can overlap: with two running, the end of the first
    // brings it from 2 to 1 and loading stays true.
    ++loadsRunning_;
    emit changed();
    auto round = std::make_shared<LoadRound>();
    round->then = std::move(then);
    const DaemonClient client = *this->client();
    const std::string project = this->project().toStdString();
    const std::stop_token local = round->stop.get_token();
    // The three reads are started without waiting for one another. Their completions share the
    // round, which keeps it alive until the last of them is gone, and each stores its outcome
    // before calling applyLoad.
    jobs_.run(
        [client, project, local](std::stop_token stop) {
            return linked(stop, local, [&](std::stop_token t) { return pindrel::snapshots(client, project, t); });
        },
        [this, round](Outcome<std::vector<SnapshotRun>> o) {
            round->runs.emplace(std::move(o));
            applyLoad(round);
        });
    jobs_.run(
        [client, project, local](std::stop_token stop) {
            return linked(stop, local, [&](std::stop_token t) { return pindrel::plans(client, project, t); });
        },
        [this, round](Outcome<std::vector<SavedPlan>> o) {
            round->plans.emplace(std::move(o));
            applyLoad(round);
        });
    jobs_.run(
        [client, project, local](std::stop_token stop) {
            return linked(stop, local,
                          [&](std::stop_token t) { return static_cast<int>(pindrel::connections(client, project, t).size()); });
        },
        [this, round](Outcome<int> o) {
            round->connections.emplace(std::move(o));
            applyLoad(round);
        });
}

void SnapshotsModel::applyLoad(const std::shared_ptr<LoadRound>& round)
{
    // Reads that come in after a failure are dropped here, which also keeps the running count from
    // being lowered twice for one round.
    if (round->over)
        return;
    const auto fail = [&](std::exception_ptr e) {
        round->over = true;
        // Reaches the reads still under way through the local token that linked() joins to the
        // job's own.
        round->stop.request_stop();
        error_ = errorMessageText(e);
        // After a failed load only the failure shows, never an empty state.
        loaded_ = false;
        --loadsRunning_;
        emit changed();
        emit finished(QStringLiteral("load"));
        // Follow-up work runs after a failure too: a resumed run is still opened and a delete
        // still reports its end when the list could not be read.
        if (round->then)
            round->then();
    };
    // The steps are separate ifs so that one call can apply all that is ready. If connections and
    // plans arrive first, nothing is applied; when the runs come, the count goes 0, 1, 2, 3 in
    // that one call. A failure waits its turn as well: a failed plan read is reported once the
    // runs are in.
    if (round->applied == 0 && round->runs) {
        if (!round->runs->ok())
            return fail(round->runs->error());
        runs_.setRuns(std::move(round->runs->value()));
        round->applied = 1;
    }
    if (round->applied == 1 && round->plans) {
        if (!round->plans->ok())
            return fail(round->plans->error());
        releaseOnWorker(std::exchange(plans_, std::move(round->plans->value())));
        round->applied = 2;
    }
    if (round->applied == 2 && round->connections) {
        if (!round->connections->ok())
            return fail(round->connections->error());
        connectionCount_ = round->connections->value();
        round->applied = 3;
        // The round is closed and the state complete before the signals go out and the follow-up
        // runs, so both see a finished load.
        round->over = true;
        error_.reset();
        loaded_ = true;
        --loadsRunning_;
        emit changed();
        emit finished(QStringLiteral("load"));
        if (round->then)
            round->then();
        return;
    }
    // Reached while a read is still missing, so that what has been applied so far can be shown.
    emit changed();
}

void SnapshotsModel::watch(const QString& runID)
{
    // Opening A takes number 1 and then B number 2; when A's answer comes it finds 2 and leaves
    // the screen alone. It still reports its end.
    const std::uint64_t seq = ++watchSeq_;
    const DaemonClient client = *this->client();
    const std::string id = runID.toStdString();
    jobs_.run([client, id](std::stop_token stop) { return snapshot(client, id, stop); },
              [this, seq](Outcome<SnapshotRun> o) {
                  // Only the newest opening counts: a later one, or going back, supersedes this read.
                  if (seq == watchSeq_)
                      setWatching(o.ok() ? std::optional<SnapshotRun>(std::move(o.value())) : std::nullopt);
                  emit finished(QStringLiteral("watch"));
              });
}

void SnapshotsModel::stopWatching()
{
    // Makes an opening still under way outdated, or its answer would open the live view again.
    ++watchSeq_;
    setWatching(std::nullopt);
}

void SnapshotsModel::setWatching(std::optional<SnapshotRun> run)
{
    // An unchanged run emits nothing and leaves the follow loop as it is.
    if (run == watching_)
        return;
    watching_ = std::move(run);
    // Closing does not touch the figures, which keep the last run shown.
    if (watching_)
        figures_.show(*watching_);
    if (!resuming_.isEmpty() && watching_ && QString::fromStdString(watching_->runID) == resuming_) {
        resuming_.clear();
        emit changed();
    }
    emit watchingChanged();
    // A closed run has an empty key, so closing also comes through here and ends the loop. With
    // the same key the running loop carries on by itself.
    if (watchKey() != followKey_)
        restartFollow();
}

void SnapshotsModel::restartFollow()
{
    // The old loop's reads and alarm go first so that two loops never run side by side. The key is
    // stored before the new read starts, which is how the completion that led here sees that it
    // must not go on.
    followJobs_.restart();
    followAlarm_.reset();
    followKey_ = watchKey();
    // The first read is made at once, without waiting for the interval, and also for a settled
    // run; followNext then ends the loop.
    if (watching_)
        refreshWatched(true);
}

void SnapshotsModel::followNext()
{
    if (!watching_ || watching_->isSettled())
        return;
    // Set after an answer has been handled, not at a fixed beat, so a slow read delays the next
    // one instead of overlapping it.
    followAlarm_ = clock_->alarmAfter(kFollowInterval, [this] {
        followAlarm_.reset();
        refreshWatched(true);
    });
}

void SnapshotsModel::refreshWatched(bool loop, std::function<void()> done)
{
    // The callback runs even with no run open, because cancel reports its own end through it.
    if (!watching_) {
        if (done)
            done();
        return;
    }
    const std::string id = watching_->runID;
    const DaemonClient client = *this->client();
    auto finish = [this, id, loop, done](Outcome<SnapshotRun> o) {
        // A read that no longer answers the run on screen is dropped.
        if (!watching_ || watching_->runID != id) {
            if (done)
                done();
            emit finished(QStringLiteral("poll"));
            return;
        }
        // Taken before setWatching, which may restart the loop and change followKey_. If the state
        // moved on, the two differ below and this completion schedules nothing.
        const QString keyBefore = followKey_;
        if (o.ok()) {
            // Brings the list's row up to date with the live view, and has to come before the run
            // is moved out of the outcome below.
            runs_.replace(o.value());
            // The error is cleared only after missed reads. A good read with none before it leaves
            // the message of a failed stop, for instance, on screen.
            if (missedPolls_ >= 1) {
                missedPolls_ = 0;
                error_.reset();
                emit changed();
            }
            setWatching(std::move(o.value()));
        } else {
            ++missedPolls_;
            // The first and second miss in a row stay silent and keep the last figures; from the
            // third on, the text carries the count and the latest failure.
            if (missedPolls_ >= 3)
                error_ = snapshottext::staleText(missedPolls_, errorMessageText(o.error()));
            emit changed();
        }
        // A new key already started a loop of its own.
        if (loop && followKey_ == keyBefore)
            followNext();
        if (done)
            done();
        emit finished(QStringLiteral("poll"));
    };
    auto work = [client, id](std::stop_token stop) { return snapshot(client, id, stop); };
    // Loop reads go where restartFollow can drop them. A single read goes with the general jobs,
    // so a restart of the loop does not take its callback with it.
    if (loop)
        followJobs_.run(work, finish);
    else
        jobs_.run(work, finish);
}

void SnapshotsModel::cancel(const QString& runID)
{
    const DaemonClient client = *this->client();
    const std::string id = runID.toStdString();
    jobs_.run([client, id](std::stop_token stop) { cancelSnapshot(client, id, stop); },
              [this](Outcome<Done> o) {
                  // The watched run is read whether or not the stop succeeded, and it need not be
                  // the run that was stopped. The end of "cancel" is reported after that read, or
                  // at once when no run is open.
                  setError(o.ok() ? std::nullopt : std::optional<QString>(errorMessageText(o.error())));
                  refreshWatched(false, [this] { emit finished(QStringLiteral("cancel")); });
              });
}

void SnapshotsModel::loadThenWatch(const std::string& runID, std::function<void()> done)
{
    loadThen([this, runID, done] {
        // The number is taken after the load, not when the operation began, so this opening also
        // supersedes one requested while the load ran.
        const std::uint64_t seq = ++watchSeq_;
        const DaemonClient client = *this->client();
        jobs_.run([client, runID](std::stop_token stop) { return snapshot(client, runID, stop); },
                  [this, seq, done](Outcome<SnapshotRun> o) {
                      if (seq == watchSeq_)
                          setWatching(o.ok() ? std::optional<SnapshotRun>(std::move(o.value())) : std::nullopt);
                      done();
                  });
    });
}

void SnapshotsModel::start(const std::string& planID, bool clearTargets, const std::optional<std::string>& resumeRunID,
                           std::function<void(std::optional<std::string>)> done)
{
    const DaemonClient client = *this->client();
    const std::string project = this->project().toStdString();
    jobs_.run(
        [client, planID, project, clearTargets, resumeRunID](std::stop_token stop) {
            return startSnapshot(client, planID, project, clearTargets, resumeRunID, std::nullopt, stop);
        },
        [this, done](Outcome<StartedSnapshot> o) {
            // The callback gets no id when the start failed. Otherwise it gets the started run's
            // id after the load and the opening have ended, even if one of those failed.
            if (!o.ok()) {
                setError(errorMessageText(o.error()));
                done(std::nullopt);
                return;
            }
            setError(std::nullopt);
            const std::string runID = o.value().runID;
            loadThenWatch(runID, [done, runID] { done(runID); });
        });
}

void SnapshotsModel::resume(const SnapshotRun& run, std::function<void(std::optional<std::string>)> done)
{
    // Set before the request goes out, so the overload taking an id turns away a second press
    // until it is cleared.
    resuming_ = QString::fromStdString(run.runID);
    emit changed();
    auto finish = [this, done](std::optional<std::string> id) {
        // The button comes back once the resumed run is shown, or when nothing was resumed.
        if (!resuming_.isEmpty() && (!id || !watching_ || watching_->runID == *id)) {
            resuming_.clear();
            emit changed();
        }
        if (done)
            done(id);
        emit finished(QStringLiteral("resume"));
    };
    // A plan's run is started through its plan with the targets cleared and the old run's id
    // passed along; a run without a plan is continued under its own id.
    if (!run.planID.empty()) {
        start(run.planID, true, run.runID, finish);
        return;
    }
    const DaemonClient client = *this->client();
    const std::string project = this->project().toStdString();
    const std::string id = run.runID;
    jobs_.run([client, id, project](std::stop_token stop) { resumeSnapshot(client, id, project, stop); },
              [this, id, finish](Outcome<Done> o) {
                  if (!o.ok()) {
                      setError(errorMessageText(o.error()));
                      finish(std::nullopt);
                      return;
                  }
                  setError(std::nullopt);
                  loadThenWatch(id, [finish, id] { finish(id); });
              });
}

void SnapshotsModel::resume(const QString& runID)
{
    if (!resuming_.isEmpty())
        return;
    // Passes a copy, because the found run lies in the list or in watching_, and listeners of the
    // signals sent on the way may change either.
    if (const SnapshotRun* run = findRun(runID))
        resume(SnapshotRun(*run));
}

void SnapshotsModel::rename(const SnapshotRun& run, const QString& name)
{
    const DaemonClient client = *this->client();
    const std::string project = this->project().toStdString();
    const std::string id = run.runID;
    const std::string typed = name.toStdString();
    jobs_.run([client, id, project, typed](std::stop_token stop) { return nameSnapshot(client, id, project, typed, stop); },
              [this, id](Outcome<SnapshotRun> o) {
                  if (!o.ok()) {
                      setError(errorMessageText(o.error()));
                  } else {
                      // The answer is the renamed run itself, so the row and the live view are
                      // updated from it without a new load.
                      runs_.replace(o.value());
                      if (watching_ && watching_->runID == id)
                          setWatching(o.value());
                      setError(std::nullopt);
                  }
                  emit finished(QStringLiteral("rename"));
              });
}

void SnapshotsModel::rename(const QString& runID, const QString& name)
{
    if (const SnapshotRun* run = findRun(runID))
        rename(SnapshotRun(*run), name);
}

void SnapshotsModel::remove(const SnapshotRun& run)
{
    const DaemonClient client = *this->client();
    const std::string project = this->project().toStdString();
    const std::string id = run.runID;
    jobs_.run([client, id, project](std::stop_token stop) { deleteSnapshot(client, id, project, stop); },
              [this, id](Outcome<Done> o) {
                  if (!o.ok()) {
                      setError(errorMessageText(o.error()));
                      emit finished(QStringLiteral("delete"));
                      return;
                  }
                  // Checked when the answer comes, as another run may have been opened meanwhile.
                  // The number is raised so that an earlier opening still under way cannot bring
                  // the view back.
                  if (watching_ && watching_->runID == id) {
                      ++watchSeq_;
                      setWatching(std::nullopt);
                  }
                  // The row goes at once instead of waiting for the load. The error is cleared
                  // before that load starts, so a failure of the load itself stays visible.
                  runs_.remove(id);
                  setError(std::nullopt);
                  loadThen([this] { emit finished(QStringLiteral("delete")); });
              });
}

void SnapshotsModel::remove(const QString& runID)
{
    if (const SnapshotRun* run = findRun(runID))
        remove(SnapshotRun(*run));
}

} // namespace pindrel
