#pragma once
// Snapshots without a plan: the user picks two endpoints, optionally some tables, and a copy mode; the
// engine checks the request, then runs it as an ordinary snapshot run with an empty plan id.

#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"
#include "records/snapshots/SnapshotRun.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pindrel {

/// How the target tables are treated. A closed set: any other text fails decoding.
enum class SnapshotMode { recreate, replace, append };

inline constexpr std::array<SnapshotMode, 3> allSnapshotModes{SnapshotMode::recreate, SnapshotMode::replace,
                                                              SnapshotMode::append};

std::string_view title(SnapshotMode mode);
std::string_view detail(SnapshotMode mode);
/// The copy destroys what the target tables hold now (recreate and replace).
bool isDestructive(SnapshotMode mode);

} // namespace pindrel

template <>
struct pindrel::json::EnumNames<pindrel::SnapshotMode> {
    static constexpr std::array names{std::pair{SnapshotMode::recreate, std::string_view("recreate")},
                                      std::pair{SnapshotMode::replace, std::string_view("replace")},
                                      std::pair{SnapshotMode::append, std::string_view("append")}};
};

namespace pindrel {

/// The request the new-snapshot wizard edits. Only ever sent, through `body`.
struct AdHocSnapshotRequest {
    std::string sourceConnectionID;
    std::string sourceDatabase;
    std::string targetConnectionID;
    /// May name a database that does not exist yet (see `createDatabase`).
    std::string targetDatabase;
    /// The source tables to copy, in order. Empty means every table of the source database: the engine
    /// copies them all, so a caller that means "nothing" must not send an empty list.
    std::vector<std::string> tables;
    SnapshotMode mode = SnapshotMode::recreate;
    bool createDatabase = false;
    /// What the user typed to confirm a destructive copy.
    std::string confirm;

    bool operator==(const AdHocSnapshotRequest&) const = default;

    /// All four endpoint texts are filled in; nothing is trimmed, so spaces count.
    bool hasEndpoints() const;
    /// Seven keys always; "confirm" (an empty text too) only with `includeConfirmation`.
    json::Json body(bool includeConfirmation) const;
};

/// One table of the ad hoc check.
struct AdHocPreflightTable {
    std::string table;
    std::int64_t columns = 0;
    std::int64_t rowEstimate = 0;
    bool hasKey = false;
    bool targetExists = false;
    /// Why the table cannot be copied; absent when it can.
    std::optional<std::string> blocked;

    const std::string& id() const { return table; }
    bool operator==(const AdHocPreflightTable&) const = default;

    static AdHocPreflightTable fromJson(const json::Object& o);
    json::Json toJson() const;
};

/// The engine's check of an ad hoc request; nothing is copied.
struct AdHocPreflight {
    std::string sourceConnection;
    std::string sourceDatabase;
    std::string sourceEngine;
    std::string targetConnection;
    std::string targetDatabase;
    std::string targetEngine;
    /// The target's identity (user, host and port) that the user types to confirm a destructive copy.
    std::string targetIdentifier;
    /// The request's mode as the engine echoes it: kept as text, whatever it holds.
    std::string mode;
    bool destructive = false;
    bool targetExists = false;
    std::optional<std::vector<std::string>> targetTables;
    /// Existing target tables the copy drops and rebuilds (recreate) or empties (replace).
    std::int64_t tablesDropped = 0;
    /// Target tables the source does not have; the copy leaves them alone.
    std::optional<std::vector<std::string>> tablesUntouched;
    std::optional<std::vector<AdHocPreflightTable>> tables;
    std::int64_t rowsEstimated = 0;
    bool runnable = false;
    std::optional<std::string> problem;
    /// Columns that the target spells differently.
    std::optional<std::vector<std::string>> notes;
    /// Values that will not survive the copy intact.
    std::optional<std::vector<std::string>> warnings;

    static AdHocPreflight fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel
