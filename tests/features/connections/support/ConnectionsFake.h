#pragma once
// The connections area's fake engine: connections, checks and lists as small builders of routes on
// RouteEngine, and the helpers the tests share.

#include "client/core/DaemonClient.h"
#include "records/connections/DaemonConnection.h"
#include "records/connections/ProbeOutcome.h"
#include "records/connections/SavedConnection.h"
#include "tests/support/RouteEngine.h"

#include <chrono>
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

/// The connections list the engine answers with.
inline void routeList(RouteEngine& engine, const std::vector<DaemonConnection>& list,
                      std::chrono::milliseconds delay = std::chrono::milliseconds(0))
{
    engine.route("GET /v1/connections", 200, listBody(list), delay);
}

/// The recorded requests of one method and path (query left out).
inline std::vector<ReceivedRequest> requests(const RouteEngine& engine, const std::string& methodAndPath)
{
    std::vector<ReceivedRequest> out;
    for (const auto& r : engine.engine.requests())
        if (r.method + " " + r.target.substr(0, r.target.find('?')) == methodAndPath)
            out.push_back(r);
    return out;
}

/// A client whose socket does not exist: every call fails as an engine that is not running.
inline DaemonClient stoppedEngine()
{
    return DaemonClient(std::string("/nonexistent/pindrel-connections-test.sock"), std::chrono::seconds(1));
}

} // namespace pindrel::test
