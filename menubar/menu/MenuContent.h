#pragma once
// The status item's menu, row by row, from what the menu bar item knows: the snapshot, the running
// action and its note, whether the application runs, whether a login agent owns the engine, and the
// running and installed builds.

#include "menubar/engine/EngineSnapshot.h"

#include <QLocale>

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pindrel::menubar {

enum class MenuAction { none, stopEngine, restartEngine, startEngine, runDue, openApp, restartApp, quit };

struct MenuRow {
    enum class Kind { header, detail, separator, action };
    Kind kind = Kind::detail;
    std::string text;
    MenuAction action = MenuAction::none;
    bool enabled = false;
    std::string toolTip;

    bool operator==(const MenuRow&) const = default;
};

struct MenuInputs {
    EngineSnapshot snapshot;
    bool busy = false;
    std::optional<std::string> note;
    /// The application runs (its bus name has an owner).
    bool appRunning = false;
    /// A login agent owns the engine.
    bool managed = false;
    std::string runningBuild;
    std::string installedBuild;
    Timestamp now{};
    QLocale locale = QLocale::system();
};

/// The engine controls for a snapshot: restart and stop while it answers, start while it does not.
std::vector<std::pair<std::string, MenuAction>> engineControls(bool reachable);

std::vector<MenuRow> menuRows(const MenuInputs& in);

} // namespace pindrel::menubar
