#pragma once
// Everything the engine keeps across restarts. Passwords are never part of it: a connection only
// records whether one was given.

#include "engine/state/Entry.h"
#include "engine/state/Records.h"
#include "engine/state/RunEntries.h"
#include "engine/state/StateDatabase.h"

#include "records/connections/DaemonConnection.h"
#include "records/notifications/Notice.h"
#include "records/notifications/NotificationChannel.h"
#include "records/notifications/NotificationSettings.h"
#include "records/plans/SavedPlan.h"
#include "records/projects/DaemonProject.h"

#include <array>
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

/// The key a list knows a record by: its id (a run's run id, a stream's plan id), a project's
/// settings by the project.
struct RecordKey {
    template <class R>
    std::string operator()(const R& r) const
    {
        if constexpr (requires { r.record; })
            return (*this)(r.record);
        else if constexpr (requires { r.id(); })
            return std::string(r.id());
        else if constexpr (std::is_same_v<R, ProjectSettings>)
            return r.project;
        else if constexpr (std::is_integral_v<decltype(r.id)>)
            return std::to_string(r.id);
        else
            return r.id;
    }
};

template <class E>
using RecordList = Records<E, RecordKey>;

struct EngineState {
    RecordList<DaemonProject> projects;
    RecordList<Entry<DaemonConnection>> connections;
    RecordList<Entry<SavedPlan>> plans;
    RecordList<SnapshotEntry> snapshots;
    RecordList<ComparisonEntry> comparisons;
    RecordList<ReconciliationEntry> reconciliations;
    RecordList<StreamEntry> streams;
    RecordList<ScheduleEntry> schedules;
    RecordList<ProjectSettings> settings;
    RecordList<Notice> notices;
    // Small values saved whole with every change.
    std::int64_t nextNoticeID = 1;
    NotificationChannel channel;

    /// Calls `f(name, list)` for every list of records, in the state file's order.
    template <class F>
    void forEachList(F&& f) { eachList(*this, f); }
    template <class F>
    void forEachList(F&& f) const { eachList(*this, f); }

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

    /// Whether anything changed since the marks were last cleared.
    bool hasChanges();
    /// What changed since the marks were last cleared, as rows for the database: per list every record
    /// when all changed, else the changed ones and the keys of the removed ones; the small values whole.
    /// With `whole`, every list whole.
    StateSave changes(bool whole = false) const;
    /// The state the database holds. Throws `StorageError`, or `json::DecodeError` for a row it cannot read.
    static EngineState read(StateDatabase& db);
    /// Applies changes written as the engine's journal did before the database (per list "all", or "put"
    /// and "drop"; the small values whole). Throws `json::DecodeError` on another shape.
    void applyChanges(const json::Object& o);
    void clearMarks();
    using Checkpoint = std::array<ListCheckpoint, 10>;
    Checkpoint checkpoint();
    /// Forgets the marks made since the checkpoint (a step that changed nothing).
    void rollback(const Checkpoint& c);

private:
    template <class Self, class F>
    static void eachList(Self& s, F& f)
    {
        f("projects", s.projects);
        f("connections", s.connections);
        f("plans", s.plans);
        f("snapshots", s.snapshots);
        f("comparisons", s.comparisons);
        f("reconciliations", s.reconciliations);
        f("streams", s.streams);
        f("schedules", s.schedules);
        f("settings", s.settings);
        f("notices", s.notices);
    }
};

} // namespace pindrel::engine
