/*
 * Registers the routes that list, create, change, open and delete projects. The counts in the
 * replies are not kept up to date in the stored records but filled into copies when a reply is
 * made. The list reply is cached at two levels, as a whole body and per project, with the
 * membership text and the count stamp deciding when each is written again. Names and statuses are
 * validated before the write starts.
 */
#include "engine/Engine.h"
#include "engine/routes/Bodies.h"
#include "engine/routes/Lookup.h"
#include "engine/routes/ProjectCounts.h"
#include "engine/routes/Routes.h"
#include "engine/state/Clock.h"
#include "engine/routing/ListBody.h"

#include <algorithm>

namespace pindrel::engine {

void addProjectRoutes(Engine& engine)
{
    Router& r = engine.router();
    Store& store = engine.store();
    const Clock& clock = engine.clock();

    r.add("GET", "/v1/projects", [&store, &clock](const RouteContext&) {
        return store.read([](const EngineState& state) {
            // The list is read far more often than a project changes or a record comes to one or goes: the
            // whole body is kept till then, and each project's text till it or its counts change.
            std::string text = state.projects.wholeText(countedMembership(state), [&](std::size_t size) {
                const auto counts = projectCounts(state);
                ListBody body("projects");
                // Leaves an eighth more room than the size passed in, for example 9000 bytes for
                // 8000, so that modest growth needs no reallocation.
                body.reserve(size + size / 8);
                for (const auto& p : state.projects) {
                    const auto found = counts.find(p.id);
                    // projectCounts leaves out projects that hold nothing, so a missing entry
                    // means three zeros.
                    const ProjectCounts n = found == counts.end() ? ProjectCounts{} : found->second;
                    // The stamp goes along because the counts are not part of the stored project:
                    // a new plan changes the text although the project itself is unchanged.
                    state.projects.appendText(body.text(), p, n.stamp(), [&](const DaemonProject& e) {
                        return counted(e, n).toJson().dump(-1, ' ', false, json::Json::error_handler_t::replace);
                    });
                }
                return std::move(body).reply().body;
            });
            // The text is already serialised JSON, so the reply is put together directly instead
            // of going through Reply::json.
            return Reply{200, std::move(text), "application/json"};
        });
    });

    r.add("POST", "/v1/projects", [&store, &clock](const RouteContext& c) {
        const auto body = c.body<NameBody>();
        if (body.name.empty())
            throw ApiFailure(422, "invalid_name", "A project needs a name.", true);
        return store.write([&](EngineState& state) {
            DaemonProject p;
            p.id = newId("prj");
            p.name = body.name;
            p.status = "active";
            p.createdAt = clock.now();
            state.projects.push_back(p);
            return Reply::json(counted(state, p).toJson());
        });
    });

    r.add("PUT", "/v1/projects/{}", [&store, &clock](const RouteContext& c) {
        const auto body = c.body<ProjectChangeBody>();
        if (body.name && body.name->empty())
            throw ApiFailure(422, "invalid_name", "A project needs a name.", true);
        // Both fields are checked before either is written, so a bad status cannot leave a new
        // name behind.
        if (body.status && *body.status != "active" && *body.status != "archived")
            throw ApiFailure(422, "invalid_status", "A project is either active or archived.", true);
        return store.write([&](EngineState& state) {
            DaemonProject& p = requireProject(state, c.param(0));
            if (body.name)
                p.name = *body.name;
            if (body.status)
                p.status = *body.status;
            // The project is copied into counted, so the counts reach the reply but not the stored
            // record.
            return Reply::json(counted(state, p).toJson());
        });
    });

    r.add("POST", "/v1/projects/{}/open", [&store, &clock](const RouteContext& c) {
        return store.write([&](EngineState& state) {
            DaemonProject& p = requireProject(state, c.param(0));
            p.lastOpenedAt = clock.now();
            return Reply::json(counted(state, p).toJson());
        });
    });

    r.add("DELETE", "/v1/projects/{}", [&store, &clock](const RouteContext& c) {
        return store.write([&](EngineState& state) {
            // A copy with fresh counts, for two reasons: the stored record's counts are not
            // maintained by these routes, and the id must outlive the erase of the project at the
            // end.
            const DaemonProject p = counted(state, requireProject(state, c.param(0)));
            if (!p.isEmpty())
                conflict("project_not_empty", "The project still has connections or plans; remove them first.");
            // Removes the records of one list that belong to the project. Connections and plans
            // are not among the lists dropped below; the check above is what guards them.
            auto drop = [&](auto& list) { erase_if(list, [&](const auto& e) { return e.project == p.id; }); };
            drop(state.snapshots);
            drop(state.comparisons);
            drop(state.reconciliations);
            drop(state.streams);
            drop(state.schedules);
            drop(state.settings);
            // Done in the same write as the drops, so no reader sees a project stripped of its
            // records or records without their project.
            erase_if(state.projects, [&](const DaemonProject& x) { return x.id == p.id; });
            return Reply::noContent();
        });
    });
}

} // namespace pindrel::engine
