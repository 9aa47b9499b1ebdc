/*
 * Registers the routes that start a reconciliation from a comparison and list, read, cancel and
 * delete such runs. Starting checks the script path first, then creates the run inside a write and
 * answers with its id; the later routes find the run by that id within the project. Runs are shown
 * through presented, which takes the engine's epoch, and the epoch also decides whether a run
 * marked as running can be deleted.
 */
#include "engine/Engine.h"
#include "engine/exports/OutputPaths.h"
#include "engine/routes/Lookup.h"
#include "engine/routes/Routes.h"
#include "engine/runs/StartRuns.h"
#include "engine/state/Clock.h"
#include "engine/routing/ListBody.h"
#include "records/runs/RunState.h"

#include <filesystem>

namespace pindrel::engine {
namespace {

struct ApplyBody {
    bool allowDeletes;
    std::vector<std::string> tables;
    std::optional<std::int64_t> rangeRows;
    std::optional<std::string> scriptPath;
    static ApplyBody fromJson(const json::Object& o)
    {
        // allow_deletes has to be stated by the caller; a missing table list becomes an empty one,
        // while the other two stay unset.
        return {o.req<bool>("allow_deletes"), o.opt<std::vector<std::string>>("tables").value_or(std::vector<std::string>{}),
                o.opt<std::int64_t>("range_rows"), o.opt<std::string>("script_path")};
    }
};

// The script file to write, refused unless it is a plain file (or none yet) inside the home.
std::string scriptFile(const std::string& path)
{
    namespace fs = std::filesystem;
    const fs::path file = checkedFilePath(path, "script");
    std::error_code ec;
    // symlink_status looks at the link itself; fs::status would follow it and report the target,
    // and the check below would never see a link. With the error code overload a file that does
    // not exist yet gives a status and no exception.
    const fs::file_status status = fs::symlink_status(file, ec);
    if (fs::is_symlink(status))
        badRequest("The script path \"" + path + "\" is a symbolic link.");
    // A missing file passes, since the script may still have to be written; a directory or device
    // is refused.
    if (fs::exists(status) && !fs::is_regular_file(status))
        badRequest("The script path \"" + path + "\" is not a file.");
    return file.string();
}

} // namespace

void addReconciliationRoutes(Engine& engine)
{
    Router& r = engine.router();
    Store& store = engine.store();
    const Clock& clock = engine.clock();

    r.add("POST", "/v1/comparisons/{}/apply", [&engine, &store, &clock](const RouteContext& c) {
        const std::string project = c.project();
        const auto b = c.body<ApplyBody>();
        ReconciliationStart start;
        start.allowDeletes = b.allowDeletes;
        start.tables = b.tables;
        start.rangeRows = b.rangeRows;
        // An empty path counts as none, so no script path is set.
        if (b.scriptPath && !b.scriptPath->empty())
            start.scriptPath = scriptFile(*b.scriptPath);
        return store.write([&](EngineState& state) {
            ComparisonEntry& comparison = requireComparison(state, c.param(0), project);
            const std::string id = startReconciliation(engine, state, comparison, start);
            StartedReconciliation started;
            started.runID = id;
            // Reads the total from the last entry, so startReconciliation must append the new run
            // at the end of the list, and nothing may be added between the two steps.
            started.tables = state.reconciliations.back().record.tablesTotal;
            started.allowDeletes = start.allowDeletes;
            return Reply::json(started.toJson());
        });
    });

    r.add("GET", "/v1/repairs", [&engine, &store, &clock](const RouteContext& c) {
        const std::string project = c.project();
        return store.read([&](const EngineState& state) {
            ListBody body("runs");
            for (const auto& e : state.reconciliations)
                if (e.project == project)
                    body.add(presented(e, engine.epoch()).toJson());
            return std::move(body).reply();
        });
    });

    r.add("GET", "/v1/repairs/{}", [&engine, &store, &clock](const RouteContext& c) {
        const std::string project = c.project();
        return store.read([&](const EngineState& state) {
            return Reply::json(presented(requireReconciliation(state, c.param(0), project), engine.epoch()).toJson());
        });
    });

    r.add("POST", "/v1/repairs/{}/cancel", [&store, &clock](const RouteContext& c) {
        const std::string project = c.project();
        return store.write([&](EngineState& state) {
            Reconciliation& run = requireReconciliation(state, c.param(0), project).record;
            // A run that has already ended keeps its state, completion time and reason, and the
            // caller still gets the same empty reply, so cancelling twice does no harm.
            if (runs::isRunning(run.state)) {
                // Cancelling only marks the record here; rows already written are not rolled back,
                // as the reason text says.
                run.state = runs::state::cancelled;
                run.completedAt = clock.now();
                run.reason = "Stopped by the user; what was written stays written.";
            }
            return Reply::noContent();
        });
    });

    r.add("DELETE", "/v1/repairs/{}", [&engine, &store, &clock](const RouteContext& c) {
        const std::string project = c.project();
        return store.write([&](EngineState& state) {
            ReconciliationEntry& e = requireReconciliation(state, c.param(0), project);
            // Both conditions are needed: a run still marked as running under another epoch is not
            // treated as live and can be deleted without a cancel.
            if (runs::isRunning(e.record.state) && e.owner == engine.epoch())
                conflict("run_live", "Stop the run before deleting it.");
            // Copied before the erase, because the reference points into the list being changed.
            const std::string id = e.record.runID;
            erase_if(state.reconciliations, [&](const auto& x) { return x.record.runID == id; });
            return Reply::noContent();
        });
    });
}

} // namespace pindrel::engine
