#include "engine/routes/Lookup.h"

namespace pindrel::engine {

DaemonProject& requireProject(EngineState& state, const std::string& id)
{
    if (auto* p = state.project(id))
        return *p;
    throw ApiFailure(404, "project_not_found", "No project has the id " + id + ".");
}

Entry<DaemonConnection>& requireConnection(EngineState& state, const std::string& id)
{
    if (auto* c = state.connection(id))
        return *c;
    throw ApiFailure(404, "connection_not_found", "No connection has the id " + id + ".");
}

Entry<SavedPlan>& requirePlan(EngineState& state, const std::string& id)
{
    if (auto* p = state.plan(id))
        return *p;
    throw ApiFailure(404, "plan_not_found", "No plan has the id " + id + ".");
}

const DaemonProject& requireProject(const EngineState& state, const std::string& id)
{
    return requireProject(const_cast<EngineState&>(state), id);
}

const Entry<DaemonConnection>& requireConnection(const EngineState& state, const std::string& id)
{
    return requireConnection(const_cast<EngineState&>(state), id);
}

const Entry<SavedPlan>& requirePlan(const EngineState& state, const std::string& id)
{
    return requirePlan(const_cast<EngineState&>(state), id);
}

DaemonProject counted(const EngineState& state, DaemonProject project)
{
    auto inProject = [&](const auto& list) {
        std::int64_t n = 0;
        for (const auto& e : list)
            n += e.project == project.id;
        return n;
    };
    project.connections = inProject(state.connections);
    project.plans = inProject(state.plans);
    project.runs = inProject(state.snapshots) + inProject(state.comparisons) + inProject(state.reconciliations);
    return project;
}

} // namespace pindrel::engine
