/*
 * Picks or joins the projects feature's texts from flags, counts and names, with each result
 * resting on the arguments alone. Where a loading flag is passed it decides first, so a list still
 * being fetched is not described as empty.
 */
#include "features/projects/text/ProjectsText.h"

namespace pindrel {

QString ProjectsText::placeholder(bool loading, bool holdsProjects)
{
    // Tested before holdsProjects: (true, true) gives "Loading…", and (false, true) gives "Select
    // a project".
    if (loading)
        return QStringLiteral("Loading\u2026");
    return holdsProjects ? QStringLiteral("Select a project") : QStringLiteral("No projects");
}

QString ProjectsText::caption(bool hasActive) { return hasActive ? QStringLiteral("ACTIVE") : QStringLiteral("NO PROJECT"); }

QString ProjectsText::counts(qint64 connections, qint64 plans)
{
    // Plain digits: no grouping, whatever the locale.
    return QString::number(connections) + QStringLiteral(" connections \u00b7 ") + QString::number(plans)
        + QStringLiteral(" plans");
}

QString ProjectsText::emptyList(bool loading)
{
    return loading ? QStringLiteral("Loading\u2026") : QStringLiteral("No projects yet.");
}

// The name is joined on rather than filled into a pattern, so a name holding "%1" comes out as
// typed.
QString ProjectsText::deleteTitle(const QString& name) { return QStringLiteral("Delete ") + name + QStringLiteral("?"); }

QString ProjectsText::deleteHelp(bool isEmpty)
{
    return isEmpty ? QStringLiteral("Delete") : QStringLiteral("Holds connections or plans \u2014 archive it instead");
}

QString ProjectsText::status(bool isArchived) { return isArchived ? QStringLiteral("Archived") : QStringLiteral("Active"); }

QString ProjectsText::noProjectTitle(bool loading)
{
    return loading ? QStringLiteral("Loading projects\u2026") : QStringLiteral("No project selected");
}

} // namespace pindrel
