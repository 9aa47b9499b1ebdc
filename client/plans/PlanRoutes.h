#pragma once

#include "client/core/DaemonClient.h"
#include "records/mapping/DriftReport.h"
#include "records/mapping/Mapping.h"
#include "records/plans/SavedPlan.h"

#include <optional>
#include <stop_token>
#include <string>
#include <vector>

namespace pindrel {

std::vector<SavedPlan> plans(const DaemonClient& client, const std::string& project, std::stop_token stop = {});

SavedPlan plan(const DaemonClient& client, const std::string& id, std::stop_token stop = {});

SavedPlan createPlan(const DaemonClient& client, const std::string& project, const std::string& name,
                     const std::string& sourceConnectionID, const std::string& sourceDatabase,
                     const std::string& targetConnectionID, const std::string& targetDatabase,
                     const Mapping& mapping, std::stop_token stop = {});

/// Stores a new mapping for a plan; the name is sent only when given (an empty one too).
SavedPlan savePlan(const DaemonClient& client, const std::string& id, const std::optional<std::string>& name,
                   const Mapping& mapping, std::stop_token stop = {});

void deletePlan(const DaemonClient& client, const std::string& id, std::stop_token stop = {});

/// Checks a plan against both live schemas; with `apply` the engine also folds the changes it can into
/// the saved plan.
DriftReport reconcilePlan(const DaemonClient& client, const std::string& id, bool apply, std::stop_token stop = {});

} // namespace pindrel
