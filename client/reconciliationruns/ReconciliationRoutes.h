#pragma once
// Reconciliation runs (the engine's "/v1/repairs"): start one from a comparison, list, read, stop and
// delete. Every route carries the project; run ids stay one path segment.

#include "client/core/DaemonClient.h"
#include "records/reconciliationruns/Reconciliation.h"

#include <cstdint>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace pindrel {

/// Starts a reconciliation from the comparison `runID`. `tables` names the table pairs by their source
/// table; an EMPTY list is not sent and means EVERY table pair that differs, so a caller that means
/// "nothing" must not call this. `rangeRows` is sent only when given; `scriptPath`, when given and not
/// empty, makes the engine write the statements to that file and change neither database. No typed
/// confirmation travels: the caller checks it before calling.
StartedReconciliation applyComparison(const DaemonClient& client, std::string_view runID, std::string_view project,
                                      bool allowDeletes, const std::vector<std::string>& tables,
                                      const std::optional<std::int64_t>& rangeRows,
                                      const std::optional<std::string>& scriptPath, std::stop_token stop = {});

/// The project's reconciliation runs.
std::vector<Reconciliation> reconciliations(const DaemonClient& client, std::string_view project,
                                            std::stop_token stop = {});

/// One run; callers poll it every second until it is settled.
Reconciliation reconciliation(const DaemonClient& client, std::string_view runID, std::string_view project,
                              std::stop_token stop = {});

/// Stops the run; what was written stays written.
void cancelReconciliation(const DaemonClient& client, std::string_view runID, std::string_view project,
                          std::stop_token stop = {});

/// Removes the run's record from the engine.
void deleteReconciliation(const DaemonClient& client, std::string_view runID, std::string_view project,
                          std::stop_token stop = {});

} // namespace pindrel
