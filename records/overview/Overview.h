#pragma once
// The overview dashboard of a project: one engine reply holding tallies, recent activity, sync health,
// upcoming schedules and plan health. The engine computes all of it; the client derives two values.

#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"
#include "records/json/Timestamp.h"
#include "records/schedules/Schedule.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pindrel {

struct ConnectionTally {
    std::int64_t total = 0;
    /// Added this week, as the overview words it.
    std::int64_t addedRecently = 0;

    static ConnectionTally fromJson(const json::Object& o);
    json::Json toJson() const;
};

struct TableTally {
    /// Tables the project's plans monitor.
    std::int64_t total = 0;
    std::int64_t plans = 0;

    static TableTally fromJson(const json::Object& o);
    json::Json toJson() const;
};

/// One run kind's count of runs in progress.
struct RunKind {
    std::string kind;
    std::int64_t count = 0;

    const std::string& id() const { return kind; }

    static RunKind fromJson(const json::Object& o);
    json::Json toJson() const;
};

struct RunTally {
    /// Runs in progress; 0 means nothing is running.
    std::int64_t total = 0;
    std::vector<RunKind> byKind;
    /// Of `total`, the runs the answering engine has proved alive; the rest are stranded.
    std::int64_t live = 0;

    static RunTally fromJson(const json::Object& o);
    json::Json toJson() const;
};

struct ScheduleTally {
    std::int64_t total = 0;
    std::int64_t enabled = 0;
    /// The schedule due next; absent when none is.
    std::optional<DaemonSchedule> next;

    static ScheduleTally fromJson(const json::Object& o);
    json::Json toJson() const;
};

/// One line of recent activity. `level` is "error", "warn" or anything else for an ordinary line.
struct OverviewActivity {
    std::string runID;
    std::string kind;
    std::string title;
    std::optional<std::string> detail;
    std::string level;
    Timestamp at{};

    const std::string& id() const { return runID; }

    static OverviewActivity fromJson(const json::Object& o);
    json::Json toJson() const;
};

/// How well the targets agree with their sources, from the comparisons the engine holds.
struct SyncHealth {
    bool measured = false;
    std::int64_t identical = 0;
    std::int64_t differing = 0;
    std::int64_t sourceOnly = 0;
    std::int64_t targetOnly = 0;
    std::int64_t tables = 0;
    std::int64_t plansMeasured = 0;
    std::int64_t plansTotal = 0;
    std::optional<Timestamp> oldest;

    /// The fraction of measured tables that agree (not clamped); absent without a measurement or tables.
    std::optional<double> agreement() const;
    /// Some plans have no measurement.
    bool partial() const;

    static SyncHealth fromJson(const json::Object& o);
    json::Json toJson() const;
};

/// One weighted part of a score.
struct PlanHealthComponent {
    std::string key;
    std::string label;
    /// Share of the score, out of 100.
    std::int64_t weight = 0;
    std::int64_t score = 0;
    std::string detail;
    /// When the measured thing was last done; absent when never.
    std::optional<Timestamp> at;

    const std::string& id() const { return key; }

    static PlanHealthComponent fromJson(const json::Object& o);
    json::Json toJson() const;
};

/// One plan's health. `status` is the engine's word ("healthy", "fair", "at_risk", "critical" or another).
struct PlanHealthScore {
    std::string planID;
    std::string name;
    std::int64_t score = 0;
    std::string status;
    std::vector<PlanHealthComponent> components;

    const std::string& id() const { return planID; }

    static PlanHealthScore fromJson(const json::Object& o);
    json::Json toJson() const;
};

/// The project's health. `status` also knows "no_plans", a project with nothing to score.
struct PlanHealthReport {
    std::int64_t score = 0;
    std::string status;
    std::vector<PlanHealthComponent> components;
    std::vector<PlanHealthScore> plans;

    static PlanHealthReport fromJson(const json::Object& o);
    json::Json toJson() const;
};

/// The whole dashboard of one project.
struct OverviewSnapshot {
    ConnectionTally connections;
    TableTally tables;
    RunTally activeRuns;
    ScheduleTally schedules;
    std::vector<OverviewActivity> recent;
    SyncHealth health;
    std::vector<DaemonSchedule> upcoming;
    PlanHealthReport planHealth;

    static OverviewSnapshot fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel
