#pragma once
// The fake engine of the feature tests: answers by "METHOD path" (query left out) from a route table,
// records what was sent, and holds a reply for a set delay where a test needs a request to stay in flight.
// A feature's own fake is a small builder of routes on top of it.

#include "client/core/DaemonClient.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/WaitUntil.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace pindrel::test {

inline std::string apiError(const std::string& message)
{
    return json::Json{{"code", "bad_request"}, {"message", message}, {"recoverable", false}}.dump();
}

class RouteEngine {
public:
    RouteEngine()
    {
        engine.setHandler([this](const ReceivedRequest& r) {
            std::lock_guard lock(mutex_);
            const auto found = routes_.find(r.method + " " + r.target.substr(0, r.target.find('?')));
            if (found == routes_.end())
                return ScriptedReply{FakeEngine::reply(404, apiError("no route"))};
            return found->second;
        });
    }

    DaemonClient client() const { return DaemonClient(engine.path(), clientLimit); }

    void route(const std::string& methodAndPath, int status, const std::string& body,
               std::chrono::milliseconds delay = std::chrono::milliseconds(0))
    {
        std::lock_guard lock(mutex_);
        ScriptedReply reply{FakeEngine::reply(status, body)};
        reply.delay = delay;
        routes_[methodAndPath] = reply;
    }

    /// "METHOD target" of every request, in order.
    std::vector<std::string> sent() const { return engine.sent(); }
    int count(const std::string& methodAndTarget) const { return engine.count(methodAndTarget); }
    /// The body of the last request to this "METHOD path".
    json::Json lastBody(const std::string& methodAndPath) const
    {
        json::Json body;
        for (const auto& r : engine.requests())
            if (r.method + " " + r.target.substr(0, r.target.find('?')) == methodAndPath)
                body = json::Json::parse(r.body);
        return body;
    }

private:
    // Declared before the engine, so they outlive the server thread that reads them until it stops.
    mutable std::mutex mutex_;
    std::map<std::string, ScriptedReply> routes_;

public:
    FakeEngine engine;
};

} // namespace pindrel::test
