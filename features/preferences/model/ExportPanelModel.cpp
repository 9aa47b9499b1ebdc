#include "features/preferences/model/ExportPanelModel.h"

#include "features/preferences/model/PanelFacts.h"

namespace pindrel {

QVariantMap ExportPanelModel::exportFacts() const { return exports_ ? exportPanelFacts(*exports_) : QVariantMap(); }

void ExportPanelModel::set(std::optional<ExportSettings> exports)
{
    if (exports_ == exports)
        return;
    exports_ = std::move(exports);
    emit exportsChanged();
}

} // namespace pindrel
