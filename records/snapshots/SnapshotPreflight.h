#pragma once
// The engine's check of a plan's snapshot before it starts; nothing is copied.

#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pindrel {

/// The check of one table pair of the plan.
struct SnapshotPreflightTable {
    std::string sourceTable;
    std::string targetTable;
    std::int64_t columns = 0;
    /// The key the copy uses for the table.
    std::vector<std::string> keyColumns;
    /// A stopped copy of this table can pick up where it stopped.
    bool resumable = false;
    std::int64_t rowEstimate = 0;
    bool targetHasRows = false;
    /// Copying this table removes rows that are on the target now.
    bool destructive = false;
    /// Why the table cannot be copied; absent when it can.
    std::optional<std::string> blocked;

    const std::string& id() const { return sourceTable; }
    bool operator==(const SnapshotPreflightTable&) const = default;

    static SnapshotPreflightTable fromJson(const json::Object& o);
    json::Json toJson() const;
};

/// The check of a whole plan: what can be copied, what would be destroyed, who the copy runs as and
/// what they lack, and whether change capture could follow.
struct SnapshotPreflight {
    std::string planID;
    std::string planName;
    std::string sourceDatabase;
    std::string targetDatabase;
    std::vector<SnapshotPreflightTable> tables;
    std::int64_t tablesRunnable = 0;
    std::int64_t tablesBlocked = 0;
    std::int64_t tablesDestructive = 0;
    /// Tables whose stopped copy would start again from the beginning.
    std::int64_t tablesNotResumable = 0;
    std::int64_t rowsEstimated = 0;
    bool runnable = false;
    std::string sourceUser;
    std::string targetUser;
    /// Empty when none is missing.
    std::vector<std::string> sourceMissingPrivileges;
    std::vector<std::string> targetMissingPrivileges;
    bool followable = false;
    /// Why change capture could not follow; empty when it could.
    std::vector<std::string> followProblems;
    std::optional<std::string> binlogFile;
    std::optional<std::string> binlogFormat;

    static SnapshotPreflight fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel
