#pragma once
// Everything the engine keeps across restarts. Passwords are never part of it: a connection only
// records whether one was given.

#include "engine/state/Entry.h"
#include "engine/state/RunEntries.h"

#include "records/connections/DaemonConnection.h"
#include "records/notifications/Notice.h"
#include "records/notifications/NotificationChannel.h"
#include "records/notifications/NotificationSettings.h"
#include "records/plans/SavedPlan.h"
#include "records/projects/DaemonProject.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace pindrel::engine {

/// Per-project settings that are not records of their own.
struct ProjectSettings {
    std::string project;
    std::optional<NotificationSettings> notifications;
    std::optional<std::string> exportRoot;

    static ProjectSettings fromJson(const json::Object& o);
    json::Json toJson() const;
};

struct EngineState {
    std::vector<DaemonProject> projects;
    std::vector<Entry<DaemonConnection>> connections;
    std::vector<Entry<SavedPlan>> plans;
    std::vector<SnapshotEntry> snapshots;
    std::vector<ComparisonEntry> comparisons;
    std::vector<ReconciliationEntry> reconciliations;
    std::vector<StreamEntry> streams;
    std::vector<ScheduleEntry> schedules;
    std::vector<ProjectSettings> settings;
    std::vector<Notice> notices;
    std::int64_t nextNoticeID = 1;
    NotificationChannel channel;

    DaemonProject* project(const std::string& id);
    /// The kept entry of that id, or null.
    Entry<DaemonConnection>* connection(const std::string& id);
    const Entry<DaemonConnection>* connection(const std::string& id) const;
    Entry<SavedPlan>* plan(const std::string& id);
    const Entry<SavedPlan>* plan(const std::string& id) const;
    /// The project's settings, created when missing.
    ProjectSettings& settingsOf(const std::string& project);

    static EngineState fromJson(const json::Object& o);
    json::Json toJson() const;
};

} // namespace pindrel::engine
