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

/// Which project a screen works on.
enum class ScreenScope {
    /// None: the screen is the application's own (projects, appearance).
    application,
    /// The active project, or the project "default" while none is active; kept while the project changes.
    anyProject,
    /// The active project, built anew whenever it changes; the no-project placeholder without one.
    activeProject,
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
    ScreenScope scope = ScreenScope::activeProject;
    /// The kind of run another screen hands over to open here ("snapshot", "cdc", "compare", "repair"); ""
    /// for a screen that opens none. A handed-over id is forgotten when the screen goes away.
    QString opensRun;

    /// "qrc:/Pindrel/<module>/<page>".
    QUrl address() const;
};

/// Every screen with a page, in sidebar order.
const QList<ScreenPage>& screenPages();
/// The page of a screen; none for the root's own placeholders ("noProject", "notBuiltYet").
const ScreenPage* pageFor(const QString& screen);

/// The preferences screen works on the project "default" while none is active.
inline constexpr const char* defaultProject = "default";

/// The screen table's row for a selection (exact text) and its scope. Without an active project every
/// project screen, and any selection that names no screen, is the no-project placeholder.
ScreenChoice screenFor(const QString& selection, const std::optional<QString>& activeProject);

/// The screen that opens a handed-over run of this kind; none for a kind no screen opens.
const ScreenPage* pageOpeningRun(const QString& kind);

} // namespace pindrel
