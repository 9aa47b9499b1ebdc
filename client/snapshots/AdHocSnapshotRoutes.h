#pragma once
// Snapshots without a plan: the engine's check of the request and the start of the copy.

#include "client/core/DaemonClient.h"
#include "records/snapshots/AdHocSnapshot.h"

#include <stop_token>
#include <string_view>

namespace pindrel {

/// Checks the request; the typed confirmation is never sent with it.
AdHocPreflight adHocPreflight(const DaemonClient& client, const AdHocSnapshotRequest& request, std::string_view project,
                              std::stop_token stop = {});

/// Starts the copy, sending the typed confirmation (an empty one too). An empty table list copies every
/// table of the source database.
StartedSnapshot startAdHocSnapshot(const DaemonClient& client, const AdHocSnapshotRequest& request,
                                   std::string_view project, std::stop_token stop = {});

} // namespace pindrel
