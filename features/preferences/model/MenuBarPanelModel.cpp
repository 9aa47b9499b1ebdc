#include "features/preferences/model/MenuBarPanelModel.h"

#include "features/preferences/text/PreferencesText.h"

namespace pindrel {

QString MenuBarPanelModel::status() const { return preferencestext::trayStatus(showing_); }
QString MenuBarPanelModel::line() const { return preferencestext::trayLine(showing_); }
QString MenuBarPanelModel::help() const { return preferencestext::trayHelp(showing_); }

void MenuBarPanelModel::set(bool showing, bool installed)
{
    if (showing_ == showing && installed_ == installed)
        return;
    showing_ = showing;
    installed_ = installed;
    emit menuBarChanged();
}

} // namespace pindrel
