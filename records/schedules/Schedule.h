#pragma once
// Schedules: what the engine reports of a project's schedules and sweeps.

#include "records/json/JsonRead.h"
#include "records/json/JsonWrite.h"
#include "records/json/Timestamp.h"
#include "records/schedules/NewSchedule.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pindrel {

/// A run a schedule started that is still active. `kind` is a run kind ("snapshot", "compare",
/// "repair", "cdc", or another text kept as it is).
struct ScheduleActiveRun {
    std::string runID;
    std::string kind;

    const std::string& id() const { return runID; }

    /// The kind as a title; "Run" for a kind not known here (compared case-sensitively).
    std::string title() const;

    bool operator==(const ScheduleActiveRun&) const = default;

    static ScheduleActiveRun fromJson(const json::Object& o);
    json::Json toJson() const;
};

/// One schedule as the engine reports it. `action`, `cadence` and `onMissed` are the engine's texts.
struct DaemonSchedule {
    std::string id;
    std::string planID;
    std::string name;
    std::string action;
    /// False means paused.
    bool enabled = false;
    /// "interval", "daily", "weekly" or "monthly".
    std::string cadence;
    std::optional<std::int64_t> intervalSeconds;
    /// Minutes after midnight in `timezone`.
    std::optional<std::int64_t> minute;
    /// Bit i is day i of the week, Sunday being day 0.
    std::optional<std::int64_t> weekdays;
    std::optional<std::int64_t> monthDay;
    /// An IANA time-zone identifier.
    std::string timezone;
    std::string cadenceSentence;
    /// "once" or "skip".
    std::string onMissed;
    bool autoApply = false;
    std::int64_t maxPlannedRows = 0;
    Timestamp nextDueAt{};
    std::optional<Timestamp> lastFiredAt;
    std::optional<std::string> lastRunID;
    std::optional<Timestamp> lastSkippedAt;
    std::optional<std::string> lastSkippedReason;
    /// Absent (the key missing or null) differs from an empty list.
    std::optional<std::vector<ScheduleActiveRun>> activeRuns;

    bool operator==(const DaemonSchedule&) const = default;

    static DaemonSchedule fromJson(const json::Object& o);
    json::Json toJson() const;
};

/// What became of one schedule in a sweep, or of the schedule run at once.
struct SweepOutcome {
    std::string scheduleID;
    std::string name;
    /// The run started; absent when none was.
    std::optional<std::string> runID;
    /// Why no run was started, as the engine words it.
    std::optional<std::string> skipped;
    std::int64_t missed = 0;
    std::optional<Timestamp> nextDueAt;

    const std::string& id() const { return scheduleID; }

    static SweepOutcome fromJson(const json::Object& o);
    json::Json toJson() const;
};

/// The result of a sweep; `trigger` is echoed by the engine and not checked here.
struct SweepReport {
    std::string trigger;
    std::int64_t due = 0;
    std::int64_t fired = 0;
    std::vector<SweepOutcome> outcomes;

    static SweepReport fromJson(const json::Object& o);
    json::Json toJson() const;
};

/// Which schedule runs next, across every project.
struct NextSchedule {
    bool scheduled = false;
    std::optional<DaemonSchedule> schedule;

    static NextSchedule fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel
