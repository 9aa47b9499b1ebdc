/*
 * Supplies the sidebar's sections and turns an item id into its title. The root model takes one
 * copy of the sections when it is built and passes that copy back in for each title lookup, so the
 * lookup depends on the list it is given and not on this table.
 */
#include "features/shell/root/SidebarTable.h"

namespace pindrel {

QList<NavSection> sidebarSections()
{
    // The first text of each item is its id, which becomes the selection and must equal a screen
    // id in the screen table exactly. With a project active, an id without a row there shows the
    // "notBuiltYet" placeholder.
    return {
        NavSection(QStringLiteral("Project"),
                   {{QStringLiteral("overview"), QStringLiteral("Overview"), QStringLiteral("square.grid.2x2")},
                    {QStringLiteral("connections"), QStringLiteral("Connections"), QStringLiteral("cylinder.split.1x2")},
                    {QStringLiteral("plans"), QStringLiteral("Plans"), QStringLiteral("arrow.triangle.2.circlepath")},
                    {QStringLiteral("schedules"), QStringLiteral("Schedules"), QStringLiteral("calendar")}}),
        NavSection(QStringLiteral("Tools"),
                   {{QStringLiteral("compare"), QStringLiteral("Compare"), QStringLiteral("arrow.left.arrow.right")},
                    {QStringLiteral("reconciliations"), QStringLiteral("Reconcile"),
                     QStringLiteral("wrench.and.screwdriver")},
                    {QStringLiteral("snapshots"), QStringLiteral("Snapshots"),
                     QStringLiteral("square.stack.3d.down.right")},
                    {QStringLiteral("cdc"), QStringLiteral("Change Capture"),
                     QStringLiteral("antenna.radiowaves.left.and.right")}}),
        NavSection(QStringLiteral("Settings"),
                   {{QStringLiteral("projects"), QStringLiteral("Projects"), QStringLiteral("square.stack.3d.up")},
                    {QStringLiteral("notifications"), QStringLiteral("Notifications"), QStringLiteral("bell")},
                    {QStringLiteral("preferences"), QStringLiteral("Preferences"), QStringLiteral("gearshape")},
                    {QStringLiteral("appearance"), QStringLiteral("Appearance"), QStringLiteral("paintpalette")}}),
    };
}

QString titleFor(const QList<NavSection>& sections, const QString& id)
{
    for (const NavSection& section : sections)
        for (const NavItem& item : section.items)
            if (item.id == id)
                return item.title;
    // "cdc" gives "Change Capture", while an id found in no section comes back unchanged, so a
    // caller always has some text unless the id itself is empty.
    return id;
}

} // namespace pindrel
