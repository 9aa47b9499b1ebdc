#pragma once
// Counting runs across the families, as the status, the overview and the activity report them.

#include "engine/state/EngineState.h"

#include <cstdint>
#include <optional>
#include <string>

namespace pindrel::engine {

struct RunCounts {
    /// Running and owned by this process.
    std::int64_t live = 0;
    /// Recorded as running by a process that is gone.
    std::int64_t stranded = 0;
};

/// Over every project, or one project when `project` is not empty.
RunCounts countRuns(const EngineState& state, const std::string& epoch, const std::string& project = {});

/// Whether a change-capture stream counts as running.
bool streamRunning(const CDCStream& stream);

/// Whether the run of that kind ("snapshot", "compare", "repair", "cdc") is recorded as running. A
/// stream is named by its run id.
bool runRunning(const EngineState& state, const std::string& runID, const std::string& kind);

/// A position in a source's log, and when it was taken (the log has grown since).
struct LogPosition {
    std::string file;
    std::int64_t offset = 0;
    Timestamp at;
};

/// The position recorded before the plan's latest succeeded, followable snapshot copied its first row.
/// `now` stands in for the time of a run still without one.
std::optional<LogPosition> snapshotPosition(const EngineState& state, const std::string& planID, Timestamp now);

} // namespace pindrel::engine
