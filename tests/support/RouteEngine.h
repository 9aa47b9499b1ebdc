#pragma once
// The fake engine of the feature tests: answers by "METHOD path" (query left out) from a route table,
// records what was sent, and holds a reply for a set delay where a test needs a request to stay in flight.
// A feature's own fake is a small builder of routes on top of it. A route is a fixed reply or a handler
// that works its reply out from the request; a `*` in a route's path stands for any one segment, and a
// route without one wins over one with.

#include "client/core/DaemonClient.h"
#include "tests/support/FakeEngine.h"
#include "tests/support/WaitUntil.h"

#include <algorithm>
#include <chrono>
#include <functional>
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
    using Handler = std::function<ScriptedReply(const ReceivedRequest&)>;

    RouteEngine()
    {
        engine.setHandler([this](const ReceivedRequest& r) {
            Handler handler;
            {
                std::lock_guard lock(mutex_);
                handler = find(r.method + " " + r.target.substr(0, r.target.find('?')));
            }
            // Outside the lock: a handler may change the routes.
            if (!handler)
                return ScriptedReply{FakeEngine::reply(404, apiError("no route"))};
            return handler(r);
        });
    }

    DaemonClient client() const { return DaemonClient(engine.path(), clientLimit); }

    void route(const std::string& methodAndPath, int status, const std::string& body,
               std::chrono::milliseconds delay = std::chrono::milliseconds(0))
    {
        ScriptedReply reply{FakeEngine::reply(status, body)};
        reply.delay = delay;
        route(methodAndPath, reply);
    }
    void route(const std::string& methodAndPath, ScriptedReply reply)
    {
        route(methodAndPath, [reply](const ReceivedRequest&) { return reply; });
    }
    void route(const std::string& methodAndPath, Handler handler)
    {
        std::lock_guard lock(mutex_);
        routes_[methodAndPath] = std::move(handler);
    }
    void unroute(const std::string& methodAndPath)
    {
        std::lock_guard lock(mutex_);
        routes_.erase(methodAndPath);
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
    Handler find(const std::string& methodAndPath) const
    {
        if (const auto exact = routes_.find(methodAndPath); exact != routes_.end())
            return exact->second;
        for (const auto& [pattern, handler] : routes_)
            if (matches(pattern, methodAndPath))
                return handler;
        return {};
    }
    static bool matches(const std::string& pattern, const std::string& methodAndPath)
    {
        std::size_t p = 0;
        std::size_t m = 0;
        while (p < pattern.size() && m < methodAndPath.size()) {
            if (pattern[p] == '*') {
                const std::size_t end = methodAndPath.find('/', m);
                m = end == std::string::npos ? methodAndPath.size() : end;
                ++p;
            } else if (pattern[p++] != methodAndPath[m++]) {
                return false;
            }
        }
        return p == pattern.size() && m == methodAndPath.size();
    }

    // Declared before the engine, so they outlive the server thread that reads them until it stops.
    mutable std::mutex mutex_;
    std::map<std::string, Handler> routes_;

public:
    FakeEngine engine;
};

} // namespace pindrel::test
