#include "engine/Engine.h"
#include "engine/routes/Routes.h"
#include "engine/state/Clock.h"

#include "client/activity/EngineActivity.h"
#include "client/reconcile/RunCheck.h"

namespace pindrel::engine {

void addRunCheckRoutes(Engine& engine)
{
    Router& r = engine.router();
    Store& store = engine.store();

    // Runs recorded as running by a process that is gone settle as "orphaned".
    r.add("POST", "/v1/reconcile", [&engine, &store](const RouteContext& c) {
        const std::string trigger = c.query("trigger").value_or("");
        return store.write([&](EngineState& state) {
            ReconcileReport report;
            report.trigger = trigger;
            auto check = [&](auto& list) {
                for (auto& e : list) {
                    if (e.record.state != "running")
                        continue;
                    report.checked += 1;
                    if (e.owner == engine.epoch()) {
                        report.live += 1;
                    } else {
                        e.record.state = "orphaned";
                        e.record.completedAt = now();
                        e.record.reason = "The engine that ran it stopped before it finished.";
                        report.orphaned += 1;
                    }
                }
            };
            check(state.snapshots);
            check(state.comparisons);
            check(state.reconciliations);
            return Reply::json(report.toJson());
        });
    });

    r.add("GET", "/v1/activity", [&engine, &store](const RouteContext&) {
        return store.read([&](const EngineState& state) {
            std::vector<EngineActivity> lines;
            const Timestamp at = now();
            for (const auto& e : state.snapshots) {
                if (e.record.state != "running" || e.owner != engine.epoch())
                    continue;
                EngineActivity a;
                a.runID = e.record.runID;
                a.kind = "snapshot";
                a.phase = "copying";
                if (e.record.tables)
                    for (const auto& t : *e.record.tables)
                        if (t.state == "copying") {
                            a.table = t.sourceTable;
                            break;
                        }
                a.rows = e.record.rowsCopied;
                if (e.record.heartbeatAt)
                    a.stillSeconds = std::chrono::duration<double>(at - *e.record.heartbeatAt).count();
                if (e.record.startedAt)
                    a.elapsedSeconds = std::chrono::duration<double>(at - *e.record.startedAt).count();
                lines.push_back(a);
            }
            json::Json body = json::Json::object();
            json::put(body, "working", lines);
            return Reply::json(body);
        });
    });
}

} // namespace pindrel::engine
