#pragma once
// The window's sidebar: its three sections and twelve destinations, and the title of a destination.

#include "design/kit/Navigation.h"

#include <QList>
#include <QString>

namespace pindrel {

/// "Project", "Tools", "Settings" with their items, in display order; fresh section ids on every call.
QList<NavSection> sidebarSections();

/// The title of the first item with exactly this id, in table order; the id itself when none has it.
QString titleFor(const QList<NavSection>& sections, const QString& id);

} // namespace pindrel
