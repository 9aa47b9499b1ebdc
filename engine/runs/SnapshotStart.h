#pragma once
// Starting a snapshot run, of a plan or of two endpoints chosen ad hoc: the caller holds the store's
// lock and passes its state. The simulation moves every run started here.

#include "engine/state/EngineState.h"

#include <optional>
#include <string>
#include <vector>

namespace pindrel::engine {

class Engine;

/// One table the run copies.
struct SnapshotTableStart {
    std::string sourceTable;
    std::string targetTable;
    std::int64_t rowsEstimated = 0;
    /// How the target table is emptied first; absent when it is not.
    std::optional<std::string> cleared;
};

struct SnapshotStart {
    std::string project;
    /// Empty for an ad hoc run.
    std::string planID;
    std::string planName;
    std::string sourceConnectionID;
    std::string sourceDatabase;
    std::string targetConnectionID;
    std::string targetDatabase;
    /// "recreate", "replace" or "append".
    std::string mode;
    std::vector<SnapshotTableStart> tables;
    /// The source's log position before the first row, when the source keeps one.
    std::optional<std::string> binlogFile;
    std::optional<std::string> followProblem;
    std::optional<bool> followAllowDeletes;
    std::optional<bool> followDisableFKChecks;
};

/// What the source's log offers change capture that would follow a copy.
struct SourceLog {
    std::optional<std::string> file;
    std::optional<std::string> format;
    /// Why change capture could not follow; absent when it could.
    std::optional<std::string> problem;
};
SourceLog sourceLog(const DaemonConnection& source);

/// Adds a running run owned by this process; the reply to the start.
StartedSnapshot startSnapshotRun(Engine& engine, EngineState& state, const SnapshotStart& start);

/// The name a run has until the user names it: its plan's, or its two databases' for an ad hoc run.
std::string defaultSnapshotName(const SnapshotEntry& entry);

} // namespace pindrel::engine
