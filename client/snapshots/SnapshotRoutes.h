#pragma once
// Plan snapshots: check, start, list, read, resume, name, delete and stop. Ad hoc runs are listed, read,
// stopped, resumed, named and deleted through these too; their check and start are in AdHocSnapshotRoutes.h.
// Run and plan ids stay one path segment; the project travels escaped in the query.

#include "client/core/DaemonClient.h"
#include "records/snapshots/SnapshotPreflight.h"
#include "records/snapshots/SnapshotRun.h"

#include <optional>
#include <stop_token>
#include <string_view>
#include <vector>

namespace pindrel {

/// Checks the plan's snapshot without copying anything.
SnapshotPreflight snapshotPreflight(const DaemonClient& client, std::string_view planID, std::string_view project,
                                    std::stop_token stop = {});

/// Starts a copy of the plan. `clearTargets` empties the target tables first; `resumeRunID`, when given
/// (an empty text is sent too), names an earlier run of the plan to pick up from; `followAfter` goes on to
/// change capture after the copy. The reply's run id names the run to watch.
StartedSnapshot startSnapshot(const DaemonClient& client, std::string_view planID, std::string_view project,
                              bool clearTargets, const std::optional<std::string>& resumeRunID,
                              const std::optional<FollowAfterSnapshot>& followAfter, std::stop_token stop = {});

/// The project's runs, plan and ad hoc, in the engine's order.
std::vector<SnapshotRun> snapshots(const DaemonClient& client, std::string_view project, std::stop_token stop = {});

/// One run; callers poll it until it is settled.
SnapshotRun snapshot(const DaemonClient& client, std::string_view runID, std::stop_token stop = {});

/// Resumes a stopped run that has no plan; the same run goes on. Runs of a plan resume through `startSnapshot`.
void resumeSnapshot(const DaemonClient& client, std::string_view runID, std::string_view project,
                    std::stop_token stop = {});

/// Gives the run a display name; an empty name returns it to its default. Replies with the renamed run.
SnapshotRun nameSnapshot(const DaemonClient& client, std::string_view runID, std::string_view project,
                         std::string_view name, std::stop_token stop = {});

/// Removes the run's record; the rows it copied stay on the target.
void deleteSnapshot(const DaemonClient& client, std::string_view runID, std::string_view project,
                    std::stop_token stop = {});

/// Stops a running copy; what was written stays written.
void cancelSnapshot(const DaemonClient& client, std::string_view runID, std::stop_token stop = {});

} // namespace pindrel
