/*
 * Answers a project's overview, built by projectOverview from the state, the engine's epoch and
 * the current time within one store read.
 */
#include "engine/Engine.h"
#include "engine/overview/ProjectOverview.h"
#include "engine/routes/Routes.h"
#include "engine/state/Clock.h"

#include <algorithm>

namespace pindrel::engine {

void addOverviewRoutes(Engine& engine)
{
    engine.router().add("GET", "/v1/overview", [&engine](const RouteContext& c) {
        const std::string project = c.project();
        return engine.store().read([&](const EngineState& state) {
            // An unknown id is refused first, so it gets a 404 and projectOverview runs only for a
            // project in the list.
            if (std::none_of(state.projects.begin(), state.projects.end(),
                             [&](const DaemonProject& p) { return p.id == project; }))
                throw ApiFailure(404, "project_not_found", "No project has the id " + project + ".");
            return Reply::json(projectOverview(state, engine.epoch(), project, engine.clock().now()).toJson());
        });
    });
}

} // namespace pindrel::engine
