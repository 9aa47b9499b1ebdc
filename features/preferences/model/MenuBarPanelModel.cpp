/*
 * Words the menu bar item's state and asks for the item to be shown again. The texts follow the
 * showing flag, while a change of either flag sends the signal. After a request, good or bad, the
 * real state is read again.
 */
#include "features/preferences/model/MenuBarPanelModel.h"

#include "features/preferences/text/PreferencesText.h"

namespace pindrel {

MenuBarPanelModel::MenuBarPanelModel(PanelHost& host, QObject* parent) : QObject(parent), host_(host) {}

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

void MenuBarPanelModel::showMenuBarItem()
{
    host_.begin();
    jobs_.run([menuBar = *host_.setup().menuBar](std::stop_token stop) { return MenuBarHelper::show(menuBar, stop); },
              [this](Outcome<std::optional<std::string>> outcome) {
                  // The request can fail by throwing or by returning a text that says why; only an
                  // empty result means success.
                  std::optional<QString> problem;
                  if (!outcome.ok())
                      problem = preferencestext::failure(outcome.error());
                  else if (outcome.value())
                      problem = QString::fromStdString(*outcome.value());
                  if (problem) {
                      host_.setError(problem);
                      host_.setNote(std::nullopt);
                  } else {
                      host_.setNote(preferencestext::trayBack());
                      host_.setError(std::nullopt);
                  }
                  // The reads are nested so that the action finishes only after the menu bar state
                  // and then the removal plan have been read.
                  host_.readMenuBar([this] { host_.readPlan([this] { host_.finish(); }); });
              });
}

} // namespace pindrel
