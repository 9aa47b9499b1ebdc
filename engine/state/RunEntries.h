#pragma once
// Runs as the engine keeps them: the record the routes answer with, the project, the process that
// owns the run (its "live_here" test), and what the simulation needs beyond the record.

#include "records/cdc/CDC.h"
#include "records/comparisons/Comparison.h"
#include "records/comparisons/ComparisonRows.h"
#include "records/reconciliationruns/Reconciliation.h"
#include "records/schedules/Schedule.h"
#include "records/snapshots/SnapshotRun.h"

#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"

#include <optional>
#include <string>
#include <vector>

namespace pindrel::engine {

template <class R, class X>
struct RunEntry {
    std::string project;
    /// The epoch of the engine process that runs it.
    std::string owner;
    R record;
    X extra;

    static RunEntry fromJson(const json::Object& o)
    {
        return {o.req<std::string>("project"), o.req<std::string>("owner"), o.req<R>("record"), o.req<X>("extra")};
    }
    json::Json toJson() const
    {
        json::Json j = json::Json::object();
        json::put(j, "project", project);
        json::put(j, "owner", owner);
        json::put(j, "record", record);
        json::put(j, "extra", extra);
        return j;
    }
};

struct SnapshotExtra {
    std::string sourceConnectionID;
    std::string sourceDatabase;
    std::string targetConnectionID;
    std::string targetDatabase;
    std::string mode = "replace";
    /// Change capture follows the copy with these settings.
    std::optional<bool> followAllowDeletes;
    std::optional<bool> followDisableFKChecks;

    static SnapshotExtra fromJson(const json::Object& o);
    json::Json toJson() const;
};

/// Where a differing row was first found: its comparison and its place among that run's rows of the kind.
struct RowOrigin {
    std::string run;
    std::int64_t index = 0;
};

/// Rows found by one run at consecutive places.
struct RowRange {
    std::string run;
    std::int64_t first = 0;
    std::int64_t count = 0;

    static RowRange fromJson(const json::Object& o);
    json::Json toJson() const;
};

/// Rows of one kind that earlier runs found and that still differ, first among the table pair's rows of
/// that kind, so that they keep their keys and values from one comparison to the next.
struct CarriedRows {
    DifferenceKind kind = DifferenceKind::update;
    std::vector<RowRange> ranges;

    /// How many rows are carried.
    std::int64_t size() const;
    /// Where the `index`-th of them was found; `index` below `size()`.
    RowOrigin at(std::int64_t index) const;
    /// Carries one more row after the others.
    void add(const RowOrigin& origin);

    static CarriedRows fromJson(const json::Object& o);
    json::Json toJson() const;
};

/// What a comparison reads of one table pair: enough to list its differing rows and write them out.
struct ComparedTableShape {
    std::string sourceTable;
    std::string targetTable;
    /// Source column names of the row key, in key order.
    std::vector<std::string> keyColumns;
    /// Source column names of the included columns, and the target column each is written to.
    std::vector<std::string> columns;
    std::vector<std::string> targetColumns;
    /// The source column types, in the order of `columns`.
    std::vector<std::string> types;
    std::vector<std::string> nullableColumns;
    /// The source's row estimate for the table.
    std::int64_t rowEstimate = 0;
    /// Rows still differing since an earlier run, by kind.
    std::vector<CarriedRows> carried;

    static ComparedTableShape fromJson(const json::Object& o);
    json::Json toJson() const;
};

/// Rows of one table pair and kind left out of reconciliation. With `all`, every row is left out except
/// those in `keys`; without it, exactly the rows in `keys` are.
struct RowExclusion {
    std::string table;
    std::string kind;
    bool all = false;
    std::vector<std::string> keys;

    static RowExclusion fromJson(const json::Object& o);
    json::Json toJson() const;
};

struct ComparisonExtra {
    std::vector<RowExclusion> exclusions;
    std::vector<ComparedTableShape> shapes;
    /// The target speaks PostgreSQL (identifier quoting of scripts).
    bool postgres = false;
    std::int64_t rangeRows = 0;
    std::optional<std::string> scheduleID;
    /// Once settled, write what differs (without deletes) when it is at most `maxPlannedRows` rows.
    bool autoApply = false;
    std::int64_t maxPlannedRows = 0;

    static ComparisonExtra fromJson(const json::Object& o);
    json::Json toJson() const;
};

/// What a reconciliation plans for one table pair, with what it needs to name the rows (the comparison
/// may be deleted while it runs).
struct PlannedTable {
    ComparedTableShape shape;
    /// Differences the comparison found, by kind.
    std::int64_t missing = 0;
    std::int64_t differing = 0;
    std::int64_t extra = 0;
    std::vector<RowExclusion> exclusions;
    /// Statements planned, excluded rows left out.
    std::int64_t inserts = 0;
    std::int64_t updates = 0;
    std::int64_t deletes = 0;

    static PlannedTable fromJson(const json::Object& o);
    json::Json toJson() const;
};

struct ReconciliationExtra {
    std::vector<PlannedTable> planned;
    std::int64_t rangeRows = 0;
    bool postgres = false;
    std::optional<std::string> beforeSQL;
    std::optional<std::string> afterSQL;

    static ReconciliationExtra fromJson(const json::Object& o);
    json::Json toJson() const;
};

struct SkippedDelete {
    std::string table;
    Timestamp at;

    static SkippedDelete fromJson(const json::Object& o);
    json::Json toJson() const;
};

struct StreamExtra {
    /// Oldest first; the oldest are dropped beyond a bound.
    std::vector<CDCEvent> events;
    std::vector<CDCTableActivity> tables;
    std::int64_t nextEventID = 1;
    /// Simulated seconds gathered towards the next capture cycle.
    double cycleSeconds = 0;
    /// Deletes read from the source and not applied, by table and time: the target keeps those rows.
    std::vector<SkippedDelete> skippedDeletes;

    /// History kept per stream; older entries are dropped.
    static constexpr std::size_t kMostEvents = 2000;

    /// Appends an entry stamped `at`, dropping the oldest beyond the bound.
    void addEvent(Timestamp at, std::string level, std::string type, std::string message, std::string details = {});

    /// Sets `stream` following from the log position with the policy, under a fresh run id, and records
    /// `why` with the position.
    void follow(Timestamp at, CDCStream& stream, const std::string& file, std::int64_t offset, bool allowDeletes,
                bool disableFKChecks, const std::string& why);

    static StreamExtra fromJson(const json::Object& o);
    json::Json toJson() const;
};

/// The stream has no work in hand: no table, phase or figures of one.
void clearWork(CDCStream& stream);

struct NoExtra {
    static NoExtra fromJson(const json::Object&) { return {}; }
    json::Json toJson() const { return json::Json::object(); }
};

using SnapshotEntry = RunEntry<SnapshotRun, SnapshotExtra>;
using ComparisonEntry = RunEntry<Comparison, ComparisonExtra>;
using ReconciliationEntry = RunEntry<Reconciliation, ReconciliationExtra>;
using StreamEntry = RunEntry<CDCStream, StreamExtra>;
using ScheduleEntry = RunEntry<DaemonSchedule, NoExtra>;

} // namespace pindrel::engine
