#pragma once
// Snapshot runs as the engine records them, plan and ad hoc alike (an ad hoc run has an empty plan id).

#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"
#include "records/runs/RunClock.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pindrel {

/// One table of a snapshot run. `state` is "copying", "succeeded", "failed", "skipped" or a newer text.
struct SnapshotRunTable {
    std::string sourceTable;
    std::string targetTable;
    std::string state;
    std::int64_t rowsEstimated = 0;
    std::int64_t rowsCopied = 0;
    /// How the target table was emptied first: "truncated", "deleted" or "not_needed"; absent when it was not.
    std::optional<std::string> cleared;
    std::optional<std::string> error;
    std::int64_t activeMs = 0;
    std::int64_t readMs = 0;
    std::int64_t writeMs = 0;
    std::int64_t chunks = 0;

    const std::string& id() const { return sourceTable; }
    bool operator==(const SnapshotRunTable&) const = default;

    static SnapshotRunTable fromJson(const json::Object& o);
    json::Json toJson() const;
};

/// One snapshot run. `state` is a run state (records/runs/RunState.h); `activeMs` counts only copy work,
/// never the time the run was stopped.
struct SnapshotRun {
    std::string runID;
    /// Empty for an ad hoc snapshot: that is how the two kinds are told apart.
    std::string planID;
    std::string planName;
    std::string name;
    bool named = false;
    std::string state;
    bool liveHere = false;
    std::optional<Timestamp> startedAt;
    std::optional<Timestamp> completedAt;
    std::optional<Timestamp> heartbeatAt;
    std::optional<std::string> reason;
    std::optional<std::string> detail;
    std::optional<std::string> remedy;
    std::int64_t rowsCopied = 0;
    /// 0 when the source reported no estimate.
    std::int64_t rowsEstimated = 0;
    std::int64_t tablesTotal = 0;
    std::int64_t tablesDone = 0;
    std::int64_t tablesFailed = 0;
    std::int64_t tablesSkipped = 0;
    std::int64_t activeMs = 0;
    std::int64_t readMs = 0;
    std::int64_t writeMs = 0;
    std::int64_t chunks = 0;
    /// The source log position taken before the first row, where change capture can start.
    std::optional<std::string> binlogFile;
    bool followable = false;
    std::optional<std::string> followProblem;
    /// Absent or empty while the engine has recorded no table.
    std::optional<std::vector<SnapshotRunTable>> tables;

    const std::string& id() const { return runID; }
    bool operator==(const SnapshotRun&) const = default;

    bool isRunning() const;
    bool isSettled() const;
    /// Running and owned by the answering engine: copying now.
    bool isLive() const;
    /// Recorded as running but owned by no live engine.
    bool isStranded() const;
    /// Can go on: "cancelled", "failed" or "orphaned", and not owned by the answering engine.
    bool resumable() const;
    /// Absent while `activeMs` or `rowsCopied` is below 1.
    std::optional<double> rowsPerSecond() const;
    /// Milliseconds of reading per chunk; absent while `chunks` or `readMs` is below 1.
    std::optional<double> msPerChunkRead() const;
    /// Milliseconds of writing per chunk; absent while `chunks` or `writeMs` is below 1.
    std::optional<double> msPerChunkWrite() const;
    /// Seconds from the start to the end, or to `now` while the run has not ended; absent without a start.
    std::optional<double> wallSeconds(Timestamp now = runs::now()) const;
    /// The elapsed clock is far longer than the work (activeMs / 1000 × 1.5 + 30 < wall seconds): the run
    /// was stopped and resumed. False without a start or without work.
    bool wasInterrupted(Timestamp now = runs::now()) const;

    static SnapshotRun fromJson(const json::Object& o);
    json::Json toJson() const;
};

/// The engine's reply to a start, plan or ad hoc.
struct StartedSnapshot {
    /// The run to watch through `snapshot(runID)`.
    std::string runID;
    std::int64_t tables = 0;
    std::optional<std::string> mode;

    static StartedSnapshot fromJson(const json::Object& o);
    json::Json toJson() const;
};

/// Asks the engine to go on to change capture on the plan after the copy. Only ever sent.
struct FollowAfterSnapshot {
    bool allowDeletes;
    bool disableFKChecks;

    FollowAfterSnapshot(bool allowDeletes, bool disableFKChecks)
        : allowDeletes(allowDeletes), disableFKChecks(disableFKChecks) {}
    bool operator==(const FollowAfterSnapshot&) const = default;

    /// Both keys, always.
    json::Json toJson() const;
};

} // namespace pindrel
