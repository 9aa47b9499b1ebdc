#pragma once
// Change capture routes: read, start, stop and delete a plan's stream, and read its activity and history.

#include "client/core/DaemonClient.h"
#include "records/cdc/CDC.h"

#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace pindrel {

/// The project's streams.
std::vector<CDCStream> streams(const DaemonClient& client, std::string_view project, std::stop_token stop = {});
/// Whether the plan's source can be followed, and from where.
CDCReadiness cdcReadiness(const DaemonClient& client, std::string_view planID, std::string_view project,
                          std::stop_token stop = {});
/// Starts following the plan's source from the stream's position (or the last snapshot's).
void startStream(const DaemonClient& client, std::string_view planID, std::string_view project, bool allowDeletes,
                 bool disableFKChecks, std::stop_token stop = {});
/// Changes the stream's delete and foreign-key policy; returns the stream as the engine now holds it.
CDCStream setStreamPolicy(const DaemonClient& client, std::string_view planID, std::string_view project,
                          bool allowDeletes, bool disableFKChecks, std::stop_token stop = {});
std::vector<CDCTableActivity> streamActivity(const DaemonClient& client, std::string_view planID,
                                             std::stop_token stop = {});
/// The stream's history, filtered by `level` when one is given (an empty level is still sent).
std::vector<CDCEvent> streamEvents(const DaemonClient& client, std::string_view planID,
                                   const std::optional<std::string>& level = std::nullopt, std::stop_token stop = {});
void acknowledgeSchemaChange(const DaemonClient& client, std::string_view planID, std::stop_token stop = {});
void stopStream(const DaemonClient& client, std::string_view planID, std::stop_token stop = {});
/// Forgets the stream's position and record; removes no data from either database.
void deleteStream(const DaemonClient& client, std::string_view planID, std::stop_token stop = {});

} // namespace pindrel
