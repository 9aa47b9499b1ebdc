#pragma once
// What the preferences page works with on this computer; anything left empty gets the shipped form.

#include "client/menubar/MenuBarHelper.h"
#include "features/preferences/removal/Removal.h"
#include "platform/process/AlarmClock.h"
#include "platform/files/FileReveal.h"

#include <QSettings>

#include <memory>
#include <optional>
#include <string>

namespace pindrel {

struct PreferencesSetup {
    std::shared_ptr<AlarmClock> clock;
    std::shared_ptr<QSettings> settings;
    std::optional<MenuBarHelper::Setup> menuBar;
    std::optional<RemovalSetup> removal;
    /// Shows a file in the file manager.
    std::shared_ptr<platform::FileReveal> reveal;
    /// Where the user's stop of the engine is left for the other programs.
    std::optional<std::string> stopMarkPath;
};

} // namespace pindrel
