/*
 * Decides which schema tools may run on the followed MappingModel and starts them. Enabled states
 * and help texts are computed from the model on each read, and stateChanged tells the view to read
 * them again. A check or re-discovery passes through askOrRun, which runs it at once or parks it
 * in pending_ until confirm or dismiss; either action ends in the model's reconcile. An export is
 * separate engine work, and exportRun_ decides whether its end may clear savingDDL_.
 */
#include "features/mapping/schema/SchemaToolsModel.h"

#include "client/core/DaemonError.h"
#include "client/ddl/DDLRoutes.h"
#include "features/mapping/model/CompareRequest.h"
#include "features/mapping/model/FollowMapping.h"
#include "features/mapping/schema/SchemaFile.h"
#include "features/mapping/text/PageText.h"
#include "features/mapping/text/SchemaToolsText.h"

#include <stdexcept>

namespace pindrel {

SchemaToolsModel::SchemaToolsModel(QObject* parent) : QObject(parent) {}

void SchemaToolsModel::setMapping(MappingModel* mapping)
{
    const bool swapped = followMapping(this, model_, mapping,
                                       {&MappingModel::savedPlanChanged, &MappingModel::busyChanged,
                                        &MappingModel::sourceConnectionIDChanged,
                                        &MappingModel::targetConnectionIDChanged,
                                        &MappingModel::sourceDatabaseChanged,
                                        &MappingModel::targetDatabaseChanged},
                                       &SchemaToolsModel::stateChanged);
    if (!swapped)
        return;
    // An export of the previous model reports to that model; this one starts free.
    ++exportRun_;
    savingDDL_ = false;
    // An open question was about the previous model's edits, so it must not be answered against
    // the new one.
    dismiss();
    emit mappingChanged();
    emit stateChanged();
}

bool SchemaToolsModel::endpointsChosen() const
{
    return model_ && model_->sourceConnectionID() && model_->sourceDatabase() && model_->targetConnectionID()
        && model_->targetDatabase();
}

bool SchemaToolsModel::checkShown() const { return model_ && model_->savedPlan(); }

bool SchemaToolsModel::checkEnabled() const
{
    // checkShown has to come first: it establishes that model_ is set before the calls through it.
    // compareEnabled leans on endpointsChosen in the same way.
    return checkShown() && !model_->busy() && model_->endpointsMatchSavedPlan();
}

QString SchemaToolsModel::checkHelp() const
{
    // With no model there is no mismatch to explain, so the text is the one for matching
    // endpoints.
    return mappingtext::checkSchemasHelp(!model_ || model_->endpointsMatchSavedPlan());
}

bool SchemaToolsModel::compareEnabled() const { return endpointsChosen() && !model_->busy(); }

// A busy model does not hold an export back, unlike the other tools; a running export does.
bool SchemaToolsModel::exportEnabled() const { return endpointsChosen() && !savingDDL_; }

bool SchemaToolsModel::rediscoverEnabled() const { return model_ && model_->savedPlan() && !model_->busy(); }

QString SchemaToolsModel::rediscoverHelp() const
{
    // The engine folds changes into a saved plan only: a mapping never saved has nothing to fold into.
    return mappingtext::rediscoverHelp(!model_ || model_->savedPlan());
}

QString SchemaToolsModel::confirmTitle() const
{
    return mappingtext::dropEditsTitle(pending_ == Pending::check);
}

QString SchemaToolsModel::confirmMessage() const
{
    return mappingtext::dropEditsMessage(pending_ == Pending::check);
}

QString SchemaToolsModel::confirmAction() const
{
    return mappingtext::dropEditsAction(pending_ == Pending::check);
}

void SchemaToolsModel::checkSchemas()
{
    if (checkEnabled())
        askOrRun(Pending::check);
}

void SchemaToolsModel::rediscover()
{
    if (rediscoverEnabled())
        askOrRun(Pending::rediscover);
}

// Callers must have tested the action's enabled state first, as model_ is used here without a null
// test.
void SchemaToolsModel::askOrRun(Pending action)
{
    if (!model_->hasUnsavedEdits()) {
        run(action);
        return;
    }
    pending_ = action;
    emit confirmingChanged();
}

void SchemaToolsModel::confirm()
{
    // Copied before dismiss, which sets pending_ back to none.
    const Pending action = pending_;
    dismiss();
    // The model may have become busy, or lost its plan, while the question was open.
    if ((action == Pending::check && checkEnabled()) || (action == Pending::rediscover && rediscoverEnabled()))
        run(action);
}

void SchemaToolsModel::dismiss()
{
    if (pending_ == Pending::none)
        return;
    pending_ = Pending::none;
    emit confirmingChanged();
}

void SchemaToolsModel::run(Pending action)
{
    // The flag passed to reconcile tells the two actions apart: false for a check, true for a
    // re-discovery.
    if (action != Pending::none)
        model_->reconcile(action == Pending::rediscover);
}

void SchemaToolsModel::compareDDL()
{
    if (!endpointsChosen())
        return;
    // Even with all four ends chosen the request may come back empty, and then no signal is sent.
    if (auto request = compareRequest(*model_))
        emit compareRequested(*request);
}

QVariantMap SchemaToolsModel::exportRequest(Side side) const
{
    if (!model_)
        return {};
    const auto& id = side == Side::Source ? model_->sourceConnectionID() : model_->targetConnectionID();
    const auto& database = side == Side::Source ? model_->sourceDatabase() : model_->targetDatabase();
    if (!id || !database)
        return {};
    const QString fileName = proposedSchemaFileName(*database);
    return {
        {QStringLiteral("title"), mappingtext::exportTitle(side == Side::Source)},
        {QStringLiteral("fileName"), fileName},
        {QStringLiteral("location"), proposedSchemaLocation(fileName)},
    };
}

void SchemaToolsModel::exportSchema(Side side, const QUrl& location)
{
    if (!model_ || savingDDL_)
        return;
    const auto& id = side == Side::Source ? model_->sourceConnectionID() : model_->targetConnectionID();
    const auto& database = side == Side::Source ? model_->sourceDatabase() : model_->targetDatabase();
    if (!id || !database)
        return;
    setSavingDDL(true);
    // Numbers this export so that a late end can be told from the newest one. If run 1 is under
    // way when the mapping is swapped, the counter goes to 2 and the next export takes 3; the end
    // of run 1 then compares 1 with 3 and leaves savingDDL_ on for run 3.
    const std::uint64_t run = ++exportRun_;
    // Tied to the mapping model, not to these tools: the export runs to its end even when the grid goes
    // away, and its failure still reaches the model's error.
    runEngineWork(
        model_.data(), std::stop_token{},
        [client = model_->client(), id = id->toStdString(), database = database->toStdString(),
         location](std::stop_token stop) {
            // A failed write is thrown, so it leaves the work the same way as an exception from
            // ddlScript.
            const std::string script = ddlScript(client, id, database, std::move(stop));
            if (const auto failure = writeSchemaFile(location, script))
                throw std::runtime_error(failure->toStdString());
        },
        [self = QPointer(this), model = model_, run](Outcome<Done> outcome) {
            // Both captured pointers are QPointers, as either object may be gone by now. The error
            // is reported whatever the run number, so a superseded export still tells its own
            // model that it failed.
            if (!outcome.ok() && model)
                model->setLastError(errorMessageText(outcome.error()));
            if (self && self->exportRun_ == run)
                self->setSavingDDL(false);
        });
}

void SchemaToolsModel::setSavingDDL(bool on)
{
    if (savingDDL_ == on)
        return;
    savingDDL_ = on;
    emit stateChanged();
}

} // namespace pindrel
