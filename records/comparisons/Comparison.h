#pragma once
// Comparison runs: a read-only check of a plan's target against its source, table pair by table pair.

#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"
#include "records/runs/RunClock.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pindrel {

/// What one run found in one table pair. `state` is "pending", "comparing", "succeeded", "failed",
/// "skipped" (the plan casts or computes its columns, so the target is meant to differ) or a newer text.
struct ComparisonTable {
    std::string sourceTable;
    std::string targetTable;
    std::string state;
    std::int64_t sourceRows = 0;
    std::int64_t targetRows = 0;
    /// Rows the target table lacks.
    std::int64_t missing = 0;
    std::int64_t differing = 0;
    /// Rows only the target table holds.
    std::int64_t extra = 0;
    std::int64_t differences = 0;
    bool inSync = false;
    std::int64_t activeMs = 0;
    std::optional<Timestamp> startedAt;
    std::optional<Timestamp> completedAt;
    std::optional<std::string> error;

    const std::string& id() const { return sourceTable; }
    bool operator==(const ComparisonTable&) const = default;

    bool wasSkipped() const;
    bool failed() const;

    static ComparisonTable fromJson(const json::Object& o);
    json::Json toJson() const;
};

/// One comparison run. `state` is a run state (records/runs/RunState.h); a comparison is never resumed.
struct Comparison {
    std::string runID;
    std::string planID;
    std::string planName;
    std::string name;
    std::string state;
    bool liveHere = false;
    std::string sourceDatabase;
    std::string targetDatabase;
    std::optional<Timestamp> startedAt;
    std::optional<Timestamp> completedAt;
    std::optional<Timestamp> heartbeatAt;
    std::optional<std::string> reason;
    std::optional<std::string> detail;
    std::int64_t tablesTotal = 0;
    std::int64_t tablesCompared = 0;
    std::int64_t tablesFailed = 0;
    std::int64_t tablesSkipped = 0;
    std::int64_t sourceRows = 0;
    std::int64_t targetRows = 0;
    /// Rows a reconciliation would insert.
    std::int64_t missing = 0;
    /// Rows a reconciliation would update.
    std::int64_t differing = 0;
    /// Rows only the target holds; a reconciliation that may delete removes them.
    std::int64_t extra = 0;
    /// Rows that disagree in all, as the engine counts them.
    std::int64_t drift = 0;
    bool inSync = false;
    std::optional<std::string> beforeSQL;
    std::optional<std::string> afterSQL;
    /// Rows the user excluded from reconciliation in row review.
    std::optional<std::int64_t> excluded;
    /// Set once a reconciliation has been run from this comparison (wire key "repaired_by").
    std::optional<std::string> reconciledBy;
    std::optional<Timestamp> reconciledAt;
    std::int64_t activeMs = 0;
    /// Absent when the reply does not carry them.
    std::optional<std::vector<ComparisonTable>> tables;

    const std::string& id() const { return runID; }
    bool operator==(const Comparison&) const = default;

    /// The state is "succeeded".
    bool isComplete() const;
    bool isRunning() const;
    /// Decides when a watched run stops being polled.
    bool isSettled() const;
    /// Settled with skipped or failed tables.
    bool incomplete() const;
    /// Succeeded, found at least one differing row, and has not been reconciled yet (any "repaired_by",
    /// even an empty one, counts as reconciled).
    bool canReconcile() const;
    /// `excluded`, or 0 when absent.
    std::int64_t excludedRows() const;
    /// Seconds from the start to the end, or to `now` while the run has not ended; absent without a start.
    std::optional<double> wallSeconds(Timestamp now = runs::now()) const;

    static Comparison fromJson(const json::Object& o);
    json::Json toJson() const;
};

/// The engine's answer to a start.
struct StartedComparison {
    std::string runID;
    std::int64_t tables = 0;

    static StartedComparison fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel
