#pragma once
// Which screen fills the window for a sidebar selection, and for which project.

#include <QList>
#include <QString>
#include <QStringList>
#include <QUrl>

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

/// Where a screen's page lives and what the root view hands it. Adding a screen is adding one of these.
struct ScreenPage {
    /// The screen id (`ScreenChoice::screen`).
    QString screen;
    /// The QML module the page belongs to, without "Pindrel.".
    QString module;
    /// The page's file in that module.
    QString page;
    /// The root view's values the page takes, by the page's property names: "engine" (the EngineHandle),
    /// "project" (the project id), "host" (the ScreenHost), "opening" (a handed-over id, "" for none),
    /// "monitor" (the EngineMonitor), "store" (the ProjectStore), "selection" (the appearance choices).
    QStringList inputs;

    /// "qrc:/Pindrel/<module>/<page>".
    QUrl address() const;
};

/// Every screen with a page, in sidebar order.
const QList<ScreenPage>& screenPages();
/// The page of a screen; none for the root's own placeholders ("noProject", "notBuiltYet").
const ScreenPage* pageFor(const QString& screen);

/// The preferences screen works on the project "default" while none is active.
inline constexpr const char* defaultProject = "default";

/// Tested in table order by exact text: projects, appearance, preferences, then the project screens.
/// Without an active project every project screen, and any selection that names no screen, is the
/// no-project placeholder.
ScreenChoice screenFor(const QString& selection, const std::optional<QString>& activeProject);

/// The run screens that open a handed-over id, and so forget it when they go away.
bool opensHandedOverRun(const QString& screen);

} // namespace pindrel
