#pragma once
// A fake engine answering the shell's routes from settable replies, and a wait that spins the event loop.

#include "records/activity/EngineActivity.h"
#include "records/agent/AgentState.h"
#include "client/core/DaemonClient.h"
#include "records/status/ConfigEntry.h"
#include "records/status/DaemonStatus.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/WaitUntil.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace pindrel::test {

class ShellEngine {
public:
    ShellEngine()
    {
        engine.setHandler([this](const ReceivedRequest& request) {
            std::lock_guard lock(mutex_);
            const std::string key = request.method + " " + request.target.substr(0, request.target.find('?'));
            const auto found = routes_.find(key);
            if (found == routes_.end())
                return ScriptedReply{FakeEngine::reply(404, R"({"code":"not_found","message":"no route","recoverable":false})")};
            return found->second;
        });
    }

    void route(const std::string& methodAndPath, int status, const std::string& body)
    {
        std::lock_guard lock(mutex_);
        routes_[methodAndPath] = ScriptedReply{FakeEngine::reply(status, body)};
    }
    /// The connection closes without a reply: the call fails.
    void drop(const std::string& methodAndPath)
    {
        std::lock_guard lock(mutex_);
        routes_[methodAndPath] = ScriptedReply{"", AfterReply::Close};
    }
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

    /// "METHOD /path" of every request so far, queries left out.
    std::vector<std::string> sent() const
    {
        std::vector<std::string> lines;
        for (const auto& r : engine.requests())
            lines.push_back(r.method + " " + r.target.substr(0, r.target.find('?')));
        return lines;
    }
    int count(const std::string& methodAndPath) const
    {
        int n = 0;
        for (const auto& line : sent())
            n += line == methodAndPath;
        return n;
    }

    DaemonClient client() const { return DaemonClient(engine.path(), clientLimit); }

private:
    std::mutex mutex_;
    std::map<std::string, ScriptedReply> routes_;

public:
    // Declared last: its server thread stops before the routes it answers from go.
    FakeEngine engine;
};

} // namespace pindrel::test
