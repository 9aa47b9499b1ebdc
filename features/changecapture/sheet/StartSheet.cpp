/*
 * Takes one plan from its checks to a running capture or copy. open clears what the last plan left
 * and asks the model for readiness, whose answer decides whether a preflight is asked for too; the
 * two answers then enable start and runSnapshot. Both of these capture the settings, lock the form
 * through the shared progress flags, ask the owner where needed and pass the request to the model.
 * Replies can come late, so they hold a guarded pointer to the sheet. The model must be set before
 * open.
 */
#include "features/changecapture/sheet/StartSheet.h"

#include "features/changecapture/text/CDCText.h"

namespace pindrel {

StartSheet::StartSheet(QObject* parent) : QObject(parent) {}

void StartSheet::setModel(CDCModel* model)
{
    if (model_ == model)
        return;
    model_ = model;
    emit modelChanged();
}

void StartSheet::setOwnerCheckObject(PresenceCheck* check)
{
    // The property reads back checkObject_, while both starts confirm through check_, which
    // setOwnerCheck can set alone.
    checkObject_ = check;
    check_ = check;
    emit ownerCheckChanged();
}

void StartSheet::open(const QString& planID)
{
    if (!model_)
        return;
    const auto* plan = model_->plan(planID.toStdString());
    // A copy, so the sheet's plan holds steady when the model reloads its list. A plan the model
    // does not know still opens, as an empty record carrying the asked id.
    plan_ = plan ? *plan : SavedPlan{};
    plan_.id = planID.toStdString();
    readiness_.reset();
    preflight_.reset();
    allowDeletes_ = disableFKChecks_ = busy_ = snapshotting_ = false;
    refusal_.reset();
    // Signals go out only after every field is reset, so a binding woken by one cannot read the
    // last plan's value in another.
    emit planChanged();
    emit readinessChanged();
    emit preflightChanged();
    emit allowDeletesChanged();
    emit disableFKChecksChanged();
    emit progressChanged();
    emit refusalChanged();
    emit actionsChanged();
    model_->readiness(plan_.id, [self = QPointer(this), id = plan_.id](std::optional<CDCReadiness> r) {
        // The sheet may have been opened for another plan since the request; the ids then differ
        // and the answer is dropped. The preflight's reply repeats the test for the same reason.
        if (!self || self->plan_.id != id || !r)
            return;
        self->readiness_ = std::move(r);
        emit self->readinessChanged();
        emit self->actionsChanged();
        // A copy is offered unless a snapshot exists and the source cannot be followed.
        if (!self->readiness_->hasSnapshot || self->readiness_->followable)
            self->model_->snapshotPreflight(id, [self, id](std::optional<SnapshotPreflight> p) {
                if (!self || self->plan_.id != id || !p)
                    return;
                self->preflight_ = std::move(p);
                emit self->preflightChanged();
                emit self->actionsChanged();
            });
    });
}

QString StartSheet::title() const { return cdctext::followTitle(plan_); }

QString StartSheet::subtitle() const { return cdctext::route(plan_); }

QString StartSheet::readinessCase() const
{
    if (!readiness_)
        return {};
    // Tested before followable, so a plan without a snapshot is "missing" even when its source can
    // be followed.
    if (!readiness_->hasSnapshot)
        return "missing";
    return readiness_->followable ? "ready" : "blocked";
}

QString StartSheet::readyText() const { return readiness_ ? cdctext::readySentence(*readiness_) : QString(); }

QString StartSheet::problemText() const
{
    if (!readiness_)
        return {};
    return readiness_->problem ? QString::fromStdString(*readiness_->problem) : cdctext::notFollowable();
}

QString StartSheet::remedyText() const
{
    return readiness_ && readiness_->remedy ? QString::fromStdString(*readiness_->remedy) : QString();
}

QStringList StartSheet::logProblems() const
{
    QStringList out;
    if (readiness_)
        for (const auto& p : readiness_->logProblems)
            out << QString::fromStdString(p);
    return out;
}

bool StartSheet::showsMetrics() const { return readiness_ && readiness_->hasSnapshot && readiness_->followable; }

QVariantList StartSheet::metrics() const
{
    // Also guards the dereference below: showsMetrics is true only when readiness_ holds a value.
    if (!showsMetrics())
        return {};
    return cdctext::readinessMetrics(*readiness_);
}

QString StartSheet::summary() const { return preflight_ ? cdctext::snapshotSummary(*preflight_, plan_) : QString(); }

void StartSheet::setAllowDeletes(bool on)
{
    // Writes are ignored while a start or copy runs, which keeps the switches showing the values
    // captured at the press.
    if (!settingsEnabled() || on == allowDeletes_)
        return;
    allowDeletes_ = on;
    emit allowDeletesChanged();
    // The refusal answered a request with the former setting, so it goes once the setting changes.
    setRefusal(std::nullopt);
}

void StartSheet::setDisableFKChecks(bool off)
{
    if (!settingsEnabled() || off == disableFKChecks_)
        return;
    disableFKChecks_ = off;
    emit disableFKChecksChanged();
    setRefusal(std::nullopt);
}

QString StartSheet::deletesNote() const
{
    return cdctext::deletesNote(allowDeletes_);
}

QString StartSheet::foreignKeyNote() const
{
    return cdctext::foreignKeyNote(disableFKChecks_);
}

bool StartSheet::canStart() const
{
    // Testing both flags makes capture and copy exclude each other; canCopy tests the same two.
    return !busy_ && !snapshotting_ && readiness_ && readiness_->followable && readiness_->hasSnapshot;
}

void StartSheet::setRefusal(std::optional<QString> refusal)
{
    if (refusal_ == refusal)
        return;
    refusal_ = std::move(refusal);
    emit refusalChanged();
}

void StartSheet::setProgress(bool busy, bool snapshotting)
{
    if (busy_ == busy && snapshotting_ == snapshotting)
        return;
    busy_ = busy;
    snapshotting_ = snapshotting;
    emit progressChanged();
    emit actionsChanged();
}

void StartSheet::start()
{
    if (!model_ || !canStart())
        return;
    // The request as it stands at the press is the one authorised and sent.
    const bool deletes = allowDeletes_;
    const bool foreignKeys = disableFKChecks_;
    const auto id = plan_.id;
    // Raised before the owner is asked, so a second press while the question is open fails
    // canStart.
    setProgress(true, snapshotting_);
    setRefusal(std::nullopt);
    const auto send = [self = QPointer(this), id, deletes, foreignKeys] {
        self->model_->start(id, deletes, foreignKeys, [self](bool ok) {
            if (!self)
                return;
            self->setProgress(false, self->snapshotting_);
            if (ok) {
                emit self->done();
                return;
            }
            self->setRefusal(self->model_ ? self->model_->errorText() : QString());
        });
    };
    // Without deletes the request goes straight to the model, whatever foreignKeys holds.
    if (!deletes)
        return send();
    if (!check_) {
        setProgress(false, snapshotting_);
        return setRefusal(cdctext::startNotConfirmed());
    }
    check_->confirm(cdctext::startReason(plan_), [self = QPointer(this), send](PresenceOutcome outcome) {
        if (!self)
            return;
        // The model can go away while the owner decides, and send uses it untested, so it is
        // tested here.
        if (outcome.kind == PresenceOutcome::Kind::confirmed && self->model_)
            return send();
        self->setProgress(false, self->snapshotting_);
        self->setRefusal(outcome.kind == PresenceOutcome::Kind::unavailable
                             ? cdctext::captureUnavailable(outcome.message)
                             : cdctext::startNotConfirmed());
    });
}

void StartSheet::runSnapshot()
{
    if (!model_ || !canCopy())
        return;
    const bool deletes = allowDeletes_;
    const bool foreignKeys = disableFKChecks_;
    const auto id = plan_.id;
    const auto tables = preflight_ ? std::int64_t(preflight_->tables.size()) : 0;
    setProgress(busy_, true);
    // Uses self untested, so callers must know the sheet is alive: the first call runs inside this
    // method, the later ones follow a test of self.
    const auto refuse = [self = QPointer(this)](QString text) {
        self->setProgress(self->busy_, false);
        self->setRefusal(std::move(text));
    };
    // Unlike start, a copy needs the owner's confirmation with deletes on or off, so having no
    // check refuses it outright.
    if (!check_)
        return refuse(cdctext::copyNotConfirmed());
    check_->confirm(cdctext::copyReason(tables, plan_, deletes), [self = QPointer(this), refuse, id, deletes,
                                                                  foreignKeys](PresenceOutcome outcome) {
        if (!self)
            return;
        if (outcome.kind == PresenceOutcome::Kind::cancelled || !self->model_)
            return refuse(cdctext::copyNotConfirmed());
        if (outcome.kind == PresenceOutcome::Kind::unavailable)
            return refuse(cdctext::snapshotUnavailable(outcome.message));
        self->model_->startSnapshot(id, deletes, foreignKeys, [self](std::optional<std::string> runID) {
            if (!self)
                return;
            self->setProgress(self->busy_, false);
            // A run id means the copy started; its absence is the failure, explained by the
            // model's error text.
            if (runID) {
                emit self->snapshotStarted(QString::fromStdString(*runID));
                return;
            }
            const auto error = self->model_ ? self->model_->errorText() : QString();
            // The text is empty when the model is gone or holds no error, and the general sentence
            // then stands in.
            self->setRefusal(error.isEmpty() ? cdctext::snapshotNotStarted() : error);
        });
    });
}

} // namespace pindrel
