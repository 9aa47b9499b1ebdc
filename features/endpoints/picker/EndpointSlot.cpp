/*
 * Holds the display values of one end, copied from the model at each refresh, and passes drops and
 * database choices back to the model. The role decides which half of the model's interface is read
 * and called. Getters for model values return the copies, so a model change shows here only after
 * refresh() has run.
 */
#include "features/endpoints/picker/EndpointSlot.h"

#include "features/endpoints/text/ChipText.h"
#include "features/endpoints/choosing/EndpointChoosing.h"

namespace pindrel {

EndpointSlot::EndpointSlot(EndpointRole role, QObject* parent) : QObject(parent), role_(role) {}

void EndpointSlot::setModel(EndpointChoosing* model)
{
    model_ = model;
    refresh();
}

void EndpointSlot::refresh()
{
    const bool source = role_ == EndpointRole::source;
    std::optional<DaemonConnection> chosen;
    if (model_) {
        const QString id = source ? model_->chosenSourceID() : model_->chosenTargetID();
        // An empty id is not looked up and an unknown one finds nothing; either way the connection
        // texts below become empty.
        if (!id.isEmpty())
            chosen = model_->connection(id);
    }
    filled_ = chosen.has_value();
    address_ = chosen ? endpointtext::chipAddress(*chosen) : QString();
    caption_ = chosen ? endpointtext::chipCaption(*chosen) : QString();
    engineSymbol_ = chosen ? endpointtext::engineSymbol(chosen->engine) : QString();
    chipAccessibleName_ = chosen ? endpointtext::chipAccessibleName(*chosen, heading()) : QString();
    databases_ = !model_ ? QStringList() : source ? model_->sourceDatabases() : model_->targetDatabases();
    currentDatabase_ = !model_ ? QString() : source ? model_->chosenSourceDatabase() : model_->chosenTargetDatabase();
    // Computed before newDatabase_, which depends on it: while the field is hidden, its text reads
    // as empty.
    showsNewDatabaseField_ = model_ && !source && model_->mayCreateTargetDatabase();
    newDatabase_ = showsNewDatabaseField_ ? model_->newTargetDatabase() : QString();
    acceptsDrops_ = model_ && !model_->endpointsLocked();
    emit changed();
}

bool EndpointSlot::drop(const QStringList& texts)
{
    if (!model_ || model_->endpointsLocked() || texts.isEmpty())
        return false;
    const QString id = texts.first();
    // Checked here because the choose calls return nothing and could not tell the caller that the
    // id was refused.
    if (!model_->connection(id))
        return false;
    if (role_ == EndpointRole::source)
        model_->chooseSource(id);
    else
        model_->chooseTarget(id);
    // Accepted means the id is listed, even where the model then keeps its state, as when that
    // connection was already chosen.
    return true;
}

void EndpointSlot::chooseDatabase(const QString& name)
{
    if (!model_)
        return;
    if (role_ == EndpointRole::source)
        model_->chooseSourceDatabase(name);
    else
        model_->chooseTargetDatabase(name);
}

void EndpointSlot::nameNewDatabase(const QString& text)
{
    // Asks the model at the moment of the edit, since showsNewDatabaseField_ dates from the last
    // refresh and the call is permitted only while creation is.
    if (model_ && role_ == EndpointRole::target && model_->mayCreateTargetDatabase())
        model_->nameNewTargetDatabase(text);
}

} // namespace pindrel
