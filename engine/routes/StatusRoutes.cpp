/*
 * Registers two quick GET routes on the engine's router. The status route counts runs inside one
 * store read and turns the counts into a single word plus figures; the config route lists settings
 * from the engine's options with their origin. Both handlers hold the engine by reference, so it
 * must outlive them.
 */
#include "engine/Engine.h"
#include "engine/routes/Routes.h"
#include "engine/state/RunQueries.h"

#include "records/status/ConfigEntry.h"
#include "records/status/DaemonStatus.h"

#include <cstdlib>

namespace pindrel::engine {
namespace {

// The value comes from the caller; the environment decides the origin alone. A variable set to an
// empty string counts as "default".
ConfigEntry entry(const char* key, const std::string& value, const char* kind)
{
    const char* set = std::getenv(key);
    return ConfigEntry{key, value, set && *set ? "environment" : "default", kind};
}

} // namespace

void addStatusRoutes(Engine& engine)
{
    Router& r = engine.router();

    r.addQuick("GET", "/v1/status", [&engine](const RouteContext&) {
        const RunCounts counts = engine.store().read(
            [&](const EngineState& state) { return countRuns(state, engine.epoch()); });
        DaemonStatus status;
        // Stranded runs outrank live ones: 1 stranded and 3 live give "attention", not "running".
        status.engine = counts.stranded > 0 ? "attention" : counts.live > 0 ? "running" : "idle";
        status.liveRuns = counts.live;
        status.stuckRuns = counts.stranded;
        status.epoch = engine.epoch();
        status.version = PINDREL_ENGINE_VERSION;
        return Reply::json(status.toJson());
    });

    r.addQuick("GET", "/v1/config", [&engine](const RouteContext&) {
        const EngineOptions& o = engine.options();
        const std::vector<ConfigEntry> entries = {
            entry("PINDREL_STATE_DIR", o.stateDir, "path"),
            entry("PINDREL_KEY_STORE", o.keyStore, "text"),
            ConfigEntry{"PINDREL_SOCKET", o.socketPath, "option", "path"},
            entry("PINDREL_SIM_SPEED", std::to_string(o.simSpeed), "number"),
        };
        json::Json body = json::Json::object();
        json::put(body, "config", entries);
        return Reply::json(body);
    });
}

} // namespace pindrel::engine
