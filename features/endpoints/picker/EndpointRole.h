#pragma once
// The two ends of the picker and everything that differs between their slots.

#include <QString>

namespace pindrel {

enum class EndpointRole { source, target };

/// "Source" or "Target".
QString roleTitle(EndpointRole role);
/// The title as the slot's header and a chip's badge show it: "SOURCE", "TARGET".
QString roleBadge(EndpointRole role);
QString roleSymbol(EndpointRole role);
/// Shown in the header while the slot is empty.
QString roleHint(EndpointRole role);

} // namespace pindrel
