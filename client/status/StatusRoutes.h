#pragma once
// The engine's overall status and its effective configuration.

#include "client/core/DaemonClient.h"
#include "records/status/ConfigEntry.h"
#include "records/status/DaemonStatus.h"

#include <stop_token>
#include <vector>

namespace pindrel {

/// Also the supervisor's test that the engine answers.
DaemonStatus status(const DaemonClient& client, std::stop_token stop = {});
/// The same read as a short call for the caller's event loop: what the window polls.
QuickCall<DaemonStatus> statusCall(const DaemonClient& client);
std::vector<ConfigEntry> effectiveConfiguration(const DaemonClient& client, std::stop_token stop = {});

} // namespace pindrel
