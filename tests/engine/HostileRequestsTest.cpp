// Every route of the table, asked with ids and bodies no client would send: the engine answers each
// with a refusal of its own, never an internal failure, and keeps serving.

#include "tests/engine/EngineProcess.h"
#include "tests/engine/EngineTesting.h"

#include "engine/Engine.h"
#include "engine/routes/Routes.h"

#include "client/core/DaemonClient.h"
#include "client/status/StatusRoutes.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace pindrel::test {
namespace {

// Sends a grid of odd ids, queries and bodies to the routes of the engine and gathers the answers
// that are internal failures. The routes are listed by an engine object built in this process on a
// temporary state folder, while the requests go to a separate engine process. A route added to the
// table is therefore covered without a change here.
std::vector<std::pair<std::string, std::string>> routeTable()
{
    QTemporaryDir state;
    engine::EngineOptions options;
    options.stateDir = state.path().toStdString();
    engine::Engine listing(options);
    engine::addAllRoutes(listing);
    return listing.router().routes();
}

// The search resumes after the inserted id, so braces inside an id are not filled again and the
// loop ends.
std::string withIds(std::string pattern, const std::string& id)
{
    for (auto at = pattern.find("{}"); at != std::string::npos; at = pattern.find("{}", at + id.size()))
        pattern.replace(at, 2, id);
    return pattern;
}

TEST(HostileRequests, EveryRouteRefusesNonsenseWithoutAnInternalFailure)
{
    EngineProcess engine;
    ASSERT_TRUE(engine.start());
    const DaemonClient client(engine.socketPath(), std::chrono::seconds(10));
    const ReadyPlan ready = makeReadyPlan(client);

    const std::vector<std::optional<std::string>> bodies = {
        std::nullopt, "{}", "[1,2]", R"({"name":7,"plan_id":[],"project":{},"enabled":"yes"})", "{\"a\":", "\xff\xfe",
    };
    // A parent step, an encoded slash and a real id; the real one lets requests get past a lookup
    // that would stop the others.
    const std::vector<std::string> ids = {"..", "a%2Fb", ready.plan.id};
    const std::vector<std::string> queries = {"?project=" + ready.project.id, "?project=&trigger=%00&database=%FF"};

    std::vector<std::string> failures;
    for (const auto& [method, pattern] : routeTable()) {
        // These two end or replace the engine process itself.
        if (pattern == "/v1/agent/restart" || pattern == "/v1/agent/stop")
            continue;
        // 3 ids, 2 queries and 6 bodies make 36 requests for each route.
        for (const std::string& id : ids)
            for (const std::string& query : queries)
                for (const auto& body : bodies) {
                    const RawRequest request{method, withIds(pattern, id) + query, body};
                    try {
                        const RawResponse reply = client.transportSend(request);
                        if (reply.status >= 500)
                            failures.push_back(method + " " + request.path + " -> " + std::to_string(reply.status)
                                               + " " + reply.body);
                    } catch (const DaemonException& e) {
                        // Only a rejection sent by the engine passes. Another kind of error, such
                        // as a lost connection, counts as a failure, as does the code internal.
                        const auto* rejected = e.error().as<DaemonError::Rejected>();
                        if (!rejected || rejected->error.code == "internal")
                            failures.push_back(method + " " + request.path + " -> " + e.error().plainText());
                    }
                }
    }
    // The message is built only when the check fails, so front is not called on an empty list.
    EXPECT_TRUE(failures.empty()) << failures.size() << " internal failures, the first: " << failures.front();
    EXPECT_NO_THROW(status(client));
}

} // namespace
} // namespace pindrel::test
