/*
 * Maps each connection role to its fixed display texts and icon name, separate from the raw values
 * that travel in JSON.
 */
#include "records/connections/ConnectionRole.h"

namespace pindrel {

// A role added to the enumeration needs a case here, in `summary` and in `symbol`; without one it
// falls past the switch and shows as empty text.
std::string_view title(ConnectionRole role)
{
    switch (role) {
    case ConnectionRole::source: return "Source";
    case ConnectionRole::hub: return "Hub";
    case ConnectionRole::target: return "Target";
    }
    return {};
}

std::string_view summary(ConnectionRole role)
{
    switch (role) {
    case ConnectionRole::source: return "Read from this server";
    case ConnectionRole::hub: return "Manage and orchestrate";
    case ConnectionRole::target: return "Write to this server";
    }
    return {};
}

std::string_view symbol(ConnectionRole role)
{
    switch (role) {
    case ConnectionRole::source: return "arrow.up";
    case ConnectionRole::hub: return "square.stack.3d.up";
    case ConnectionRole::target: return "arrow.down";
    }
    return {};
}

} // namespace pindrel
