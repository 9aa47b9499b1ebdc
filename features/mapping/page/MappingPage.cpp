/*
 * Turns a MappingModel's state into the strings, flags and lists a view binds to, and passes the
 * page's actions back to the model. Model signals lead to refresh(), which notifies the page's
 * grouped signals, and the getters then read the model afresh instead of a stored copy. The page
 * itself keeps just the typed plan name, the plan name last seen and two flags for the save sheet
 * and the check question. The model pointer may be null or become null, and the getters then fall
 * back to empty or resting values.
 */
#include "features/mapping/page/MappingPage.h"

#include "features/mapping/text/DriftText.h"
#include "features/mapping/model/CompareRequest.h"
#include "features/mapping/model/FollowMapping.h"
#include "features/mapping/text/PageText.h"

namespace pindrel {

namespace {

std::optional<QString> planNameOf(const MappingModel& model)
{
    if (const auto& plan = model.savedPlan())
        return QString::fromStdString(plan->name);
    return std::nullopt;
}

} // namespace

MappingPage::MappingPage(QObject* parent) : QObject(parent) {}

void MappingPage::setMapping(MappingModel* mapping)
{
    const bool swapped = followMapping(this, model_, mapping,
                                       {&MappingModel::phaseChanged, &MappingModel::summaryChanged,
                                        &MappingModel::engineNotesChanged, &MappingModel::driftChanged,
                                        &MappingModel::busyChanged, &MappingModel::lastErrorChanged,
                                        &MappingModel::sourceConnectionIDChanged,
                                        &MappingModel::targetConnectionIDChanged,
                                        &MappingModel::sourceDatabaseChanged,
                                        &MappingModel::targetDatabaseChanged},
                                       &MappingPage::refresh);
    if (!swapped)
        return;
    if (model_) {
        connect(model_, &MappingModel::connectionsChanged, this, &MappingPage::refresh);
        // The name is followed before the refresh, so whoever reacts to planChanged finds planName
        // already up to date.
        connect(model_, &MappingModel::savedPlanChanged, this, [this] {
            followSavedPlanName();
            refresh();
        });
        // QObject clears QPointers before it emits destroyed, so this refresh already reads model_
        // as null and the page shows its values for no model.
        connect(model_, &QObject::destroyed, this, &MappingPage::refresh);
    }
    emit mappingChanged();
    refresh();
    appear();
}

// Records the current plan name as seen, then copies it into planName_, after a connection load if
// the model has none yet. A model without a saved plan leaves the typed name as it is.
void MappingPage::appear()
{
    if (!model_)
        return;
    seenPlanName_ = planNameOf(*model_);
    // The load may answer after the page or the model is gone, or after another mapping was set.
    // Both are therefore held weakly, and the page's model is compared with the one this was made
    // for.
    auto copyName = [page = QPointer<MappingPage>(this), model = model_] {
        if (!page || !model || page->model_ != model)
            return;
        if (const auto name = planNameOf(*model))
            page->setPlanName(*name);
    };
    if (model_->connections().empty())
        model_->loadConnections(copyName);
    else
        copyName();
}

// With "A" last seen, a change to "B" overwrites the field, while a signal that still reads "A"
// leaves typed text alone. Losing the plan empties seenPlanName_, so "A" coming back counts as a
// change and is copied again. Needs model_ to be set.
void MappingPage::followSavedPlanName()
{
    const std::optional<QString> name = planNameOf(*model_);
    // Only a change to a plan name that is set reaches the field; losing the plan leaves it as typed.
    if (name && name != seenPlanName_)
        setPlanName(*name);
    seenPlanName_ = name;
}

QString MappingPage::phase() const
{
    if (!model_)
        return QStringLiteral("choosingEndpoints");
    // There is no default case, so a compiler can warn when a Kind is added without its string.
    switch (model_->phase().kind) {
    case MappingPhase::Kind::choosingEndpoints:
        return QStringLiteral("choosingEndpoints");
    case MappingPhase::Kind::discovering:
        return QStringLiteral("discovering");
    case MappingPhase::Kind::ready:
        return QStringLiteral("ready");
    case MappingPhase::Kind::failed:
        return QStringLiteral("failed");
    }
    return {};
}

QString MappingPage::failure() const { return model_ ? model_->phase().failure : QString(); }

QString MappingPage::title() const
{
    if (model_)
        if (const auto name = planNameOf(*model_))
            return *name;
    return mappingtext::newMappingTitle();
}

bool MappingPage::busy() const { return model_ && model_->busy(); }

QString MappingPage::saveTitle() const
{
    return mappingtext::saveTitle(model_ && model_->savedPlan());
}

bool MappingPage::saveEnabled() const
{
    return model_ && model_->phase().kind == MappingPhase::Kind::ready && !model_->busy();
}

bool MappingPage::showsCheckSchemas() const { return model_ && model_->savedPlan(); }

bool MappingPage::checkSchemasEnabled() const
{
    // showsCheckSchemas() has to come first: it also establishes that model_ is set, which the
    // later calls depend on.
    return showsCheckSchemas() && !model_->busy() && model_->endpointsMatchSavedPlan();
}

QString MappingPage::checkSchemasHelp() const
{
    return mappingtext::checkSchemasHelp(!model_ || model_->endpointsMatchSavedPlan());
}

bool MappingPage::showsCompareDDL() const
{
    return model_ && model_->phase().kind == MappingPhase::Kind::ready && model_->sourceConnectionID()
        && model_->targetConnectionID();
}

bool MappingPage::canReadSchemas() const { return model_ && model_->canDiscover(); }

bool MappingPage::showsDrift() const { return model_ && model_->drift() && !model_->drift()->isClean(); }

// showsDrift() is true only with both a model and a report, which the two dereferences rely on.
QVariantMap MappingPage::drift() const { return showsDrift() ? mappingtext::driftBannerValue(*model_->drift()) : QVariantMap(); }

QString MappingPage::unmanagedNote() const
{
    // The note gives way to the banner: it appears only when the report is clean yet still lists
    // unmanaged target tables.
    if (!model_ || !model_->drift() || showsDrift() || model_->drift()->unmanagedTargetTables.empty())
        return {};
    return mappingtext::unmanagedTablesNote(model_->drift()->unmanagedTargetTables);
}

bool MappingPage::hasError() const { return model_ && model_->lastError(); }

QString MappingPage::error() const { return model_ ? model_->lastError().value_or(QString()) : QString(); }

QVariantList MappingPage::engineNotes() const
{
    QVariantList rows;
    if (!model_)
        return rows;
    for (const TypeFinding& f : model_->engineNotes()) {
        const mappingtext::EngineNoteRow row = mappingtext::engineNoteRow(f);
        rows.push_back(QVariantMap{{QStringLiteral("summary"), row.summary},
                                   {QStringLiteral("remedy"), row.remedy},
                                   {QStringLiteral("symbol"), row.symbol},
                                   {QStringLiteral("role"), static_cast<int>(row.role)}});
    }
    return rows;
}

QVariantList MappingPage::totals() const
{
    QVariantList figures;
    if (!model_ || !model_->summary())
        return figures;
    for (const mappingtext::TotalsFigure& f : mappingtext::totalsFigures(*model_->summary()))
        figures.push_back(QVariantMap{{QStringLiteral("value"), f.value},
                                      {QStringLiteral("label"), f.label},
                                      {QStringLiteral("role"), static_cast<int>(f.role)},
                                      {QStringLiteral("dot"), f.role != StatusRole::neutral}});
    return figures;
}

QString MappingPage::totalsError() const { return model_ ? mappingtext::totalsErrorSentence(model_->summary()) : QString(); }

void MappingPage::setPlanName(const QString& name)
{
    // Notifying only on a real change keeps a two-way binding from echoing.
    if (planName_ == name)
        return;
    planName_ = name;
    emit planNameChanged();
}

void MappingPage::setShowingSave(bool showing)
{
    if (showingSave_ == showing)
        return;
    showingSave_ = showing;
    emit showingSaveChanged();
}

void MappingPage::setConfirmingCheck(bool confirming)
{
    if (confirmingCheck_ == confirming)
        return;
    confirmingCheck_ = confirming;
    emit confirmingCheckChanged();
}

void MappingPage::dismissError()
{
    if (model_)
        model_->setLastError(std::nullopt);
}

void MappingPage::save()
{
    if (!model_)
        return;
    // The answer may come after the page is gone, hence the weak pointer. A failed save leaves the
    // sheet open with the typed name still in it.
    model_->save(planName_, [page = QPointer<MappingPage>(this)](bool ok) {
        if (ok && page)
            page->setShowingSave(false);
    });
}

void MappingPage::readSchemas()
{
    if (model_)
        model_->discover();
}

void MappingPage::checkSchemas()
{
    if (!model_)
        return;
    // With unsaved edits this only raises the question; reconcile waits for confirmCheckSchemas(),
    // and cancelling lowers the flag without touching the model.
    if (model_->hasUnsavedEdits())
        setConfirmingCheck(true);
    else
        model_->reconcile(false);
}

void MappingPage::confirmCheckSchemas()
{
    setConfirmingCheck(false);
    if (model_)
        model_->reconcile(false);
}

void MappingPage::cancelCheckSchemas() { setConfirmingCheck(false); }

void MappingPage::applyDrift()
{
    if (model_)
        model_->reconcile(true);
}

void MappingPage::compareDDL()
{
    if (!model_)
        return;
    // Without a request nothing is emitted; the reason goes into the model's last error, which
    // error() reads.
    if (auto request = compareRequest(*model_))
        emit compareRequested(*request);
    else
        model_->setLastError(mappingtext::compareNeedsDatabases());
}

} // namespace pindrel
