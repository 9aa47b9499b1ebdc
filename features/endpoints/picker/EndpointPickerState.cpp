/*
 * Ties one selection model to two slots and a chip list. The model's endpointsChanged runs
 * refresh(), which updates the chips and both slots before emitting changed, so a reader of that
 * signal finds them in step. Clicks and swaps only call the model; their effect comes back through
 * the same signal.
 */
#include "features/endpoints/picker/EndpointPickerState.h"

#include "features/endpoints/choosing/EndpointChoosing.h"

namespace pindrel {

EndpointPickerState::EndpointPickerState(QObject* parent) : QObject(parent) {}

EndpointChoosing* EndpointPickerState::model() const { return model_.data(); }

void EndpointPickerState::setModel(EndpointChoosing* model)
{
    if (model == model_)
        return;
    // Otherwise the former model would go on triggering refresh(). On the first call watch_ is
    // still empty and this does nothing.
    disconnect(watch_);
    model_ = model;
    if (model_)
        watch_ = connect(model_, &EndpointChoosing::endpointsChanged, this, &EndpointPickerState::refresh);
    source_.setModel(model_);
    target_.setModel(model_);
    refresh();
    emit modelChanged();
}

// model_ is a QPointer and turns null when the model is destroyed, hence the test before each use.
bool EndpointPickerState::hasConnections() const { return model_ && !model_->connections().empty(); }

bool EndpointPickerState::poolVisible() const { return model_ && !model_->endpointsLocked(); }

bool EndpointPickerState::swapEnabled() const
{
    return model_ && !model_->nothingChosen() && !model_->endpointsLocked();
}

void EndpointPickerState::click(const QString& connectionID)
{
    if (!model_ || model_->endpointsLocked())
        return;
    if (model_->chosenSourceID().isEmpty())
        model_->chooseSource(connectionID);
    else
        model_->chooseTarget(connectionID);
}

void EndpointPickerState::swap()
{
    if (swapEnabled())
        model_->swapEnds();
}

void EndpointPickerState::refresh()
{
    if (model_)
        chips_.update(model_->connections(), model_->chosenSourceID(), model_->chosenTargetID());
    else
        chips_.update({}, {}, {});
    source_.refresh();
    target_.refresh();
    emit changed();
}

} // namespace pindrel
