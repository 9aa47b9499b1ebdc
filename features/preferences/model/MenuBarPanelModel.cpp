#include "features/preferences/model/MenuBarPanelModel.h"

namespace pindrel {

void MenuBarPanelModel::set(bool showing, bool installed)
{
    if (showing_ == showing && installed_ == installed)
        return;
    showing_ = showing;
    installed_ = installed;
    emit menuBarChanged();
}

} // namespace pindrel
