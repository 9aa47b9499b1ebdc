#include "engine/state/EngineState.h"

namespace pindrel::engine {

ProjectSettings ProjectSettings::fromJson(const json::Object& o)
{
    ProjectSettings s;
    s.project = o.req<std::string>("project");
    s.notifications = o.opt<NotificationSettings>("notifications");
    s.exportRoot = o.opt<std::string>("export_root");
    return s;
}

json::Json ProjectSettings::toJson() const
{
    json::Json j = json::Json::object();
    json::put(j, "project", project);
    json::put(j, "notifications", notifications);
    json::put(j, "export_root", exportRoot);
    return j;
}

DaemonProject* EngineState::project(const std::string& id)
{
    for (auto& p : projects)
        if (p.id == id)
            return &p;
    return nullptr;
}

Entry<DaemonConnection>* EngineState::connection(const std::string& id)
{
    return findById(connections, id, [](const auto& e) { return e.record.id; });
}

const Entry<DaemonConnection>* EngineState::connection(const std::string& id) const
{
    return findById(connections, id, [](const auto& e) { return e.record.id; });
}

Entry<SavedPlan>* EngineState::plan(const std::string& id)
{
    return findById(plans, id, [](const auto& e) { return e.record.id; });
}

const Entry<SavedPlan>* EngineState::plan(const std::string& id) const
{
    return findById(plans, id, [](const auto& e) { return e.record.id; });
}

ProjectSettings& EngineState::settingsOf(const std::string& project)
{
    for (auto& s : settings)
        if (s.project == project)
            return s;
    settings.push_back(ProjectSettings{project, std::nullopt, std::nullopt});
    return settings.back();
}

EngineState EngineState::fromJson(const json::Object& o)
{
    EngineState s;
    s.projects = o.req<std::vector<DaemonProject>>("projects");
    s.connections = o.req<std::vector<Entry<DaemonConnection>>>("connections");
    s.plans = o.req<std::vector<Entry<SavedPlan>>>("plans");
    s.snapshots = o.req<std::vector<SnapshotEntry>>("snapshots");
    s.comparisons = o.req<std::vector<ComparisonEntry>>("comparisons");
    s.reconciliations = o.req<std::vector<ReconciliationEntry>>("reconciliations");
    s.streams = o.req<std::vector<StreamEntry>>("streams");
    s.schedules = o.req<std::vector<ScheduleEntry>>("schedules");
    s.settings = o.req<std::vector<ProjectSettings>>("settings");
    s.notices = o.req<std::vector<Notice>>("notices");
    s.nextNoticeID = o.req<std::int64_t>("next_notice_id");
    s.channel = o.req<NotificationChannel>("channel");
    return s;
}

json::Json EngineState::toJson() const
{
    json::Json j = json::Json::object();
    json::put(j, "projects", projects);
    json::put(j, "connections", connections);
    json::put(j, "plans", plans);
    json::put(j, "snapshots", snapshots);
    json::put(j, "comparisons", comparisons);
    json::put(j, "reconciliations", reconciliations);
    json::put(j, "streams", streams);
    json::put(j, "schedules", schedules);
    json::put(j, "settings", settings);
    json::put(j, "notices", notices);
    json::put(j, "next_notice_id", nextNoticeID);
    json::put(j, "channel", channel);
    return j;
}

} // namespace pindrel::engine
