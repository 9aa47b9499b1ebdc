/*
 * Holds the texts that depend on state, while the fixed ones sit inline in the class. The
 * functions are static and keep nothing between calls, so a caller has to ask again when a flag or
 * count it passed has changed.
 */
#include "features/projects/text/ProjectsWords.h"

namespace pindrel {

QString ProjectsWords::placeholder(bool loading, bool holdsProjects)
{
    // While loading, holdsProjects is not looked at, since a list not yet read says nothing
    // certain about what exists.
    if (loading)
        return QStringLiteral("Loading\u2026");
    return holdsProjects ? QStringLiteral("Select a project") : QStringLiteral("No projects");
}

QString ProjectsWords::caption(bool hasActive) { return hasActive ? QStringLiteral("ACTIVE") : QStringLiteral("NO PROJECT"); }

// For example, counts(1200, 3) gives "1200 connections · 3 plans".
QString ProjectsWords::counts(qint64 connections, qint64 plans)
{
    // Plain digits: no grouping, whatever the locale.
    return QString::number(connections) + QStringLiteral(" connections \u00b7 ") + QString::number(plans)
        + QStringLiteral(" plans");
}

QString ProjectsWords::emptyList(bool loading)
{
    return loading ? QStringLiteral("Loading\u2026") : QStringLiteral("No projects yet.");
}

QString ProjectsWords::deleteTitle(const QString& name) { return QStringLiteral("Delete ") + name + QStringLiteral("?"); }

QString ProjectsWords::deleteHelp(bool isEmpty)
{
    // The long text gives the reason deletion is not offered, and so must stay in step with
    // deleteMessage().
    return isEmpty ? QStringLiteral("Delete") : QStringLiteral("Holds connections or plans \u2014 archive it instead");
}

QString ProjectsWords::status(bool isArchived) { return isArchived ? QStringLiteral("Archived") : QStringLiteral("Active"); }

QString ProjectsWords::noProjectTitle(bool loading)
{
    return loading ? QStringLiteral("Loading projects\u2026") : QStringLiteral("No project selected");
}

} // namespace pindrel
