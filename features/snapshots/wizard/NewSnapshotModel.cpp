/*
 * Runs the wizard through its endpoints, scope and confirm steps, with three child models holding
 * the choices and the preflight. A changed choice drops the preflight and reloads the lists that
 * depend on it; requests run as jobs, and their answers are checked against the present choices
 * before they are stored. Leaving the scope step freezes the table list, asks for a preflight of
 * the whole request and moves on when the answer is in. Starting requires a preflight that matches
 * the request as it stands, and then sends that request. The flags busy_ and starting_ hold back a
 * start while other work or an earlier start is under way.
 */
#include "features/snapshots/wizard/NewSnapshotModel.h"

#include "client/connections/ConnectionRoutes.h"
#include "client/core/DaemonError.h"
#include "client/core/EngineHandle.h"
#include "client/schema/SchemaRoutes.h"
#include "client/snapshots/AdHocSnapshotRoutes.h"
#include "features/snapshots/text/WizardText.h"

namespace pindrel {

// The scope model is given ends_, and the confirm model both of the others, so the members have to
// be initialised in this order.
NewSnapshotModel::NewSnapshotModel(QObject* parent)
    : ScreenModel(parent), ends_(new SnapshotEndpointsModel(this)), scope_(new SnapshotScopeModel(ends_, this)),
      confirm_(new SnapshotConfirmModel(ends_, scope_, this))
{
    // The loaders dereference client() without testing it, so a client is set before any of the
    // handlers below can run.
    setClient(DaemonClient(std::nullopt, kTimeout));

    // What each choice of the ends calls for: the lists it depends on read again, and what was worked out
    // from the earlier choice dropped.
    connect(ends_, &SnapshotEndpointsModel::sourceChosen, this, [this] {
        scope_->clearTables();
        clearPreflight();
        loadDatabases(Side::source);
    });
    // The source's table list doesn't depend on the target, so it stays.
    connect(ends_, &SnapshotEndpointsModel::targetChosen, this, [this] {
        clearPreflight();
        loadDatabases(Side::target);
    });
    connect(ends_, &SnapshotEndpointsModel::sourceDatabaseChosen, this, [this] {
        scope_->clearSelection();
        clearPreflight();
        loadTables();
    });
    // No list hangs on the target database; only the preflight goes out of date.
    connect(ends_, &SnapshotEndpointsModel::targetDatabaseChosen, this, [this] { clearPreflight(); });
    // Both sides now name a different server, so both database lists are read again. The tables
    // are asked for here as well, and loadTables does nothing if the new source has no database
    // chosen.
    connect(ends_, &SnapshotEndpointsModel::endsSwapped, this, [this] {
        scope_->clearTables();
        clearPreflight();
        loadDatabases(Side::source);
        loadDatabases(Side::target);
        loadTables();
    });
    // The mode is part of the request, so a preflight for the old mode no longer answers it. The
    // new one is asked for with the tables frozen at the last advance.
    connect(scope_, &SnapshotScopeModel::modeChanged, this, [this] {
        emit stepChanged();
        refreshPreflight();
    });

    // canAdvance and canStart read the step, the work flags and the three child models, so a
    // change in any of these is passed on as readinessChanged. A new condition in those methods
    // needs its signal connected here too, or the button keeps its old state.
    for (const auto changed : {&NewSnapshotModel::stepChanged, &NewSnapshotModel::workChanged})
        connect(this, changed, this, &NewSnapshotModel::readinessChanged);
    connect(ends_, &SnapshotEndpointsModel::endpointsChanged, this, &NewSnapshotModel::readinessChanged);
    connect(scope_, &SnapshotScopeModel::selectionChanged, this, &NewSnapshotModel::readinessChanged);
    connect(scope_, &SnapshotScopeModel::modeChanged, this, &NewSnapshotModel::readinessChanged);
    connect(confirm_, &SnapshotConfirmModel::confirmChanged, this, &NewSnapshotModel::readinessChanged);
    connect(confirm_, &SnapshotConfirmModel::preflightChanged, this, &NewSnapshotModel::readinessChanged);
}

// startWithPresenceCheck consults check_. With a null check, a start that needs confirmation is
// refused and not let through.
void NewSnapshotModel::setOwnerCheckObject(PresenceCheck* check)
{
    checkObject_ = check;
    check_ = check;
    emit inputsChanged();
}

// The opener is the screen that receives a started run if the wizard is gone by the time the
// engine answers.
void NewSnapshotModel::setOpener(SnapshotsModel* opener)
{
    if (opener == opener_)
        return;
    opener_ = opener;
    emit inputsChanged();
}

// Emits nothing itself. Callers follow it with setWork(false), so the text is already in place
// when workChanged goes out.
void NewSnapshotModel::fail(const std::exception_ptr& error)
{
    error_ = QString::fromStdString(errorDescription(error));
}

void NewSnapshotModel::setStep(Step step)
{
    step_ = step;
    emit stepChanged();
}

void NewSnapshotModel::setWork(bool busy)
{
    busy_ = busy;
    emit workChanged();
}

// The tables come from tables_, the copy made by advance, and not from the live selection. Ticking
// a table in the scope step therefore changes the request only after the next advance.
AdHocSnapshotRequest NewSnapshotModel::request() const
{
    AdHocSnapshotRequest r;
    r.sourceConnectionID = ends_->sourceID();
    r.sourceDatabase = ends_->sourceDatabase();
    r.targetConnectionID = ends_->targetID();
    r.targetDatabase = ends_->targetDatabase();
    r.createDatabase = ends_->createsDatabase();
    r.tables = tables_;
    r.mode = scope_->mode();
    r.confirm = confirm_->confirm();
    return r;
}

// Blanks the typed confirmation in a copy. Preflights are sent and compared in this form, so
// typing the confirmation doesn't make the preflight look out of date.
AdHocSnapshotRequest NewSnapshotModel::checked(AdHocSnapshotRequest request)
{
    request.confirm.clear();
    return request;
}

// The counter catches what comparing requests can't: after going from database A to B and back to
// A, the request equals the first one again while that first answer may still be on its way.
void NewSnapshotModel::clearPreflight()
{
    confirm_->clearPreflight();
    // A preflight still in flight answers a request that is gone.
    ++preflightSeq_;
}

void NewSnapshotModel::load()
{
    setWork(true);
    const DaemonClient client = *this->client();
    const std::string project = this->project().toStdString();
    // The work captures copies of the client and project and not the model, so it touches no
    // member while it runs. The other loaders follow the same pattern.
    jobs_.run([client, project](std::stop_token stop) { return pindrel::connections(client, project, stop); },
              [this](Outcome<std::vector<DaemonConnection>> o) {
                  if (o.ok()) {
                      ends_->setConnections(std::move(o.value()));
                      error_.reset();
                  } else {
                      fail(o.error());
                  }
                  setWork(false);
              });
}

void NewSnapshotModel::loadDatabases(Side side)
{
    const std::string id = side == Side::source ? ends_->sourceID() : ends_->targetID();
    // With no connection chosen there is nothing to ask, so the list is emptied at once without a
    // request.
    if (id.empty()) {
        ends_->setDatabases(side, id, {});
        return;
    }
    setWork(true);
    const DaemonClient client = *this->client();
    const std::string project = this->project().toStdString();
    jobs_.run([client, id, project](std::stop_token stop) { return pindrel::databases(client, id, project, stop); },
              [this, side, id](Outcome<std::vector<std::string>> o) {
                  if (o.ok()) {
                      QStringList names;
                      for (const std::string& n : o.value())
                          names << QString::fromStdString(n);
                      // A list for a connection that is no longer chosen is dropped.
                      ends_->setDatabases(side, id, std::move(names));
                      error_.reset();
                  } else {
                      fail(o.error());
                  }
                  setWork(false);
              });
}

void NewSnapshotModel::loadTables()
{
    const std::string id = ends_->sourceID();
    const std::string database = ends_->sourceDatabase();
    if (id.empty() || database.empty())
        return;
    setWork(true);
    const DaemonClient client = *this->client();
    const std::string project = this->project().toStdString();
    jobs_.run([client, id, database, project](std::stop_token stop) { return pindrel::tables(client, id, database, project, stop); },
              [this, id, database](Outcome<std::vector<SourceTable>> o) {
                  if (o.ok()) {
                      // Both values were captured when the request went out. If the user has since
                      // picked another server or database, the late list is ignored, so tables of
                      // one database never appear under another.
                      if (ends_->sourceID() == id && ends_->sourceDatabase() == database)
                          scope_->setSourceTables(std::move(o.value()));
                      error_.reset();
                  } else {
                      fail(o.error());
                  }
                  setWork(false);
              });
}

bool NewSnapshotModel::canAdvance() const
{
    switch (step_) {
    case Step::endpoints:
        return ends_->canLeave();
    case Step::scope:
        return scope_->canLeave();
    case Step::confirm:
        return canStart();
    }
    return false;
}

// The preflight must belong to this very request, the confirmation must be satisfied, and nothing
// may be loading or starting. After a change of mode this stays false until the new preflight has
// arrived.
bool NewSnapshotModel::canStart() const
{
    return confirm_->answers(checked(request())) && confirm_->confirmationSatisfied() && !busy_ && !starting_;
}

void NewSnapshotModel::advance()
{
    switch (step_) {
    case Step::endpoints:
        if (ends_->canLeave())
            setStep(Step::scope);
        return;
    case Step::scope:
        // From here on the request uses this copy, so it has to be taken before the preflight is
        // asked for. tables_ has no signal of its own, hence the readinessChanged after it.
        tables_ = scope_->chosenTables();
        emit readinessChanged();
        // The step changes when the answer arrives, whether it succeeded or failed; after a
        // failure the confirm step opens without a preflight and canStart has nothing to match.
        refreshPreflight([this] { setStep(Step::confirm); });
        return;
    case Step::confirm:
        return;
    }
}

// Keeps the frozen tables and the preflight; leaving the scope step again replaces the tables and
// asks for a new preflight.
void NewSnapshotModel::back()
{
    if (step_ == Step::endpoints)
        return;
    setStep(step_ == Step::confirm ? Step::scope : Step::endpoints);
}

void NewSnapshotModel::refreshPreflight()
{
    refreshPreflight({});
}

// The callback runs at once when the endpoints are incomplete and no request is made, and
// otherwise after the answer, on success and failure alike.
void NewSnapshotModel::refreshPreflight(std::function<void()> then)
{
    if (!ends_->canLeave()) {
        if (then)
            then();
        return;
    }
    // If request 4 is followed by request 5, the late answer to 4 finds the counter at 5 and isn't
    // stored.
    const std::uint64_t seq = ++preflightSeq_;
    const AdHocSnapshotRequest sent = checked(request());
    setWork(true);
    const DaemonClient client = *this->client();
    const std::string project = this->project().toStdString();
    jobs_.run([client, sent, project](std::stop_token stop) { return adHocPreflight(client, sent, project, stop); },
              [this, seq, sent, then](Outcome<AdHocPreflight> o) {
                  // Only the newest preflight of the request as it still stands is kept.
                  const bool current = seq == preflightSeq_ && checked(request()) == sent;
                  if (o.ok()) {
                      if (current)
                          confirm_->setPreflight(std::move(o.value()), sent);
                      error_.reset();
                  } else {
                      // An outdated failure leaves the newer preflight in place, though its error
                      // text is still recorded.
                      if (current)
                          confirm_->clearPreflight();
                      fail(o.error());
                  }
                  // Work ends before the callback, so a step change made there is already seen
                  // with busy_ false.
                  setWork(false);
                  if (then)
                      then();
              });
}

// The callback gets no run ID both when the start isn't allowed and when the engine fails; only
// the second case sets an error text.
void NewSnapshotModel::start(std::function<void(std::optional<std::string>)> done)
{
    if (!canStart()) {
        done(std::nullopt);
        return;
    }
    send(request(), std::move(done));
}

// Sends the request exactly as given and repeats no checks, so callers must have tested canStart
// first.
void NewSnapshotModel::send(const AdHocSnapshotRequest& sent, std::function<void(std::optional<std::string>)> done)
{
    setWork(true);
    const DaemonClient client = *this->client();
    const std::string project = this->project().toStdString();
    // A start runs to its answer even when the wizard closes meanwhile: the engine starts the run all the
    // same, so the answer then goes to the screen, which opens the run.
    const QPointer<NewSnapshotModel> self(this);
    const QPointer<SnapshotsModel> opener(opener_);
    // With an opener as receiver, the answer can still be delivered after this model is destroyed;
    // without one the model has to receive it itself.
    QObject* receiver = opener ? static_cast<QObject*>(opener) : this;
    runEngineWork(
        receiver, {}, [client, sent, project](std::stop_token stop) { return startAdHocSnapshot(client, sent, project, stop); },
        [self, opener, done](Outcome<StartedSnapshot> o) {
            // The wizard is gone, so its callback isn't called: a started run is handed to the
            // opener, and a failure ends here.
            if (!self) {
                if (o.ok() && opener)
                    opener->watch(QString::fromStdString(o.value().runID));
                return;
            }
            std::optional<std::string> runID;
            if (o.ok()) {
                runID = o.value().runID;
                self->error_.reset();
            } else {
                self->fail(o.error());
            }
            // The callback comes last because it can lead to the started signal, whose handlers
            // may close the wizard; nothing of the model is used after it.
            self->setWork(false);
            done(runID);
        });
}

void NewSnapshotModel::startWithPresenceCheck()
{
    // One start at a time, from the press until the engine answers; what is sent is what stood at the press.
    if (starting_ || !canStart())
        return;
    // Set before the owner check is asked, because busy_ only becomes true in send. Without it a
    // second press during the prompt would start a second run.
    starting_ = true;
    emit workChanged();
    const AdHocSnapshotRequest sent = request();
    QPointer<NewSnapshotModel> self(this);
    const auto go = [self, sent] {
        if (!self)
            return;
        self->send(sent, [self](std::optional<std::string> runID) {
            if (!self)
                return;
            self->starting_ = false;
            emit self->workChanged();
            if (runID)
                emit self->started(QString::fromStdString(*runID));
        });
    };
    // Releases starting_ so the user can try again, and sets the text before the signal so that
    // listeners read the new one.
    const auto refused = [self](const QString& text) {
        if (!self)
            return;
        self->starting_ = false;
        self->error_ = text;
        emit self->workChanged();
    };
    const std::optional<AdHocPreflight>& preflight = confirm_->preflight();
    // The owner is asked only when the confirm model says confirmation is needed; other starts go
    // straight to the engine.
    if (!confirm_->needsConfirmation() || !preflight) {
        go();
        return;
    }
    if (!check_) {
        refused(snapshottext::identityUnavailable(snapshottext::noOwnerCheck()));
        return;
    }
    check_->confirm(snapshottext::presenceReason(*preflight), [go, refused](PresenceOutcome outcome) {
        // Each outcome ends in go or refused. Both lead to starting_ being released, go once the
        // engine has answered, so a new kind must call one of them or the wizard stays locked.
        switch (outcome.kind) {
        case PresenceOutcome::Kind::confirmed:
            go();
            return;
        case PresenceOutcome::Kind::cancelled:
            refused(snapshottext::notConfirmed());
            return;
        case PresenceOutcome::Kind::unavailable:
            refused(snapshottext::identityUnavailable(outcome.message));
            return;
        }
    });
}

QVariantList NewSnapshotModel::railSteps() const
{
    return snapshottext::railSteps(stepIndex());
}

QString NewSnapshotModel::stepText() const
{
    return snapshottext::stepText(stepIndex());
}

QString NewSnapshotModel::primaryTitle() const
{
    return snapshottext::primaryTitle(step_ == Step::confirm);
}

// Switches at the same step as primaryTitle, so the icon and the label of the button change
// together.
QString NewSnapshotModel::primarySymbol() const
{
    return step_ == Step::confirm ? QStringLiteral("play.fill") : QStringLiteral("arrow.right");
}

} // namespace pindrel
