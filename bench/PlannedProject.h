#pragma once
// A project for plans, made through the engine's routes: a source and a target connection and the mapping of
// their "sales" databases, from which the benchmarks make as many plans as they need.

#include "client/connections/ConnectionRoutes.h"
#include "client/core/DaemonClient.h"
#include "client/mapping/MappingRoutes.h"
#include "client/plans/PlanRoutes.h"
#include "client/projects/ProjectRoutes.h"

#include <string>

namespace pindrel::bench {

struct PlannedProject {
    DaemonProject project;
    DaemonConnection source;
    DaemonConnection target;
    MappingPreview preview;

    /// Makes the project `name` with its connections and mapping; throws what the engine refused.
    PlannedProject(const DaemonClient& client, const std::string& name)
    {
        project = createProject(client, name);
        ConnectionDraft draft;
        draft.name = "Primary";
        draft.host = "127.0.0.1";
        draft.port = 1;
        source = createConnection(client, draft, project.id);
        draft.name = "Replica";
        draft.role = ConnectionRole::target;
        target = createConnection(client, draft, project.id);
        preview = previewMapping(client, source.id, "sales", target.id, "sales");
    }

    /// One more plan of the mapping, named `name`.
    void addPlan(const DaemonClient& client, const std::string& name) const
    {
        createPlan(client, project.id, name, source.id, "sales", target.id, "sales", preview.mapping);
    }
};

} // namespace pindrel::bench
