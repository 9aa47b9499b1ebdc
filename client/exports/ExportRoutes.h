#pragma once

#include "client/core/DaemonClient.h"
#include "records/exports/ExportFormat.h"
#include "records/exports/ExportResult.h"
#include "records/exports/ExportSettings.h"

#include <optional>
#include <stop_token>
#include <string>

namespace pindrel {

/// POST /v1/comparisons/<run>/export?project=…: the engine writes the comparison's export files.
ExportResult exportComparison(const DaemonClient& client, const std::string& runID, const std::string& project,
                              const std::string& directory, ExportFormat format, bool includeRows,
                              std::stop_token stop = {});
/// GET /v1/exports/settings?project=…[&comparison=…]
ExportSettings exportSettings(const DaemonClient& client, const std::string& project,
                              const std::optional<std::string>& comparison = std::nullopt, std::stop_token stop = {});
/// PUT /v1/exports/settings?project=…; an empty root goes back to the engine's default folder.
ExportSettings setExportRoot(const DaemonClient& client, const std::string& project, const std::string& root,
                             std::stop_token stop = {});

} // namespace pindrel
