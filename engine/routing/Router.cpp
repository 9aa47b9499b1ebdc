/*
 * Keeps the route table and answers requests from it. Patterns are split into segments when a
 * route is added, and `find` compares them with the request's segments in table order. `isQuick`
 * and `dispatch` both go through `find`, so they agree on the route. `dispatch` also turns
 * exceptions from handlers into error replies.
 */
#include "engine/routing/Router.h"

#include "engine/state/StateNotSaved.h"

#include <exception>

namespace pindrel::engine {
namespace {

// Starts after the leading slash, so "/v1/status" gives "v1" and "status". The `<=` in the loop
// lets a trailing slash yield a final empty segment.
std::vector<std::string> splitPattern(const std::string& pattern)
{
    std::vector<std::string> out;
    for (std::size_t p = 1; p <= pattern.size();) {
        auto slash = pattern.find('/', p);
        if (slash == std::string::npos)
            slash = pattern.size();
        out.push_back(pattern.substr(p, slash - p));
        p = slash + 1;
    }
    return out;
}

// `params` receives the captured segments in pattern order and is meaningful only when the result
// is true, since a late mismatch leaves earlier captures behind. An empty segment never fills a
// "{}".
bool matches(const std::vector<std::string>& pattern, const std::vector<std::string>& segments,
             std::vector<std::string>& params)
{
    if (pattern.size() != segments.size())
        return false;
    params.clear();
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] == "{}") {
            if (segments[i].empty())
                return false;
            params.push_back(segments[i]);
        } else if (pattern[i] != segments[i]) {
            return false;
        }
    }
    return true;
}

} // namespace

std::optional<std::string> RouteContext::query(const std::string& key) const
{
    auto found = request_.query.find(key);
    if (found == request_.query.end())
        return std::nullopt;
    return found->second;
}

// A project that is present but empty is refused like a missing one.
std::string RouteContext::project() const
{
    auto value = query("project");
    if (!value || value->empty())
        badRequest("the request needs a project");
    return *value;
}

void Router::add(std::string method, std::string pattern, Handler handler)
{
    routes_.push_back(Route{std::move(method), splitPattern(pattern), std::move(handler)});
}

void Router::addQuick(std::string method, std::string pattern, Handler handler)
{
    routes_.push_back(Route{std::move(method), splitPattern(pattern), std::move(handler), true});
}

// The first route matching both path and method wins, so the order of registration matters where
// patterns overlap. `pathKnown` is only ever set to true here; the caller must start it at false.
const Router::Route* Router::find(const HttpRequest& request, std::vector<std::string>& params, bool& pathKnown) const
{
    for (const Route& route : routes_) {
        if (!matches(route.pattern, request.segments, params))
            continue;
        if (route.method != request.method) {
            pathKnown = true;
            // The search goes on, because the same path may be registered again further down with
            // the requested method.
            continue;
        }
        return &route;
    }
    return nullptr;
}

bool Router::isQuick(const HttpRequest& request) const
{
    std::vector<std::string> params;
    bool pathKnown = false;
    const Route* route = find(request, params, pathKnown);
    return route && route->quick;
}

// Joins the split segments back together, with captures shown as "{}".
std::vector<std::pair<std::string, std::string>> Router::routes() const
{
    std::vector<std::pair<std::string, std::string>> out;
    for (const Route& route : routes_) {
        std::string pattern;
        for (const std::string& segment : route.pattern)
            pattern += "/" + segment;
        out.emplace_back(route.method, pattern);
    }
    return out;
}

Reply Router::dispatch(const HttpRequest& request) const
{
    bool pathKnown = false;
    std::vector<std::string> params;
    if (const Route* route = find(request, params, pathKnown)) {
        try {
            return route->handler(RouteContext(request, params));
        } catch (const ApiFailure& failure) {
            return errorReply(failure.status(), failure.code(), failure.what(), failure.recoverable());
        } catch (const StateNotSaved& failure) {
            return errorReply(500, "state_not_saved", failure.what(), true);
        } catch (const std::exception& e) {
            return errorReply(500, "internal", std::string("The engine could not answer: ") + e.what());
        }
    }
    if (pathKnown)
        return errorReply(405, "method_not_allowed", "The route does not accept " + request.method + ".");
    return errorReply(404, "not_found", "No route answers " + request.method + " " + request.target + ".");
}

} // namespace pindrel::engine
