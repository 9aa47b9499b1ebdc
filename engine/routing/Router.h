#pragma once
// The route table: method plus a path pattern whose "{}" segments capture one decoded path segment.

#include "engine/routing/Reply.h"
#include "engine/routing/TextLimits.h"
#include "engine/routing/HttpRequest.h"

#include "records/json/JsonRead.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pindrel::engine {

/// What a route handler sees: the request and the captured segments.
class RouteContext {
public:
    RouteContext(const HttpRequest& request, std::vector<std::string> params)
        : request_(request), params_(std::move(params)) {}

    const HttpRequest& request() const { return request_; }
    const std::string& param(std::size_t i) const { return params_.at(i); }
    std::optional<std::string> query(const std::string& key) const;
    /// The "project" query value; a missing one is a bad request.
    std::string project() const;

    /// The body read as the record T (a JSON object); anything else, or a text beyond its bound, is a
    /// bad request.
    template <class T>
    T body() const
    {
        if (request_.body.empty())
            badRequest("the request needs a JSON body");
        checkTextLengths(request_.body);
        try {
            return json::decode<T>(request_.body);
        } catch (const json::DecodeError& e) {
            badRequest(std::string("the request body is not valid: ") + e.what());
        }
    }

private:
    const HttpRequest& request_;
    std::vector<std::string> params_;
};

class Router {
public:
    using Handler = std::function<Reply(const RouteContext&)>;

    void add(std::string method, std::string pattern, Handler handler);
    /// A route cheap enough to answer on the thread that read its request (a few microseconds, no
    /// waiting beyond the state's shared lock): it skips the hand-over to a worker.
    void addQuick(std::string method, std::string pattern, Handler handler);
    /// Whether `dispatch` would answer the request with a quick route.
    bool isQuick(const HttpRequest& request) const;
    /// Answers the request: the route's reply, 404 for unknown paths, 405 for a known path with
    /// another method; a thrown `ApiFailure` becomes its error reply, a `StateNotSaved` the 500
    /// "state_not_saved", anything else a 500.
    Reply dispatch(const HttpRequest& request) const;
    /// Every route as its method and pattern, in table order.
    std::vector<std::pair<std::string, std::string>> routes() const;

private:
    struct Route {
        std::string method;
        std::vector<std::string> pattern;
        Handler handler;
        bool quick = false;
    };
    /// The route `dispatch` answers the request with, or null.
    const Route* find(const HttpRequest& request, std::vector<std::string>& params, bool& pathKnown) const;
    std::vector<Route> routes_;
};

} // namespace pindrel::engine
