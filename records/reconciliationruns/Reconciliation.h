#pragma once
// Reconciliation runs: what a comparison found, written to the target or to an SQL script. The engine
// calls them repairs.

#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"
#include "records/runs/RunClock.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pindrel {

/// What one run did to one table pair. `state` is "pending", "reconciling", "succeeded", "failed",
/// "skipped" or a newer text.
struct ReconciliationTable {
    std::string sourceTable;
    std::string targetTable;
    std::string state;
    std::int64_t sourceRows = 0;
    std::int64_t targetRows = 0;
    std::int64_t inserted = 0;
    std::int64_t updated = 0;
    std::int64_t deleted = 0;
    /// 0: there was nothing to do for this table.
    std::int64_t changes = 0;
    /// More than 1: refused at first (most often by a foreign key) and written on a later pass.
    std::int64_t attempts = 0;
    std::int64_t activeMs = 0;
    std::optional<Timestamp> startedAt;
    std::optional<Timestamp> completedAt;
    std::optional<std::string> error;

    const std::string& id() const { return sourceTable; }
    bool operator==(const ReconciliationTable&) const = default;

    bool failed() const;

    static ReconciliationTable fromJson(const json::Object& o);
    json::Json toJson() const;
};

/// One reconciliation run. `state` is a run state (records/runs/RunState.h); a reconciliation is never resumed.
struct Reconciliation {
    std::string runID;
    std::string planID;
    std::string planName;
    std::string name;
    std::string state;
    bool liveHere = false;
    std::string sourceDatabase;
    std::string targetDatabase;
    /// The comparison the run was made from.
    std::optional<std::string> comparedRunID;
    /// The run may remove rows only the target holds; without it, it inserts and overwrites only.
    bool allowedDeletes = false;
    /// The SQL script the run wrote instead of changing the target.
    std::optional<std::string> scriptPath;
    std::optional<Timestamp> startedAt;
    std::optional<Timestamp> completedAt;
    std::optional<Timestamp> heartbeatAt;
    std::optional<std::string> reason;
    std::optional<std::string> detail;
    std::optional<std::string> remedy;
    std::int64_t tablesTotal = 0;
    /// Wire key "tables_repaired".
    std::int64_t tablesReconciled = 0;
    std::int64_t tablesFailed = 0;
    std::int64_t tablesSkipped = 0;
    /// For a run that wrote a script: the statements written, not rows changed.
    std::int64_t inserted = 0;
    std::int64_t updated = 0;
    std::int64_t deleted = 0;
    std::int64_t changes = 0;
    /// The engine's word that the run did everything it set out to; not the same as `isSettled()`.
    bool settled = false;
    std::int64_t activeMs = 0;
    /// Absent when the reply does not carry them.
    std::optional<std::vector<ReconciliationTable>> tables;

    const std::string& id() const { return runID; }
    bool operator==(const Reconciliation&) const = default;

    /// The run wrote a script and changed neither database.
    bool wroteScript() const;
    bool isRunning() const;
    /// Looks only at `state`; decides when a watched run stops being polled.
    bool isSettled() const;
    /// Seconds from the start to the end, or to `now` while the run has not ended; absent without a start.
    std::optional<double> wallSeconds(Timestamp now = runs::now()) const;

    static Reconciliation fromJson(const json::Object& o);
    json::Json toJson() const;
};

/// The engine's answer to a start.
struct StartedReconciliation {
    std::string runID;
    std::int64_t tables = 0;
    /// Whether it may remove rows, as the engine accepted it.
    bool allowDeletes = false;

    static StartedReconciliation fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel
