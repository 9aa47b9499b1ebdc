/*
 * Turns the page model's current record of one stream into the values a detail page binds to, and
 * loads that stream's activity and events beside it. The record getters look it up afresh through
 * stream() and give a default when there is none. A new model, plan or record leads to
 * streamUpdated(), which starts the history reads that are due and lets the notifier announce what
 * changed. User actions go out through the model, and callbacks that touch this object afterwards
 * hold a QPointer, since the page may be gone by then.
 */
#include "features/changecapture/detail/StreamDetail.h"

#include "client/cdc/CDCRoutes.h"
#include "client/core/DaemonError.h"
#include "client/core/EngineWork.h"
#include "features/changecapture/text/CDCText.h"
#include "features/runs/format/RunFormat.h"

#include <array>
#include <cmath>

namespace pindrel {

namespace {

// Indexed by levelIndex_, so the order must match the choices listed in the header: index 2 sends
// "warn", and index 0 sends no level at all.
const std::array<std::optional<std::string>, 4> kLevels{std::nullopt, "info", "warn", "error"};

// What one history read brings back. Activity can be present together with a failure, because it
// is read first; without a failure both lists are set.
struct History {
    std::optional<std::vector<CDCTableActivity>> activity;
    std::optional<std::vector<CDCEvent>> events;
    std::exception_ptr failure;
};

} // namespace

// The key lists fix the column order: reloadWith() fills its rows by position, so a column added
// or moved here has to change there too.
StreamDetail::StreamDetail(QObject* parent)
    : QObject(parent),
      activityRows_(new KeyedRows({"table", "inserted", "updated", "deleted", "fetched", "last"}, this)),
      eventRows_(new KeyedRows({"eventID", "time", "levelTitle", "levelRole", "levelDot", "type", "message"}, this))
{
}

StreamDetail::~StreamDetail()
{
    // Each kind of read has its own source, so all three are asked to stop before the object goes.
    cycleReload_.request_stop();
    planReload_.request_stop();
    ownReloads_.request_stop();
}

void StreamDetail::setModel(CDCModel* model)
{
    if (model_ == model)
        return;
    // Drops all connections from the old model to this object; without it the old model's changes
    // would go on calling streamUpdated().
    if (model_)
        model_->disconnect(this);
    model_ = model;
    if (model) {
        connect(model, &CDCModel::streamsChanged, this, &StreamDetail::streamUpdated);
        // Start and Resume depend on the plan being listed.
        connect(model, &CDCModel::plansChanged, this, [this] { shown_.notify(); });
    }
    emit modelChanged();
    streamUpdated();
}

void StreamDetail::setPlanID(const QString& planID)
{
    if (planID_ == planID)
        return;
    planID_ = planID;
    // Another stream: its own history, read anew.
    planReload_.request_stop();
    // A stop_source that has been stopped stays stopped, so the next stream's read needs a fresh
    // one.
    planReload_ = std::stop_source();
    // With no count remembered, streamUpdated() treats the next record as a first showing and
    // reads its history, even if its cycle count equals the old stream's.
    cycles_.reset();
    emit planIDChanged();
    streamUpdated();
}

void StreamDetail::setOwnerCheckObject(PresenceCheck* check)
{
    // Both pointers name the same check: checkObject_ is what the property reads back, check_ is
    // what setDeletes() asks.
    checkObject_ = check;
    check_ = check;
    emit modelChanged();
}

// Null when there is no model or it lists no stream for this plan. The pointer goes into the
// model's own vector, which a changed load replaces, so it is fetched per call and must not be
// kept.
const CDCStream* StreamDetail::stream() const { return model_ ? model_->stream(planID_.toStdString()) : nullptr; }

// The plan-keyed read runs when a stream is first shown; the cycle-keyed one each time its cycle count
// changes, replacing the one before.
void StreamDetail::streamUpdated()
{
    const auto* s = stream();
    // Opened at cycle 7, a stream is read twice, once per source. Another record at 7 reads
    // nothing; one at 8 stops the cycle read of 7 and starts a new one, leaving the plan read to
    // run.
    if (s && (!cycles_ || *cycles_ != s->cycles)) {
        const bool first = !cycles_.has_value();
        cycles_ = s->cycles;
        if (first)
            reloadWith(planReload_.get_token());
        cycleReload_.request_stop();
        cycleReload_ = std::stop_source();
        reloadWith(cycleReload_.get_token());
    }
    // Notified even when no read is due, because other figures in the record may have moved.
    shown_.notify();
}

// Only chooseLevel() writes levelIndex_, and it keeps it within 0 to 3, so the index needs no test
// here.
std::optional<std::string> StreamDetail::level() const { return kLevels[static_cast<std::size_t>(levelIndex_)]; }

void StreamDetail::reload() { reloadWith(ownReloads_.get_token()); }

void StreamDetail::reloadWith(std::stop_token reloads)
{
    if (!model_ || planID_.isEmpty())
        return;
    // Client, plan and level are copied so that the work does not reach back into this object or
    // the model.
    const DaemonClient client = *model_->client();
    const auto planID = planID_.toStdString();
    const auto level = this->level();
    runEngineWork(
        this, std::move(reloads),
        [client, planID, level](std::stop_token stop) {
            History h;
            try {
                // Activity goes first: if the events call then throws, the activity already stored
                // in h still reaches the page.
                h.activity = streamActivity(client, planID, stop);
                h.events = streamEvents(client, planID, level, stop);
            } catch (...) {
                h.failure = std::current_exception();
            }
            return h;
        },
        [this, level](Outcome<History> o) {
            // A reply for a level no longer chosen answers nothing on screen.
            if (level != this->level() || !o.ok())
                return;
            auto& h = o.value();
            if (h.activity) {
                // One clock reading serves the whole table, so rows with the same last activity
                // show the same age.
                const auto now = runs::now();
                std::vector<QVariantList> rows;
                for (const auto& a : *h.activity)
                    rows.push_back({QString::fromStdString(a.table), runformat::decimal(a.inserts), runformat::decimal(a.updates),
                                    runformat::decimal(a.deletes), cdctext::fetchShare(a),
                                    cdctext::since(a.lastActivityAt, now)});
                activityRows_->setRows(std::move(rows));
            }
            // The event rows of the last good read stay up beside the failure text. Past this
            // block h.events is known to be set.
            if (h.failure) {
                loadFailure_ = cdctext::historyUnreadable(QString::fromStdString(errorDescription(h.failure)));
                emit historyChanged();
                return;
            }
            std::vector<QVariantList> events;
            for (const auto& e : *h.events) {
                const auto pill = cdctext::levelPill(QString::fromStdString(e.level));
                events.push_back({QString::number(e.id), cdctext::eventTime(e.at), pill.title, int(pill.role), pill.dot,
                                  QString::fromStdString(e.type), QString::fromStdString(e.message)});
            }
            eventRows_->setRows(std::move(events));
            // A good read takes down the text of an earlier failure, and signals only if there was
            // one.
            if (!loadFailure_.isEmpty()) {
                loadFailure_.clear();
                emit historyChanged();
            }
        });
}

// An index outside 0 to 3 is ignored. Choosing the level already set emits no levelChanged but
// still reads again.
void StreamDetail::chooseLevel(int index)
{
    if (index < 0 || index >= int(kLevels.size()))
        return;
    if (levelIndex_ != index) {
        levelIndex_ = index;
        emit levelChanged();
    }
    reload();
}

QString StreamDetail::title() const
{
    const auto* s = stream();
    return s ? cdctext::planLabel(*s) : cdctext::detailTitle();
}

QString StreamDetail::subtitle() const
{
    const auto* s = stream();
    return s ? cdctext::subtitle(*s, runs::now()) : QString();
}

bool StreamDetail::following() const
{
    const auto* s = stream();
    return s && s->isFollowing();
}

bool StreamDetail::showsStop() const
{
    const auto* s = stream();
    return s && s->state == "running";
}

QString StreamDetail::startLabel() const
{
    const auto* s = stream();
    // A stream in hand implies a model, since stream() gives null without one, so model_ is used
    // untested after the first condition.
    if (!s || s->isFollowing() || !model_->plan(s->planID))
        return {};
    return cdctext::startLabel(s->isStranded());
}

// Not the plain opposite of showsStop(): with no stream both are false.
bool StreamDetail::showsRemove() const
{
    const auto* s = stream();
    return s && s->state != "running";
}

QString StreamDetail::removeTitle() const
{
    const auto* s = stream();
    return s ? cdctext::removeTitle(*s) : QString();
}

QString StreamDetail::lastError() const
{
    const auto* s = stream();
    return s && s->lastError ? QString::fromStdString(*s->lastError) : QString();
}

int StreamDetail::bannerRole() const
{
    const auto* s = stream();
    return s ? int(cdctext::stateBanner(*s).role) : int(StatusRole::neutral);
}

QString StreamDetail::bannerText() const
{
    const auto* s = stream();
    return s ? cdctext::stateBanner(*s).text : QString();
}

bool StreamDetail::showsActivity() const
{
    const auto* s = stream();
    return s && s->currentTable && !s->currentTable->empty();
}

// showsActivity() has already established that the stream exists and names a table, so both
// dereferences hold.
QString StreamDetail::sweeping() const { return showsActivity() ? cdctext::sweeping(QString::fromStdString(*stream()->currentTable)) : QString(); }

QString StreamDetail::activityDetail() const
{
    const auto* s = stream();
    return s ? cdctext::activityDetail(*s) : QString();
}

QString StreamDetail::sweepRate() const
{
    const auto* s = stream();
    // No rate can mean no stream, or a stream that gives none at this moment; both show as empty.
    const auto rate = s ? s->sweepRate(runs::now()) : std::nullopt;
    return rate ? cdctext::sweepRate(*rate) : QString();
}

QVariantList StreamDetail::metrics() const
{
    const auto* s = stream();
    if (!s)
        return {};
    return cdctext::detailMetrics(*s, runs::now());
}

bool StreamDetail::showsSchemaAlert() const
{
    const auto* s = stream();
    return s && s->schemaAlerts >= 1;
}

QString StreamDetail::schemaAlertLine() const
{
    const auto* s = stream();
    return s ? cdctext::schemaAlertLine(*s, runs::now()) : QString();
}

QString StreamDetail::schemaStatement() const
{
    const auto* s = stream();
    return s && s->schemaStatement ? QString::fromStdString(*s->schemaStatement) : QString();
}

QString StreamDetail::position() const
{
    const auto* s = stream();
    return s ? QString::fromStdString(s->position()) : QString();
}

QString StreamDetail::eventsScanned() const
{
    const auto* s = stream();
    return s ? runformat::decimal(s->eventsScanned) : QString();
}

QString StreamDetail::inserted() const
{
    const auto* s = stream();
    return s ? runformat::decimal(s->inserted) : QString();
}

QString StreamDetail::updated() const
{
    const auto* s = stream();
    return s ? runformat::decimal(s->updated) : QString();
}

QString StreamDetail::deleted() const
{
    const auto* s = stream();
    return s ? runformat::decimal(s->deleted) : QString();
}

bool StreamDetail::deletedWarns() const
{
    const auto* s = stream();
    return s && s->deleted >= 1;
}

bool StreamDetail::allowDeletes() const
{
    const auto* s = stream();
    return s && s->allowDeletes;
}

bool StreamDetail::disableFKChecks() const
{
    const auto* s = stream();
    return s && s->disableFKChecks;
}

void StreamDetail::stop()
{
    if (model_ && present())
        model_->stop(planID_.toStdString());
}

void StreamDetail::remove()
{
    if (!model_ || !present())
        return;
    // The model answers true only after its reload has ended, so removed follows that reload. A
    // refused removal answers false and emits nothing.
    model_->remove(planID_.toStdString(), [self = QPointer(this)](bool ok) {
        if (self && ok)
            emit self->removed();
    });
}

void StreamDetail::runRecheck()
{
    // Works on the plan, so no stream has to be present. busy_ holds off a second request until
    // the first is answered.
    if (!model_ || busy_)
        return;
    busy_ = true;
    emit recheckChanged();
    model_->recheckPlan(planID_.toStdString(), [self = QPointer(this)](std::optional<DriftReport> report) {
        if (!self)
            return;
        self->busy_ = false;
        // recheckPlan() stores its error in the model before it answers with nothing, so
        // errorText() already describes this failure.
        if (!report)
            self->recheck_ = self->model_ ? self->model_->errorText() : QString();
        else
            self->recheck_ = cdctext::recheckText(std::int64_t(report->applied().size()),
                                                  std::int64_t(report->needsAttention().size()));
        emit self->recheckChanged();
    });
}

void StreamDetail::acknowledge()
{
    if (model_ && present())
        model_->acknowledgeSchemaChange(planID_.toStdString());
}

// The queued wish outranks the one in flight, and that one the stored record. With deletes stored
// as off and a change to on in flight, switching the foreign key checks off asks for both on, so
// the pending change is not undone.
StreamDetail::Policy StreamDetail::latestPolicy() const
{
    if (policyQueued_)
        return *policyQueued_;
    if (policyInFlight_)
        return *policyInFlight_;
    const auto* s = stream();
    return s ? Policy{s->allowDeletes, s->disableFKChecks} : Policy{};
}

// Turning deletes off is requested without a check; turning them on waits for a confirmed one.
// With no check_ set, the wish to turn them on is dropped.
void StreamDetail::setDeletes(bool on)
{
    if (!model_ || !present())
        return;
    const bool fk = latestPolicy().disableFKChecks;
    if (!on)
        return requestPolicy({false, fk});
    if (!check_)
        return;
    check_->confirm(cdctext::deletesReason(), [self = QPointer(this), fk](PresenceOutcome outcome) {
        if (self && outcome.kind == PresenceOutcome::Kind::confirmed)
            self->requestPolicy({true, fk});
    });
}

void StreamDetail::setForeignKeyChecksOff(bool off)
{
    if (model_ && present())
        requestPolicy({latestPolicy().allowDeletes, off});
}

// One change in flight at a time; a wish made meanwhile waits and replaces any earlier waiting one.
void StreamDetail::requestPolicy(Policy policy)
{
    if (policyInFlight_) {
        policyQueued_ = policy;
        // The switches follow the queued wish at once, though nothing has been sent for it yet.
        shown_.notify();
        return;
    }
    sendPolicy(policy);
}

void StreamDetail::sendPolicy(Policy policy)
{
    // Set before the call, so that the switches show the wish and a further change is queued
    // behind it.
    policyInFlight_ = policy;
    shown_.notify();
    model_->setPolicy(planID_.toStdString(), policy.allowDeletes, policy.disableFKChecks,
                      [self = QPointer(this)](bool) {
                          if (!self)
                              return;
                          // After an accepted change the model has already run its reload, so the
                          // switches go back to the stored record. A refusal brings no reload, and
                          // they return to the value held before.
                          self->policyInFlight_.reset();
                          // The slot is emptied before sending, so the wish goes out once and a
                          // newer one can wait there. If the model is gone, the wish is dropped.
                          if (const auto next = std::exchange(self->policyQueued_, std::nullopt); next && self->model_)
                              return self->sendPolicy(*next);
                          self->shown_.notify();
                      });
}

} // namespace pindrel
