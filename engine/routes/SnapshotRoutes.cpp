#include "engine/Engine.h"
#include "engine/routes/Bodies.h"
#include "engine/routes/Lookup.h"
#include "engine/routes/Routes.h"
#include "engine/state/Clock.h"

namespace pindrel::engine {
namespace {

struct FollowBody {
    bool allowDeletes;
    bool disableFKChecks;
    static FollowBody fromJson(const json::Object& o)
    {
        return {o.req<bool>("allow_deletes"), o.req<bool>("disable_fk_checks")};
    }
};

struct StartBody {
    bool clearTargets;
    std::optional<std::string> resumeRunID;
    std::optional<bool> followAllowDeletes;
    std::optional<bool> followDisableFKChecks;
    static StartBody fromJson(const json::Object& o)
    {
        StartBody b{o.req<bool>("clear_targets"), o.opt<std::string>("resume_run_id"), std::nullopt, std::nullopt};
        if (auto f = o.opt<FollowBody>("follow_after")) {
            b.followAllowDeletes = f->allowDeletes;
            b.followDisableFKChecks = f->disableFKChecks;
        }
        return b;
    }
};

SnapshotEntry& requireSnapshot(EngineState& state, const std::string& id)
{
    for (auto& e : state.snapshots)
        if (e.record.runID == id)
            return e;
    throw ApiFailure(404, "run_not_found", "No snapshot run has the id " + id + ".");
}

} // namespace

void addSnapshotRoutes(Engine& engine)
{
    Router& r = engine.router();
    Store& store = engine.store();

    r.add("POST", "/v1/plans/{}/snapshot", [&engine, &store](const RouteContext& c) {
        const std::string project = c.project();
        const auto b = c.body<StartBody>();
        return store.write([&](EngineState& state) {
            const SavedPlan plan = requirePlan(state, c.param(0)).record;
            for (const auto& e : state.snapshots)
                if (e.record.planID == plan.id && e.record.state == "running" && e.owner == engine.epoch())
                    conflict("snapshot_running", "A snapshot of this plan is already running.");
            SnapshotEntry entry;
            entry.project = project;
            entry.owner = engine.epoch();
            entry.extra.sourceConnectionID = plan.sourceConnectionID;
            entry.extra.sourceDatabase = plan.sourceDatabase;
            entry.extra.targetConnectionID = plan.targetConnectionID;
            entry.extra.targetDatabase = plan.targetDatabase;
            entry.extra.followAllowDeletes = b.followAllowDeletes;
            entry.extra.followDisableFKChecks = b.followDisableFKChecks;
            SnapshotRun& run = entry.record;
            run.runID = newId("snap");
            run.planID = plan.id;
            run.planName = plan.name;
            run.name = plan.name + " snapshot";
            run.state = "running";
            run.startedAt = now();
            run.heartbeatAt = run.startedAt;
            run.binlogFile = "binlog.000042";
            run.followable = true;
            std::vector<SnapshotRunTable> tables;
            if (plan.mapping)
                for (const auto& pair : plan.mapping->pairs)
                    if (pair.selected && pair.isPaired()) {
                        SnapshotRunTable t;
                        t.sourceTable = pair.sourceTable;
                        t.targetTable = pair.targetTable;
                        t.state = "copying";
                        t.rowsEstimated = pair.rowEstimate;
                        if (b.clearTargets)
                            t.cleared = "truncated";
                        run.rowsEstimated += pair.rowEstimate;
                        tables.push_back(t);
                    }
            run.tablesTotal = static_cast<std::int64_t>(tables.size());
            run.tables = tables;
            state.snapshots.push_back(entry);
            json::Json body = json::Json::object();
            json::put(body, "run_id", run.runID);
            json::put(body, "tables", run.tablesTotal);
            json::put(body, "mode", std::string(b.clearTargets ? "replace" : "append"));
            return Reply::json(body);
        });
    });

    r.add("GET", "/v1/snapshots", [&engine, &store](const RouteContext& c) {
        const std::string project = c.project();
        return store.read([&](const EngineState& state) {
            json::Json list = json::Json::array();
            for (const auto& e : state.snapshots)
                if (e.project == project)
                    list.push_back(presented(e, engine.epoch()).toJson());
            return Reply::json({{"runs", list}});
        });
    });

    r.add("GET", "/v1/snapshots/{}", [&engine, &store](const RouteContext& c) {
        return store.write([&](EngineState& state) {
            return Reply::json(presented(requireSnapshot(state, c.param(0)), engine.epoch()).toJson());
        });
    });

    r.add("POST", "/v1/snapshots/{}/cancel", [&store](const RouteContext& c) {
        return store.write([&](EngineState& state) {
            SnapshotRun& run = requireSnapshot(state, c.param(0)).record;
            if (run.state == "running") {
                run.state = "cancelled";
                run.completedAt = now();
                run.reason = "Stopped by the user.";
            }
            return Reply::noContent();
        });
    });

    r.add("POST", "/v1/snapshots/{}/resume", [&engine, &store](const RouteContext& c) {
        return store.write([&](EngineState& state) {
            SnapshotEntry& e = requireSnapshot(state, c.param(0));
            const bool live = e.owner == engine.epoch();
            const std::string& s = e.record.state;
            if (!((s == "cancelled" || s == "failed" || s == "orphaned") && !(live && s != "cancelled")))
                conflict("not_resumable", "The run cannot be resumed.");
            e.owner = engine.epoch();
            e.record.state = "running";
            e.record.completedAt.reset();
            return Reply::noContent();
        });
    });

    r.add("PUT", "/v1/snapshots/{}/name", [&engine, &store](const RouteContext& c) {
        const auto b = c.body<NameBody>();
        return store.write([&](EngineState& state) {
            SnapshotEntry& e = requireSnapshot(state, c.param(0));
            e.record.named = !b.name.empty();
            e.record.name = b.name.empty() ? e.record.planName + " snapshot" : b.name;
            return Reply::json(presented(e, engine.epoch()).toJson());
        });
    });

    r.add("DELETE", "/v1/snapshots/{}", [&engine, &store](const RouteContext& c) {
        return store.write([&](EngineState& state) {
            SnapshotEntry& e = requireSnapshot(state, c.param(0));
            if (e.record.state == "running" && e.owner == engine.epoch())
                conflict("run_live", "Stop the run before deleting it.");
            const std::string id = e.record.runID;
            std::erase_if(state.snapshots, [&](const auto& x) { return x.record.runID == id; });
            return Reply::noContent();
        });
    });
}

} // namespace pindrel::engine
