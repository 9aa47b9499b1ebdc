#pragma once
// Two sections for the sidebar's tests: a short one, and one whose only title is too long for the column.

#include "design/kit/SidebarSections.h"

#include <QVariantList>

namespace pindrel::test {

inline QVariantList sidebarTwoSections()
{
    return toVariantList({
        NavSection(QStringLiteral("Work"), {{QStringLiteral("overview"), QStringLiteral("Overview"), QStringLiteral("square.grid.2x2")},
                                            {QStringLiteral("snapshots"), QStringLiteral("Snapshots"), QStringLiteral("square.stack.3d.down.right")}}),
        NavSection(QStringLiteral("Settings"),
                   {{QStringLiteral("long"), QStringLiteral("A destination whose title is far too long for the column"),
                     QStringLiteral("gearshape")}}),
    });
}

} // namespace pindrel::test
