#pragma once
// Which screen fills the window for a sidebar selection, and for which project.

#include <QString>

#include <optional>

namespace pindrel {

struct ScreenChoice {
    /// "projects", "appearance", "preferences", "noProject", a project screen's item id, or "notBuiltYet".
    QString screen;
    /// The project the screen works on; none for the projects and appearance screens and the no-project
    /// placeholder.
    std::optional<QString> project;
    /// Built anew, with a new model, whenever the active project changes.
    bool projectScoped = false;

    friend bool operator==(const ScreenChoice&, const ScreenChoice&) = default;
};

/// The preferences screen works on the project "default" while none is active.
inline constexpr const char* defaultProject = "default";

/// Tested in table order by exact text: projects, appearance, preferences, then the project screens.
/// Without an active project every project screen, and any selection that names no screen, is the
/// no-project placeholder.
ScreenChoice screenFor(const QString& selection, const std::optional<QString>& activeProject);

/// The run screens that open a handed-over id, and so forget it when they go away.
bool opensHandedOverRun(const QString& screen);

} // namespace pindrel
