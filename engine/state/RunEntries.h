#pragma once
// Runs as the engine keeps them: the record the routes answer with, the project, the process that
// owns the run (its "live_here" test), and what the simulation needs beyond the record.

#include "client/cdc/CDC.h"
#include "client/comparisons/Comparison.h"
#include "client/reconciliations/Reconciliation.h"
#include "client/schedules/Schedules.h"
#include "client/snapshots/SnapshotRun.h"

#include "client/json/JsonRead.h"
#include "client/json/JsonWrite.h"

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

struct ComparisonExtra {
    /// Rows left out of reconciliation, each "table\tkind\tkey".
    std::vector<std::string> excludedRows;

    static ComparisonExtra fromJson(const json::Object& o);
    json::Json toJson() const;
};

struct StreamExtra {
    std::vector<CDCEvent> events;
    std::vector<CDCTableActivity> tables;
    std::int64_t nextEventID = 1;

    static StreamExtra fromJson(const json::Object& o);
    json::Json toJson() const;
};

struct NoExtra {
    static NoExtra fromJson(const json::Object&) { return {}; }
    json::Json toJson() const { return json::Json::object(); }
};

using SnapshotEntry = RunEntry<SnapshotRun, SnapshotExtra>;
using ComparisonEntry = RunEntry<Comparison, ComparisonExtra>;
using ReconciliationEntry = RunEntry<Reconciliation, NoExtra>;
using StreamEntry = RunEntry<CDCStream, StreamExtra>;
using ScheduleEntry = RunEntry<DaemonSchedule, NoExtra>;

} // namespace pindrel::engine
