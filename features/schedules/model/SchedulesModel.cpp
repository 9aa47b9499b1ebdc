/*
 * Holds one project's schedules and plans for a QML screen and runs its engine calls as jobs whose
 * answers come back to the model. Once the component is complete and an engine and a project are
 * set, load() reads both lists side by side, finishLoad() joins the answers, and follow() arms the
 * alarm that repeats the schedules read. Writes leave the lists alone and, on success, end in a
 * fresh load(). Sweeps and single runs stay marked as busy until that load is over. The setters
 * emit the signals of derived values too; bodyChanged serves both body() and canSweep().
 */
#include "features/schedules/model/SchedulesModel.h"

#include "client/core/DaemonError.h"
#include "client/core/EngineHandle.h"
#include "client/plans/PlanRoutes.h"
#include "client/schedules/ScheduleRoutes.h"
#include "design/theme/StatusRole.h"
#include "features/schedules/text/ScheduleText.h"

#include <algorithm>

namespace pindrel {

namespace {

/// Plans compare by every field a schedule screen shows, so a renamed plan is redrawn.
bool samePlans(const std::vector<SavedPlan>& a, const std::vector<SavedPlan>& b)
{
    // The four-iterator form also compares lengths, so an added or removed plan counts as a
    // change, and so does a new order.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](const SavedPlan& x, const SavedPlan& y) {
        return x == y && x.name == y.name && x.sourceDatabase == y.sourceDatabase
            && x.targetDatabase == y.targetDatabase;
    });
}

} // namespace

/// One load's two reads, which may land in either order.
struct SchedulesModel::LoadState {
    bool finished = false;
    // Empty until its read has landed, which is how finishLoad() tells a missing answer from a
    // failed one.
    std::optional<Outcome<std::vector<DaemonSchedule>>> schedules;
    std::optional<Outcome<std::vector<SavedPlan>>> plans;
    Then then;
};

SchedulesModel::SchedulesModel(QObject* parent) : ScreenModel(parent), clock_(std::make_shared<BootAlarmClock>())
{
    // The calls below dereference client() without a check, so one is set from the start.
    setClient(DaemonClient(std::nullopt));
    rows_.setPlanName([this](const std::string& id) { return planName(QString::fromStdString(id)); });
}

SchedulesModel::~SchedulesModel() = default;

void SchedulesModel::projectReplaced()
{
    if (started_) {
        // Another project: nothing of the last one is shown or applied.
        jobs_.restart();
        alarm_.reset();
        started_ = false;
        // Cleared before the lists are emptied: their setters emit bodyChanged, and with the flag
        // still set body() would answer "noPlans" for a project that has not been read yet.
        loadSucceeded_ = false;
        setSchedules({});
        setPlans({});
        setLastSweep(std::nullopt);
        setLastRun(std::nullopt);
        // The jobs that would have removed these ids, or ended the sweep, belong to the last
        // project, so both busy states are reset by hand here.
        startingIDs_.clear();
        rows_.setStarting(startingIDs_);
        emit startingChanged();
        setSweeping(false);
        setError(std::nullopt);
        // Without a project the model stays stopped with started_ false, and the next project
        // comes in through maybeStart().
        if (!project().isEmpty())
            start();
        return;
    }
    maybeStart();
}

void SchedulesModel::componentComplete()
{
    // complete_ is true by default and only classBegin() clears it, so a model built from C++ need
    // not wait, while one built from QML holds back until its initial properties are set.
    complete_ = true;
    maybeStart();
}

void SchedulesModel::maybeStart()
{
    // Engine, project and completion may arrive in any order; each of them ends up here, and the
    // last one starts the model. started_ keeps a later call from starting a second refresh.
    if (complete_ && engine() && !project().isEmpty() && !started_)
        start();
}

void SchedulesModel::start()
{
    started_ = true;
    // load() runs its callback after a failure too, so the refresh begins even when the first read
    // failed.
    load([this] { follow(); });
}

// --- state -------------------------------------------------------------------------------------------

int SchedulesModel::enabledCount() const
{
    return static_cast<int>(std::count_if(schedules_.begin(), schedules_.end(),
                                          [](const DaemonSchedule& s) { return s.enabled; }));
}

QString SchedulesModel::enabledCountText() const { return scheduletext::enabledCountText(enabledCount()); }

QString SchedulesModel::body() const
{
    // A running load blanks the page only while there are no rows. If the schedules land before
    // the plans, the body is already "table", since loadSucceeded_ is still false and the
    // "noPlans" test is passed over.
    if (loading_ && schedules_.empty())
        return QStringLiteral("blank");
    // After a failed load only the failure shows, never an empty state it cannot vouch for.
    if (loadSucceeded_ && plans_.empty())
        return QStringLiteral("noPlans");
    if (schedules_.empty())
        return loadSucceeded_ ? QStringLiteral("empty") : QStringLiteral("blank");
    return QStringLiteral("table");
}

QString SchedulesModel::notice() const
{
    // The kind, text and role of the notice test the sweep first, so the three agree. sweep() and
    // runNow() clear both outcomes before they begin.
    if (lastSweep_)
        return QStringLiteral("sweep");
    return lastRun_ ? QStringLiteral("run") : QString();
}

QString SchedulesModel::noticeText() const
{
    if (lastSweep_)
        return scheduletext::sweepSentence(*lastSweep_);
    return lastRun_ ? scheduletext::runNoticeText(*lastRun_) : QString();
}

int SchedulesModel::noticeRole() const
{
    if (lastSweep_)
        return static_cast<int>(scheduletext::sweepRole(*lastSweep_));
    return static_cast<int>(lastRun_ ? scheduletext::runNoticeRole(*lastRun_) : StatusRole::info);
}

QString SchedulesModel::noticeRunID() const
{
    return lastRun_ && lastRun_->runID ? QString::fromStdString(*lastRun_->runID) : QString();
}

void SchedulesModel::setSchedules(std::vector<DaemonSchedule> schedules)
{
    // The refresh usually brings the same list back; stopping here spares the rows and the
    // bindings an update every 10 seconds.
    if (schedules == schedules_)
        return;
    schedules_ = std::move(schedules);
    rows_.setSchedules(schedules_);
    emit schedulesChanged();
    emit bodyChanged();
}

void SchedulesModel::setPlans(std::vector<SavedPlan> plans)
{
    if (samePlans(plans, plans_))
        return;
    plans_ = std::move(plans);
    // The rows cannot see that the names behind the lookup changed, so it is handed over again.
    // plans_ must already hold the new list, because the lookup reads it.
    rows_.setPlanName([this](const std::string& id) { return planName(QString::fromStdString(id)); });
    emit plansChanged();
    emit bodyChanged();
}

void SchedulesModel::setLoading(bool loading)
{
    if (assignNotifying(this, loading_, loading, &SchedulesModel::loadingChanged))
        emit bodyChanged();
}

void SchedulesModel::setError(std::optional<QString> error)
{
    assignNotifying(this, error_, std::move(error), &SchedulesModel::errorChanged);
}

void SchedulesModel::setSweeping(bool sweeping)
{
    if (sweeping_ == sweeping)
        return;
    sweeping_ = sweeping;
    emit sweepingChanged();
    // canSweep() depends on sweeping_ and is announced through bodyChanged.
    emit bodyChanged();
}

void SchedulesModel::setLastSweep(std::optional<SweepReport> report)
{
    lastSweep_ = std::move(report);
    emit noticeChanged();
}

void SchedulesModel::setLastRun(std::optional<SweepOutcome> outcome)
{
    lastRun_ = std::move(outcome);
    emit noticeChanged();
}

void SchedulesModel::fail(const std::exception_ptr& error)
{
    // Only the error line changes; the lists keep what was last read, so a table already on screen
    // stays there beside the message.
    setError(errorMessageText(error));
}

// --- reading -----------------------------------------------------------------------------------------

void SchedulesModel::load(Then then)
{
    setLoading(true);
    auto state = std::make_shared<LoadState>();
    state->then = std::move(then);
    // The jobs get their own copies of the client and the project, as they run off the GUI thread
    // and must not reach into the model.
    const DaemonClient client = *this->client();
    const std::string project = this->project().toStdString();
    jobs_.run([client, project](std::stop_token stop) { return pindrel::schedules(client, project, stop); },
              [this, state](Outcome<std::vector<DaemonSchedule>> outcome) {
                  // The schedules show at once, before the plans are in.
                  if (outcome.ok())
                      setSchedules(outcome.value());
                  // setSchedules() was given a copy because the outcome itself is moved here,
                  // where finishLoad() still needs its success or error.
                  state->schedules.emplace(std::move(outcome));
                  finishLoad(state);
              });
    jobs_.run([client, project](std::stop_token stop) { return pindrel::plans(client, project, stop); },
              [this, state](Outcome<std::vector<SavedPlan>> outcome) {
                  state->plans.emplace(std::move(outcome));
                  finishLoad(state);
              });
}

void SchedulesModel::finishLoad(const std::shared_ptr<LoadState>& state)
{
    // A failed schedules read ends the load at once; the plans read's answer is then dropped.
    if (state->finished || !state->schedules || (state->schedules->ok() && !state->plans))
        return;
    // Whichever read lands second finds the flag set if the load has already ended, so `then` runs
    // once per load.
    state->finished = true;
    if (!state->schedules->ok()) {
        loadSucceeded_ = false;
        fail(state->schedules->error());
    } else if (!state->plans->ok()) {
        loadSucceeded_ = false;
        fail(state->plans->error());
    } else {
        setPlans(std::move(state->plans->value()));
        loadSucceeded_ = true;
        setError(std::nullopt);
    }
    setLoading(false);
    // body() reads loadSucceeded_, which has no signal of its own. setPlans() is silent for equal
    // plans and setLoading() when the flag was already down, as after two overlapping loads.
    emit bodyChanged();
    // Called last, with the model settled, because the callback may start new work such as
    // follow().
    if (const Then then = std::move(state->then))
        then();
}

void SchedulesModel::follow()
{
    // One alarm is armed at a time, and the next only when the pass has its answer. Passes
    // therefore never overlap: a read that takes 3 seconds puts 13 seconds between two of them.
    alarm_ = clock_->alarmAfter(kRefresh, [this] { followPass(); });
}

void SchedulesModel::followPass()
{
    // The relative times follow the clock on every pass, whether or not the list changes or the read fails.
    rows_.refreshTimes();
    // Only the schedules are read again; a renamed plan shows after the next full load().
    const DaemonClient client = *this->client();
    const std::string project = this->project().toStdString();
    jobs_.run([client, project](std::stop_token stop) { return pindrel::schedules(client, project, stop); },
              [this](Outcome<std::vector<DaemonSchedule>> outcome) {
                  // A refresh replaces a changed list and never clears an error; the same error is not
                  // announced again.
                  if (outcome.ok())
                      setSchedules(std::move(outcome.value()));
                  else
                      fail(outcome.error());
                  // Armed after a failure as well, so the refresh outlives an engine that is away
                  // for a while.
                  follow();
              });
}

// --- writing -----------------------------------------------------------------------------------------

void SchedulesModel::afterWrite(std::exception_ptr error, Then then)
{
    // Callers pass outcome.error() without asking ok(), so a null pointer means success. `then`
    // runs either way: at once after a failure, otherwise when the reload has ended.
    if (error) {
        fail(error);
        if (then)
            then();
        return;
    }
    load(std::move(then));
}

void SchedulesModel::create(const NewSchedule& draft, std::function<void(bool)> done)
{
    const DaemonClient client = *this->client();
    const std::string project = this->project().toStdString();
    // `done` must not be empty, as it is called without a check, unlike a Then.
    jobs_.run([client, project, draft](std::stop_token stop) { return createSchedule(client, project, draft, stop); },
              [this, done = std::move(done)](Outcome<DaemonSchedule> outcome) {
                  if (!outcome.ok()) {
                      fail(outcome.error());
                      done(false);
                      return;
                  }
                  // The engine has stored the schedule by now, so `done` gets true even if this
                  // reload fails; that failure shows in the error line.
                  load([done] { done(true); });
              });
}

void SchedulesModel::update(const std::string& id, const NewSchedule& draft, std::function<void(bool)> done)
{
    const DaemonClient client = *this->client();
    const std::string project = this->project().toStdString();
    jobs_.run(
        [client, project, id, draft](std::stop_token stop) { return updateSchedule(client, project, id, draft, stop); },
        [this, done = std::move(done)](Outcome<DaemonSchedule> outcome) {
            if (!outcome.ok()) {
                fail(outcome.error());
                done(false);
                return;
            }
            load([done] { done(true); });
        });
}

void SchedulesModel::setEnabled(const QString& id, bool enabled, Then then)
{
    const DaemonClient client = *this->client();
    const std::string project = this->project().toStdString();
    const std::string scheduleID = id.toStdString();
    jobs_.run(
        [client, project, scheduleID, enabled](std::stop_token stop) {
            return setScheduleEnabled(client, project, scheduleID, enabled, stop);
        },
        [this, then = std::move(then)](Outcome<DaemonSchedule> outcome) { afterWrite(outcome.error(), then); });
}

void SchedulesModel::toggle(const QString& id)
{
    // Sends the opposite of the state last read; an id that is not listed does nothing.
    if (const auto s = schedule(id.toStdString()))
        setEnabled(id, !s->enabled);
}

void SchedulesModel::delete_(const QString& id, Then then)
{
    const DaemonClient client = *this->client();
    const std::string project = this->project().toStdString();
    const std::string scheduleID = id.toStdString();
    jobs_.run([client, project, scheduleID](std::stop_token stop) { deleteSchedule(client, project, scheduleID, stop); },
              [this, then = std::move(then)](Outcome<Done> outcome) { afterWrite(outcome.error(), then); });
}

void SchedulesModel::sweep(Then then)
{
    // A refused call returns without running `then`.
    if (sweeping_ || !startingIDs_.isEmpty())
        return;
    // Set before the job is queued, so a second call is refused while the first is still waiting
    // for its answer.
    setSweeping(true);
    setLastRun(std::nullopt);
    setLastSweep(std::nullopt);
    const DaemonClient client = *this->client();
    jobs_.run([client](std::stop_token stop) { return sweepSchedules(client, "manual", stop); },
              [this, then = std::move(then)](Outcome<SweepReport> outcome) {
                  // Runs at once after a failure but only after the reload on success, so
                  // sweeping_ stays set until the list shows what the sweep did.
                  auto finish = [this, then] {
                      setSweeping(false);
                      if (then)
                          then();
                  };
                  if (!outcome.ok()) {
                      fail(outcome.error());
                      finish();
                      return;
                  }
                  setLastSweep(std::move(outcome.value()));
                  load(finish);
              });
}

void SchedulesModel::runNow(const QString& id, Then then)
{
    // Other schedules may start side by side: while "a" is starting, runNow("b") goes ahead, but
    // runNow("a") and sweep() are refused.
    if (sweeping_ || startingIDs_.contains(id))
        return;
    startingIDs_.insert(id);
    rows_.setStarting(startingIDs_);
    emit startingChanged();
    emit bodyChanged();
    setLastSweep(std::nullopt);
    setLastRun(std::nullopt);
    const DaemonClient client = *this->client();
    const std::string project = this->project().toStdString();
    const std::string scheduleID = id.toStdString();
    jobs_.run([client, project, scheduleID](std::stop_token stop) { return runScheduleNow(client, project, scheduleID, stop); },
              [this, id, then = std::move(then)](Outcome<SweepOutcome> outcome) {
                  // The id stays in the set until the reload after the run has finished.
                  auto finish = [this, id, then] {
                      // Removes this id alone; other runs still in flight keep theirs, and sweep()
                      // stays refused until the set is empty.
                      startingIDs_.remove(id);
                      rows_.setStarting(startingIDs_);
                      emit startingChanged();
                      emit bodyChanged();
                      if (then)
                          then();
                  };
                  if (!outcome.ok()) {
                      fail(outcome.error());
                      finish();
                      return;
                  }
                  setLastRun(std::move(outcome.value()));
                  load(finish);
              });
}

// --- lookups -----------------------------------------------------------------------------------------

QString SchedulesModel::planName(const QString& id) const
{
    const std::string wanted = id.toStdString();
    for (const SavedPlan& plan : plans_)
        if (plan.id == wanted)
            return QString::fromStdString(plan.name);
    // Until the plans are in, or for a plan that is not listed, the id itself stands in for the
    // name.
    return id;
}

std::optional<DaemonSchedule> SchedulesModel::schedule(const std::string& id) const
{
    // The result is a copy, so it stays valid when a refresh replaces schedules_.
    for (const DaemonSchedule& s : schedules_)
        if (s.id == id)
            return s;
    return std::nullopt;
}

QString SchedulesModel::scheduleName(const QString& id) const
{
    const auto s = schedule(id.toStdString());
    return s ? QString::fromStdString(s->name) : QString();
}

QString SchedulesModel::deleteTitle(const QString& id) const { return scheduletext::deleteTitle(scheduleName(id)); }

} // namespace pindrel
