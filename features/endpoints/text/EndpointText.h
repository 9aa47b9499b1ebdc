#pragma once
// How the endpoint picker words an end and its database list: a slot's title, badge and empty hint, the
// database button, the list's filter prompt and a filter that matches nothing.

#include "features/endpoints/picker/EndpointRole.h"

#include <QString>

namespace pindrel::endpointtext {

/// "Source" or "Target".
QString roleTitle(EndpointRole role);
/// The title as the slot's header and a chip's badge show it: "SOURCE", "TARGET".
QString roleBadge(EndpointRole role);
/// Shown in the header while the slot is empty.
QString roleHint(EndpointRole role);

/// The database button before a choice: how many there are, or that none are visible.
QString databaseLabel(qsizetype available);
QString filterPrompt();
QString nothingMatches(const QString& filter);

} // namespace pindrel::endpointtext
