#pragma once
// The shell's routes on the shared fake engine: status, configuration, activity and the login agent, built
// from records.

#include "records/activity/EngineActivity.h"
#include "records/agent/AgentState.h"
#include "records/status/ConfigEntry.h"
#include "records/status/DaemonStatus.h"
#include "tests/support/RouteEngine.h"

#include <string>
#include <vector>

namespace pindrel::test {

class ShellEngine : public RouteEngine {
public:
    /// The connection closes without a reply: the call fails.
    void drop(const std::string& methodAndPath) { route(methodAndPath, ScriptedReply{"", AfterReply::Close}); }
    void status(const std::string& engineWord, std::int64_t live = 0, std::int64_t stuck = 0,
                const std::string& version = "1.0.0")
    {
        route("GET /v1/status", 200, DaemonStatus{engineWord, live, stuck, "e1", version}.toJson().dump());
    }
    void config(const std::vector<ConfigEntry>& entries)
    {
        json::Json list = json::Json::array();
        for (const auto& e : entries)
            list.push_back(e.toJson());
        route("GET /v1/config", 200, json::Json{{"config", list}}.dump());
    }
    void activity(const std::vector<EngineActivity>& working)
    {
        json::Json list = json::Json::array();
        for (const auto& a : working)
            list.push_back(a.toJson());
        route("GET /v1/activity", 200, json::Json{{"working", list}}.dump());
    }
    void agent(const AgentState& state) { route("GET /v1/agent", 200, state.toJson().dump()); }
    /// A healthy engine: idle, no configuration, no work, a healthy login agent.
    void healthy(const std::string& version = "1.0.0")
    {
        status("idle", 0, 0, version);
        config({});
        activity({});
        agent(healthyAgent());
    }
    static AgentState healthyAgent()
    {
        AgentState a;
        a.installed = a.managed = a.healthy = a.programExists = true;
        a.program = a.bundledProgram = "/opt/Pindrel.app/Contents/Library/LaunchServices/pindreld";
        a.errorLogPath = "/home/u/.local/state/Pindrel/engine.err.log";
        return a;
    }
};

} // namespace pindrel::test
