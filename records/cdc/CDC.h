#pragma once
// Change capture: the engine's stream of one plan, its readiness check, its per-table activity and its
// history.

#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"
#include "records/json/Timestamp.h"
#include "records/runs/RunClock.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pindrel {

/// One plan's change-capture stream. Its `state` is the engine's text, a vocabulary of its own: only
/// "running" is tested here; "error" means stopped by an error, anything else stopped.
struct CDCStream {
    std::string planID;
    std::string planName;
    std::string state;
    bool liveHere = false;
    /// Empty when the stream has no position.
    std::string binlogFile;
    std::int64_t binlogOffset = 0;
    bool allowDeletes = false;
    bool disableFKChecks = false;
    std::int64_t consecutiveFailures = 0;
    std::optional<std::string> currentTable;
    std::optional<std::string> currentPhase;
    std::int64_t currentScanned = 0;
    std::int64_t currentApplied = 0;
    std::optional<Timestamp> currentSince;
    std::int64_t skippedDeletes = 0;
    std::int64_t skippedUnmanaged = 0;
    std::optional<Timestamp> lastCycleAt;
    std::optional<Timestamp> heartbeatAt;
    std::optional<std::string> lastError;
    std::int64_t cycles = 0;
    std::int64_t rowsApplied = 0;
    std::int64_t eventsScanned = 0;
    std::int64_t inserted = 0;
    std::int64_t updated = 0;
    std::int64_t deleted = 0;
    std::int64_t lastCycleMs = 0;
    std::int64_t lastCycleRows = 0;
    std::optional<Timestamp> startedAt;
    std::optional<std::string> runID;
    /// Source schema statements seen while following that nobody has acknowledged yet.
    std::int64_t schemaAlerts = 0;
    std::optional<Timestamp> schemaAlertAt;
    std::optional<std::string> schemaStatement;

    const std::string& id() const { return planID; }

    /// Running and worked by the engine that answered.
    bool isFollowing() const;
    /// Recorded as running, but the process that followed it is gone.
    bool isStranded() const;
    bool isRetrying() const;
    /// The table being worked on, absent when none or empty.
    std::optional<std::string> activity() const;
    bool needsSchemaCheck() const;
    bool hasPosition() const;
    /// "file:offset", or an em dash without a position.
    std::string position() const;
    /// Rows per second of the last cycle; absent when its rows or milliseconds are below 1.
    std::optional<double> lastCycleRate() const;
    /// Seconds since the start while running (live here or not); not clamped.
    std::optional<double> elapsed(Timestamp now = runs::now()) const;
    /// Rows compared per second in the current work; absent until more than half a second has passed.
    std::optional<double> sweepRate(Timestamp now = runs::now()) const;

    bool operator==(const CDCStream&) const = default;

    static CDCStream fromJson(const json::Object& o);
    json::Json toJson() const;
};

/// The engine's check of a plan before change capture starts.
struct CDCReadiness {
    bool followable = false;
    bool canReadLog = false;
    std::optional<std::string> problem;
    std::optional<std::string> remedy;
    std::vector<std::string> logProblems;
    std::optional<std::string> binlogFormat;
    std::optional<std::string> currentFile;
    std::int64_t currentOffset = 0;
    /// Where reading will start: the position recorded before the last snapshot copied its first row.
    std::optional<std::string> startFile;
    std::int64_t startOffset = 0;
    bool hasSnapshot = false;

    /// Bytes of log to catch up; 0 unless there is a snapshot and both positions are in the same file.
    std::int64_t bytesBehind() const;

    static CDCReadiness fromJson(const json::Object& o);
    json::Json toJson() const;
};

/// What change capture has done to one table.
struct CDCTableActivity {
    std::string table;
    std::int64_t inserts = 0;
    std::int64_t updates = 0;
    std::int64_t deletes = 0;
    std::int64_t rangesChecked = 0;
    std::int64_t rangesDiffered = 0;
    std::int64_t rowsCompared = 0;
    std::optional<Timestamp> lastActivityAt;

    const std::string& id() const { return table; }

    std::int64_t total() const;
    /// The fraction (not a percentage) of compared ranges that had to be fetched.
    std::optional<double> fetchShare() const;

    bool operator==(const CDCTableActivity&) const = default;

    static CDCTableActivity fromJson(const json::Object& o);
    json::Json toJson() const;
};

/// One entry of a stream's history. `level` is "error", "warn" or anything else for information.
struct CDCEvent {
    std::int64_t id = 0;
    std::string level;
    std::string type;
    std::string message;
    std::string details;
    Timestamp at{};

    bool operator==(const CDCEvent&) const = default;

    static CDCEvent fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel
