/*
 * Keeps one project's streams and saved plans and turns both into table rows. load() reads the two
 * lists, and advance() applies them in a fixed order before it reads the snapshot copies;
 * following repeats this with a pause chosen from what the streams are doing. Accepted stream
 * actions end in the same load, so the rows show what was read back and not what was asked for.
 * The list setters compare before they assign and signal only a change. streamAt_ and planAt_ hold
 * positions in the lists, so they must be rebuilt whenever a list is replaced.
 */
#include "features/changecapture/model/CDCModel.h"

#include "client/cdc/CDCRoutes.h"
#include "client/core/DaemonError.h"
#include "client/plans/PlanRoutes.h"
#include "client/snapshots/SnapshotRoutes.h"
#include "features/changecapture/text/CDCText.h"
#include "features/runs/engine/ReleaseOnWorker.h"
#include "features/runs/format/RunFormat.h"

#include <algorithm>
#include <utility>

namespace pindrel {

namespace {

// A plan is redrawn when anything the page shows of it changed, not only its revision.
bool samePlans(const std::vector<SavedPlan>& a, const std::vector<SavedPlan>& b)
{
    // The four-iterator form compares lengths too, so a plan added, dropped or moved counts as a
    // change.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const SavedPlan& x, const SavedPlan& y) {
        return x == y && x.name == y.name && x.sourceDatabase == y.sourceDatabase &&
               x.targetDatabase == y.targetDatabase;
    });
}

} // namespace

// State of one load(), shared by its callbacks; loads that overlap have a round each. The two
// outcomes stay empty until their read answers, streamsAssigned records that the streams were
// moved out, and over turns a late answer to an ended round into a no-op.
struct CDCModel::LoadRound {
    std::optional<Outcome<std::vector<CDCStream>>> streams;
    std::optional<Outcome<std::vector<SavedPlan>>> plans;
    bool streamsAssigned = false;
    bool over = false;
    std::function<void()> done;
};

// The key lists fix the column order that refreshStreamRows() and setPlans() fill by position.
// refreshPlanRows() reaches the snapshotting column by its index, 3, so moving it means changing
// that too.
CDCModel::CDCModel(QObject* parent)
    : ScreenModel(parent), clock_(std::make_shared<BootAlarmClock>()),
      streamRows_(new KeyedRows({"planID", "plan", "stateTitle", "stateRole", "position", "cycles", "rowsApplied",
                                  "deletes", "deletesRole", "action", "errorLine"},
                                 this)),
      unfollowedRows_(new KeyedRows({"planID", "name", "route", "snapshotting"}, this))
{
    // load() and the actions dereference client() without a test, so the model is given one from
    // the start.
    setClient(DaemonClient());
}

// Lets the plan list go the same way setPlans() does with a list it no longer needs.
CDCModel::~CDCModel() { releaseOnWorker(std::move(plans_)); }

// Gives copies in plan order, picked by the same test that refreshPlanRows() uses for the rows.
std::vector<SavedPlan> CDCModel::unfollowed() const
{
    std::vector<SavedPlan> out;
    for (const auto& p : plans_)
        if (!streamAt_.contains(p.id))
            out.push_back(p);
    return out;
}

// The result points into streams_ and holds only until setStreams() replaces the list. It is null
// for a plan that has no stream.
const CDCStream* CDCModel::stream(const std::string& planID) const
{
    const auto found = streamAt_.find(planID);
    return found == streamAt_.end() ? nullptr : &streams_[found->second];
}

// Bound by the same rule as stream(): the pointer ends with the next list that setPlans() takes
// in.
const SavedPlan* CDCModel::plan(const std::string& planID) const
{
    const auto found = planAt_.find(planID);
    return found == planAt_.end() ? nullptr : &plans_[found->second];
}

CDCModel::Pause CDCModel::followPause() const
{
    const auto any = [this](auto test) { return std::any_of(streams_.begin(), streams_.end(), test); };
    // The tests run in order and the first match decides: one stream with a table in hand gives
    // kBusyPause, whatever the others are doing. An empty table name counts as none.
    if (any([](const CDCStream& s) { return s.currentTable && !s.currentTable->empty(); }))
        return kBusyPause;
    if (any([](const CDCStream& s) { return s.state == "running" && s.liveHere; }))
        return kLivePause;
    return kIdlePause;
}

QStringList CDCModel::streamPlanIDs() const
{
    QStringList ids;
    for (const auto& s : streams_)
        ids << QString::fromStdString(s.planID);
    return ids;
}

// Needs a round that has succeeded, so neither a first load under way nor a failed one passes for
// an empty project.
bool CDCModel::showsEmpty() const { return loadedOnce_ && !loading_ && streams_.empty() && plans_.empty(); }

// Both reads work on copies of the client and project taken now, so a later change of either does
// not reach them. done may be empty; it is called when the round ends, on failure as on success.
void CDCModel::load(std::function<void()> done)
{
    setLoading(true);
    auto round = std::make_shared<LoadRound>();
    round->done = std::move(done);
    const auto client = *this->client();
    const auto project = this->project().toStdString();
    jobs_.run([client, project](std::stop_token stop) { return pindrel::streams(client, project, stop); },
              [this, round](Outcome<std::vector<CDCStream>> o) {
                  round->streams.emplace(std::move(o));
                  advance(round);
              });
    jobs_.run([client, project](std::stop_token stop) { return pindrel::plans(client, project, stop); },
              [this, round](Outcome<std::vector<SavedPlan>> o) {
                  round->plans.emplace(std::move(o));
                  advance(round);
              });
}

// Streams first, then plans, whichever arrives first; the first failure ends the round and abandons the
// other read. Then the snapshot copies, whose failure only means none is known to run.
void CDCModel::advance(const std::shared_ptr<LoadRound>& round)
{
    // Plans that arrive first wait in the round; the call made when the streams arrive then
    // handles both.
    if (round->over || !round->streams)
        return;
    const auto finish = [this, round](const std::exception_ptr& error) {
        round->over = true;
        // Counts rounds that ended, so failed ones are included.
        ++loadsEnded_;
        fail(error);
        setLoading(false);
        if (round->done)
            round->done();
    };
    if (!round->streams->ok())
        return finish(round->streams->error());
    // When the streams arrive before the plans, control comes here twice. The value is moved out
    // the first time, and assigning it again would replace the list with what the move left
    // behind.
    if (!round->streamsAssigned) {
        round->streamsAssigned = true;
        setStreams(std::move(round->streams->value()));
    }
    if (!round->plans)
        return;
    // By now this round's streams are already shown, while the earlier plans and snapshot marks
    // stay as they were.
    if (!round->plans->ok())
        return finish(round->plans->error());
    round->over = true;
    setPlans(std::move(round->plans->value()));
    const auto client = *this->client();
    const auto project = this->project().toStdString();
    // Only the running copies matter: they are picked out (and the rest let go) on the worker.
    jobs_.run(
        [client, project](std::stop_token stop) {
            // Keyed by plan: if a plan has two running copies, try_emplace keeps the one listed
            // first.
            std::map<std::string, SnapshotRun> running;
            for (auto& run : pindrel::snapshots(client, project, stop))
                if (run.state == "running")
                    running.try_emplace(run.planID, std::move(run));
            return running;
        },
        [this, round](Outcome<std::map<std::string, SnapshotRun>> o) {
            // A failed read only means that no copy is known to run.
            setSnapshotting(o.ok() ? std::move(o.value()) : std::map<std::string, SnapshotRun>());
            setError(std::nullopt);
            // showsEmpty() also depends on loadedOnce_, while setLoading() signals only a change
            // of loading_. The first success therefore signals by itself, in case another load had
            // already cleared the flag.
            const bool first = !loadedOnce_;
            loadedOnce_ = true;
            ++loadsEnded_;
            setLoading(false);
            if (first)
                emit shownChanged();
            if (round->done)
                round->done();
        });
}

void CDCModel::follow()
{
    // A repeated call must not start a second chain of rounds beside the first.
    if (following_)
        return;
    following_ = true;
    followRound();
}

void CDCModel::stopFollowing()
{
    // A round under way is not cancelled; it tests this flag at its end before it arms another.
    following_ = false;
    alarm_.reset();
}

// The next round is armed only when this one has ended, so rounds never overlap.
void CDCModel::followRound()
{
    // load() calls back after a failed round too, so following carries on through failures. The
    // pause is worked out at that moment, from the streams then held.
    load([this] {
        if (following_)
            alarm_ = clock_->alarmAfter(followPause(), [this] { followRound(); });
    });
}

// An action on one stream, then a reload that shows what came of it. A refused action is shown, and the list
// is read again after it too only when `reloadAfterRefusal`; `done` hears whether the action went through.
void CDCModel::actThenReload(std::function<void(std::stop_token)> action, bool reloadAfterRefusal,
                             std::function<void(bool)> done)
{
    jobs_.run(std::move(action), [this, reloadAfterRefusal, done = std::move(done)](Outcome<Done> o) {
        const bool ok = o.ok();
        if (ok)
            setError(std::nullopt);
        else
            fail(o.error());
        if (!ok && !reloadAfterRefusal) {
            if (done)
                done(false);
            return;
        }
        // ok is the action's own result: the caller hears it once the reload has ended, and a
        // failed reload does not turn it into false.
        load([done, ok] {
            if (done)
                done(ok);
        });
    });
}

// The caller learns that the action and its reload are over, but not whether the action was
// accepted. The wrapper passed on is itself never empty, so an empty done has to be tested inside
// it.
void CDCModel::stop(const std::string& planID, std::function<void()> done)
{
    const auto client = *this->client();
    actThenReload([client, planID](std::stop_token stop) { pindrel::stopStream(client, planID, stop); }, true,
                  [done = std::move(done)](bool) {
                      if (done)
                          done();
                  });
}

// A refusal answers false without a reload; true comes only after the reload has ended. An empty
// done is allowed, as actThenReload() tests it.
void CDCModel::remove(const std::string& planID, std::function<void(bool)> done)
{
    const auto client = *this->client();
    actThenReload([client, planID](std::stop_token stop) { pindrel::deleteStream(client, planID, stop); }, false,
                  std::move(done));
}

void CDCModel::acknowledgeSchemaChange(const std::string& planID, std::function<void()> done)
{
    const auto client = *this->client();
    // Reloads after a refusal as well, as stop() does, and likewise keeps the result from the
    // caller.
    actThenReload([client, planID](std::stop_token stop) { pindrel::acknowledgeSchemaChange(client, planID, stop); },
                  true, [done = std::move(done)](bool) {
                      if (done)
                          done();
                  });
}

// Unlike the stream actions, this does not reload the lists. done is called untested, so it must
// be set; after a failure it gets nothing, and the error is already stored for it to read.
void CDCModel::recheckPlan(const std::string& planID, std::function<void(std::optional<DriftReport>)> done)
{
    const auto client = *this->client();
    jobs_.run([client, planID](std::stop_token stop) { return pindrel::reconcilePlan(client, planID, false, stop); },
              [this, done = std::move(done)](Outcome<DriftReport> o) {
                  if (!o.ok()) {
                      fail(o.error());
                      return done(std::nullopt);
                  }
                  setError(std::nullopt);
                  done(std::move(o.value()));
              });
}

// Both settings go out in each call, so a caller that changes one has to pass the current value of
// the other.
void CDCModel::setPolicy(const std::string& planID, bool allowDeletes, bool disableFKChecks,
                         std::function<void(bool)> done)
{
    const auto client = *this->client();
    const auto project = this->project().toStdString();
    actThenReload(
        [client, planID, project, allowDeletes, disableFKChecks](std::stop_token stop) {
            pindrel::setStreamPolicy(client, planID, project, allowDeletes, disableFKChecks, stop);
        },
        false, std::move(done));
}

// A failure becomes the model's error, but a success leaves an earlier error standing, whereas
// recheckPlan() clears it. done must be set.
void CDCModel::readiness(const std::string& planID, std::function<void(std::optional<CDCReadiness>)> done)
{
    const auto client = *this->client();
    const auto project = this->project().toStdString();
    jobs_.run([client, planID, project](std::stop_token stop) { return pindrel::cdcReadiness(client, planID, project, stop); },
              [this, done = std::move(done)](Outcome<CDCReadiness> o) {
                  if (!o.ok()) {
                      fail(o.error());
                      return done(std::nullopt);
                  }
                  done(std::move(o.value()));
              });
}

// A failure reaches the caller only, as an empty result, and leaves the model's error alone. done
// must be set.
void CDCModel::snapshotPreflight(const std::string& planID,
                                 std::function<void(std::optional<SnapshotPreflight>)> done)
{
    const auto client = *this->client();
    const auto project = this->project().toStdString();
    jobs_.run(
        [client, planID, project](std::stop_token stop) { return pindrel::snapshotPreflight(client, planID, project, stop); },
        [done = std::move(done)](Outcome<SnapshotPreflight> o) {
            done(o.ok() ? std::optional(std::move(o.value())) : std::nullopt);
        });
}

// A refused start answers with nothing and without a reload. Otherwise done gets the run's ID
// after the reload, even if that reload failed.
void CDCModel::startSnapshot(const std::string& planID, bool allowDeletes, bool disableFKChecks,
                             std::function<void(std::optional<std::string>)> done)
{
    const auto client = *this->client();
    const auto project = this->project().toStdString();
    jobs_.run(
        [client, planID, project, allowDeletes, disableFKChecks](std::stop_token stop) {
            return pindrel::startSnapshot(client, planID, project, true, std::nullopt,
                                          FollowAfterSnapshot(allowDeletes, disableFKChecks), stop);
        },
        [this, done = std::move(done)](Outcome<StartedSnapshot> o) {
            if (!o.ok()) {
                fail(o.error());
                return done(std::nullopt);
            }
            // The ID is copied into the callback because o is gone once this handler returns,
            // which can be before the reload ends.
            load([done, runID = o.value().runID] { done(runID); });
        });
}

// Answers in the same way as remove(): false without a reload on refusal, true after one.
void CDCModel::start(const std::string& planID, bool allowDeletes, bool disableFKChecks, std::function<void(bool)> done)
{
    const auto client = *this->client();
    const auto project = this->project().toStdString();
    actThenReload(
        [client, planID, project, allowDeletes, disableFKChecks](std::stop_token stop) {
            pindrel::startStream(client, planID, project, allowDeletes, disableFKChecks, stop);
        },
        false, std::move(done));
}

void CDCModel::setLoading(bool loading)
{
    // showsEmpty() reads loading_, so a change of it has to be signalled there as well.
    if (assignNotifying(this, loading_, loading, &CDCModel::loadingChanged))
        emit shownChanged();
}

void CDCModel::setError(std::optional<QString> error)
{
    assignNotifying(this, error_, std::move(error), &CDCModel::errorChanged);
}

void CDCModel::fail(const std::exception_ptr& error) { setError(errorMessageText(error)); }

void CDCModel::setStreams(std::vector<CDCStream> streams)
{
    // An equal list stops here, so streamsChanged means that a record, or the order of the
    // records, differs.
    if (streams == streams_)
        return;
    // The old list is kept until the end of the call, because refreshStreamRows() compares against
    // it to decide which rows can stay.
    const std::vector<CDCStream> before = std::exchange(streams_, std::move(streams));
    std::unordered_map<std::string, std::size_t> at;
    for (std::size_t i = 0; i < streams_.size(); ++i)
        at.try_emplace(streams_[i].planID, i);
    // A stream's figures move on every read; which plans have a stream seldom does.
    const bool followedChanged = at.size() != streamAt_.size()
        || std::any_of(at.begin(), at.end(), [&](const auto& entry) { return !streamAt_.contains(entry.first); });
    // Replaced only after the comparison above. Equal size plus all new IDs known means the same
    // set: going from A, B to A, C leaves the size at 2, but C is unknown, so the plan rows are
    // redone. They read streamAt_ and so must come after this.
    streamAt_ = std::move(at);
    refreshStreamRows(&before);
    if (followedChanged)
        refreshPlanRows();
    emit streamsChanged();
    emit shownChanged();
}

void CDCModel::setPlans(std::vector<SavedPlan> plans)
{
    // A plan holds its whole mapping: the list not kept is freed on a worker.
    if (samePlans(plans, plans_)) {
        releaseOnWorker(std::move(plans));
        return;
    }
    releaseOnWorker(std::exchange(plans_, std::move(plans)));
    planAt_.clear();
    planRows_.clear();
    planRows_.reserve(plans_.size());
    for (std::size_t i = 0; i < plans_.size(); ++i) {
        const SavedPlan& p = plans_[i];
        planAt_.try_emplace(p.id, i);
        // Rows are stored at the index of their plan, since refreshPlanRows() takes planRows_[i]
        // for plans_[i]. The snapshotting column starts as false and is marked there.
        planRows_.push_back({QString::fromStdString(p.id), cdctext::planLabel(p), cdctext::route(p), false});
    }
    // Counts rows worked out from a record; rows kept or copied are not added.
    rowsBuilt_ += static_cast<int>(plans_.size());
    // The action column depends on whether the stream's plan is listed, which the stream record
    // does not tell. Rows of unchanged streams can therefore be out of date, and no earlier list
    // is passed for reuse.
    refreshStreamRows();
    refreshPlanRows();
    emit plansChanged();
    emit shownChanged();
}

void CDCModel::setSnapshotting(std::map<std::string, SnapshotRun> runs)
{
    if (runs == snapshotting_)
        return;
    snapshotting_ = std::move(runs);
    // Only the unfollowed rows carry the snapshot mark, so the stream rows are left alone.
    refreshPlanRows();
    emit snapshottingChanged();
}

// The rows shown are those of `before`, in its order: a stream that has not changed keeps its row.
void CDCModel::refreshStreamRows(const std::vector<CDCStream>* before)
{
    // Refers to the table's own rows, so the new ones are gathered apart and handed over at the
    // end.
    const std::vector<QVariantList>& shown = streamRows_->rows();
    std::vector<QVariantList> rows;
    rows.reserve(streams_.size());
    for (std::size_t i = 0; i < streams_.size(); ++i) {
        const CDCStream& s = streams_[i];
        // Reuse goes by index. When A, B, C becomes A, C, the row of A stays, but C is now
        // compared with B at index 1 and rebuilt. With no earlier list, each row is built anew.
        if (before && i < before->size() && i < shown.size() && (*before)[i] == s) {
            rows.push_back(shown[i]);
            continue;
        }
        ++rowsBuilt_;
        const auto state = cdctext::statePill(s);
        const auto deletes = cdctext::deletesPill(s);
        const QString action = cdctext::streamAction(s.state == "running", plan(s.planID) != nullptr);
        // The error is left off while the stream is following, even if its record still holds one.
        const bool showsError = s.lastError && !s.lastError->empty() && !s.isFollowing();
        rows.push_back({QString::fromStdString(s.planID), cdctext::planLabel(s), state.title, int(state.role), QString::fromStdString(s.position()),
                        QString::number(s.cycles), runformat::decimal(s.rowsApplied), deletes.title,
                        int(deletes.role), action, showsError ? QString::fromStdString(*s.lastError) : QString()});
    }
    streamRows_->setRows(std::move(rows));
}

// The plans' rows are worked out when the plans change; here they are only picked and marked.
void CDCModel::refreshPlanRows()
{
    std::vector<QVariantList> rows;
    rows.reserve(plans_.size());
    for (std::size_t i = 0; i < plans_.size(); ++i) {
        if (streamAt_.contains(plans_[i].id))
            continue;
        // This is a copy, so the mark set next stays out of planRows_, and a later refresh starts
        // again from false.
        rows.push_back(planRows_[i]);
        if (snapshotting_.contains(plans_[i].id))
            rows.back()[3] = true;
    }
    unfollowedRows_->setRows(std::move(rows));
}

} // namespace pindrel
