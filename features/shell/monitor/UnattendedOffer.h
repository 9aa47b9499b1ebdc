#pragma once
// The rule of the unattended-operation offer: whether, and why, the engine will not run while the window is
// closed.

#include "records/agent/AgentState.h"

#include <optional>
#include <string>

namespace pindrel::UnattendedOffer {

/// None when the login agent would start the shipped engine at login.
std::optional<std::string> gap(const AgentState& agent);

} // namespace pindrel::UnattendedOffer
