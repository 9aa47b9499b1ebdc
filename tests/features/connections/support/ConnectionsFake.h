#pragma once
// A fake engine for the connections screen: it lists the connections a test gives it and answers any
// other route with what the test scripted; every request is recorded. Plus the helpers the tests share.

#include "client/core/DaemonClient.h"
#include "records/connections/DaemonConnection.h"
#include "records/connections/ProbeOutcome.h"
#include "records/connections/SavedConnection.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/WaitUntil.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <nlohmann/json.hpp>

#include <chrono>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace pindrel::test {

/// A listed connection; `age` and `ok` describe its last check when given.
inline DaemonConnection connection(std::string id, std::string name, std::string host,
                                   std::optional<std::int64_t> age = std::nullopt, bool ok = true)
{
    DaemonConnection c;
    c.id = std::move(id);
    c.name = std::move(name);
    c.engine = "mysql_8";
    c.engineLabel = "MySQL 8";
    c.host = std::move(host);
    c.port = 3306;
    c.username = "sync";
    c.hasPassword = true;
    if (age) {
        ConnectionValidation v;
        v.ageSeconds = *age;
        v.ok = ok;
        v.latencyMillis = 12;
        if (!ok)
            v.error = "connection refused";
        c.validation = v;
    }
    return c;
}

inline std::string apiError(const std::string& message)
{
    return R"({"code":"bad","message":")" + message + R"(","recoverable":false})";
}

/// A check as the engine reports it.
inline ConnectionValidation check(bool ok, std::optional<std::string> error = std::nullopt,
                                  std::optional<std::string> mismatch = std::nullopt)
{
    ConnectionValidation v;
    v.ok = ok;
    v.error = std::move(error);
    v.latencyMillis = 7;
    v.serverVersion = ok ? std::optional<std::string>("8.0.36") : std::nullopt;
    v.engineMismatch = std::move(mismatch);
    return v;
}

inline std::string probeBody(const ConnectionValidation& v, std::vector<std::string> databases = {"shop", "crm"})
{
    return ProbeEnvelope{v, std::move(databases)}.toJson().dump();
}

inline std::string connectionBody(const DaemonConnection& c, std::vector<std::string> databases = {})
{
    return CreateEnvelope{c, std::move(databases)}.toJson().dump();
}

inline std::string listBody(const std::vector<DaemonConnection>& list)
{
    json::Json array = json::Json::array();
    for (const auto& c : list)
        array.push_back(c.toJson());
    json::Json body = json::Json::object();
    body["connections"] = array;
    return body.dump();
}

class ConnectionsFake {
public:
    ConnectionsFake()
    {
        engine.setHandler([this](const ReceivedRequest& r) {
            std::lock_guard lock(mutex_);
            const std::string key = r.method + " " + r.target.substr(0, r.target.find('?'));
            if (const auto found = scripted_.find(key); found != scripted_.end())
                return found->second;
            if (key == "GET /v1/connections")
                return ScriptedReply{FakeEngine::reply(200, listBody(list_))};
            return ScriptedReply{FakeEngine::reply(404, apiError("no such route"))};
        });
    }

    DaemonClient client() const { return DaemonClient(engine.path(), clientLimit); }

    void setList(std::vector<DaemonConnection> list)
    {
        std::lock_guard lock(mutex_);
        list_ = std::move(list);
    }
    void script(const std::string& methodAndPath, int status, const std::string& body,
                std::chrono::milliseconds delay = {})
    {
        std::lock_guard lock(mutex_);
        ScriptedReply reply{FakeEngine::reply(status, body)};
        reply.delay = delay;
        scripted_[methodAndPath] = reply;
    }
    void unscript(const std::string& methodAndPath)
    {
        std::lock_guard lock(mutex_);
        scripted_.erase(methodAndPath);
    }
    /// The recorded requests of one method and path (query left out).
    std::vector<ReceivedRequest> requests(const std::string& methodAndPath) const
    {
        std::vector<ReceivedRequest> out;
        for (const auto& r : engine.requests())
            if (r.method + " " + r.target.substr(0, r.target.find('?')) == methodAndPath)
                out.push_back(r);
        return out;
    }

private:
    mutable std::mutex mutex_;
    std::vector<DaemonConnection> list_;
    std::map<std::string, ScriptedReply> scripted_;

public:
    // Last, so that it stops answering before the state its handler reads goes away.
    FakeEngine engine;
};

/// A client whose socket does not exist: every call fails as an engine that is not running.
inline DaemonClient stoppedEngine()
{
    return DaemonClient(std::string("/nonexistent/pindrel-connections-test.sock"), std::chrono::seconds(1));
}

} // namespace pindrel::test
