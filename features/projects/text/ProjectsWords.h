/*
 * Serves one set of texts to both C++ and QML. Fixed texts are static functions, called from C++
 * without an instance and read in QML as constant properties of the singleton. Texts that depend
 * on state are invokable functions taking that state as arguments, because the class holds none
 * and has no signal to announce a change. The column titles and the name sheet's words have
 * neither a property nor an invokable mark, so they are reached from C++ alone.
 */
#pragma once
// The texts of the project switcher, the projects screen, their sheets and the no-project placeholder,
// and the small rules that pick between them.

#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

namespace pindrel {

// A fixed text meant for QML needs both its function and its Q_PROPERTY line. CONSTANT promises
// that the value stays the same for the life of the object: a binding reads it and is not told of
// a later change, so a text that can vary belongs with the invokable functions.
class ProjectsWords : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString popoverTitle READ popoverTitle CONSTANT)
    Q_PROPERTY(QString newProjectAction READ newProjectAction CONSTANT)
    Q_PROPERTY(QString manageProjectsAction READ manageProjectsAction CONSTANT)
    Q_PROPERTY(QString screenTitle READ screenTitle CONSTANT)
    Q_PROPERTY(QString screenSubtitle READ screenSubtitle CONSTANT)
    Q_PROPERTY(QString refresh READ refresh CONSTANT)
    Q_PROPERTY(QString newProject READ newProject CONSTANT)
    Q_PROPERTY(QString rename READ rename CONSTANT)
    Q_PROPERTY(QString archive READ archive CONSTANT)
    Q_PROPERTY(QString bringBack READ bringBack CONSTANT)
    Q_PROPERTY(QString activePill READ activePill CONSTANT)
    Q_PROPERTY(QString nameLabel READ nameLabel CONSTANT)
    Q_PROPERTY(QString namePrompt READ namePrompt CONSTANT)
    Q_PROPERTY(QString cancel READ cancel CONSTANT)
    Q_PROPERTY(QString delete_ READ delete_ CONSTANT)
    Q_PROPERTY(QString deleteMessage READ deleteMessage CONSTANT)
    Q_PROPERTY(QString noProjectBody READ noProjectBody CONSTANT)
    Q_PROPERTY(QString manageProjects READ manageProjects CONSTANT)
    Q_PROPERTY(QString tableName READ tableName CONSTANT)
public:
    using QObject::QObject;

    static QString popoverTitle() { return QStringLiteral("Projects"); }
    // Differs from newProject() only by the ellipsis, so the two are not interchangeable.
    static QString newProjectAction() { return QStringLiteral("New Project\u2026"); }
    static QString manageProjectsAction() { return QStringLiteral("Manage Projects\u2026"); }
    static QString screenTitle() { return QStringLiteral("Projects"); }
    static QString screenSubtitle() { return QStringLiteral("Each project keeps its own connections, plans and run history."); }
    static QString refresh() { return QStringLiteral("Refresh"); }
    static QString newProject() { return QStringLiteral("New Project"); }
    static QString rename() { return QStringLiteral("Rename"); }
    static QString archive() { return QStringLiteral("Archive"); }
    static QString bringBack() { return QStringLiteral("Bring back"); }
    // The same word as status(false), which there means only that the project is not archived.
    static QString activePill() { return QStringLiteral("Active"); }
    static QString nameLabel() { return QStringLiteral("Name"); }
    static QString namePrompt() { return QStringLiteral("Data Warehouse"); }
    static QString cancel() { return QStringLiteral("Cancel"); }
    // The underscore is needed because delete is a C++ keyword, and QML reads the property under
    // the same spelling.
    static QString delete_() { return QStringLiteral("Delete"); }
    static QString deleteMessage()
    {
        // True only of a project with neither connections nor plans, the case deleteHelp(true)
        // stands for. Shown for any other project, its promise that nothing is destroyed would be
        // wrong.
        return QStringLiteral("This project holds no connections or plans, so nothing is destroyed. It cannot be undone.");
    }
    static QString noProjectBody()
    {
        // The line break is part of the text, so whatever shows it has to allow for two lines.
        return QStringLiteral("Connections, plans and runs all belong to a project.\nPick one in the sidebar, or create your first.");
    }
    static QString manageProjects() { return QStringLiteral("Manage Projects"); }
    static QString tableName() { return QStringLiteral("Projects"); }
    /// The table's column titles, left to right.
    static QStringList columnTitles()
    {
        // A title's place in the list is its column: "PROJECT" is 0 and "STATUS" is 4. One added
        // in the middle shifts all those after it, so the cells must be changed along with it.
        return {QStringLiteral("PROJECT"), QStringLiteral("CONNECTIONS"), QStringLiteral("PLANS"), QStringLiteral("RUNS"),
                QStringLiteral("STATUS")};
    }

    // The name sheet's words for a new project and for a rename, and what it says when the engine refuses.
    static QString createTitle() { return QStringLiteral("New Project"); }
    static QString createSubtitle() { return QStringLiteral("Connections, plans and run history are kept separate per project."); }
    static QString createAction() { return QStringLiteral("Create Project"); }
    // A fixed sentence that carries no cause; any detail of the refusal has to come from
    // elsewhere.
    static QString createFailed() { return QStringLiteral("The project could not be created."); }
    static QString renameTitle() { return QStringLiteral("Rename Project"); }
    static QString renameSubtitle() { return QStringLiteral("Only the name changes; nothing moves."); }
    static QString renameAction() { return QStringLiteral("Save"); }
    static QString renameFailed() { return QStringLiteral("The project could not be renamed."); }

    /// The switcher's line in place of a name while no project is active.
    Q_INVOKABLE static QString placeholder(bool loading, bool holdsProjects);
    /// The switcher's caption under the name.
    Q_INVOKABLE static QString caption(bool hasActive);
    /// "3 connections · 2 plans".
    Q_INVOKABLE static QString counts(qint64 connections, qint64 plans);
    /// The line shown in place of an empty list: "Loading…" or "No projects yet.".
    Q_INVOKABLE static QString emptyList(bool loading);
    // The name goes in unchanged and without quotes: "Sales" gives "Delete Sales?".
    Q_INVOKABLE static QString deleteTitle(const QString& name);
    Q_INVOKABLE static QString deleteHelp(bool isEmpty);
    Q_INVOKABLE static QString status(bool isArchived);
    /// The placeholder's heading.
    Q_INVOKABLE static QString noProjectTitle(bool loading);
};

} // namespace pindrel
