#include "features/preferences/model/RemovalPanelModel.h"

#include "features/preferences/model/PanelFacts.h"

namespace pindrel {

QVariantList RemovalPanelModel::removalRows(bool deletingData) const
{
    return removal_ ? pindrel::removalRows(*removal_, deletingData) : QVariantList();
}

QVariantMap RemovalPanelModel::confirmation(bool deletingData) const { return removalConfirmation(deletingData); }

void RemovalPanelModel::setPlan(std::optional<RemovalPlan> plan)
{
    if (removal_ == plan)
        return;
    removal_ = std::move(plan);
    emit removalChanged();
}

void RemovalPanelModel::setRemoved(QStringList lines)
{
    if (removed_ == lines)
        return;
    removed_ = std::move(lines);
    emit removedChanged();
}

} // namespace pindrel
